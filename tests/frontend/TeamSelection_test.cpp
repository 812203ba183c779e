// The team screen: the free first member, buying (once, with the top bar refreshed), equipping,
// stored indices that do not fit, and the gliding stat bars.
#include <gtest/gtest.h>

#include "frontend/MenuRig.h"
#include "frontend/TeamSelection.h"
#include "hud/MissionServicesRig.h"
#include "platform/engine/World.h"
#include "progress/StoredKeys.h"

namespace {

using game::TeamSelection;
namespace keys = game::keys;
namespace rig = game::test_rig;

// Runs the team screen with three members, one free and two for sale, and checks how ownership,
// the equipped member and cash move between the stored keys and the widgets. SetUp() fills an
// inactive panel, so a test can set keys first and then call open(), which makes the screen read
// them. A member's place in the list is what TeamMember stores, while ownership is stored under
// the member's name. Tests therefore depend on both the order and the spelling of the names in
// SetUp().
class TeamSelectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::World::BuildScope scope(w);
    bar = &rig::addTopBar(w);
    analytics = rig::addAnalytics(w);
    panel = &w.CreateGameObject("TeamSelectionPanel");
    // Inactive while it is being filled, so the screen first comes up in open() with its lists
    // complete.
    panel->SetActive(false);
    team = &panel->AddComponent<TeamSelection>();
    const char* names[] = {"Phoniex", "Viper", "Ghost"};
    const int prices[] = {0, 500, 1500};
    const float health[] = {0.2f, 1.0f, 0.6f};
    // The highlight and button lists must have the same length and order as itemsList, since one
    // index selects from all three.
    for (int i = 0; i < 3; ++i) {
      TeamSelection::ItemsList m;
      m.memberName = names[i];
      m.memberPrice = prices[i];
      m.healthValue = health[i];
      m.teamMembers = &w.CreateGameObject(std::string("Model") + names[i], &panel->transform());
      m.equippedImage = &w.CreateGameObject(std::string("Equipped") + names[i], &panel->transform());
      team->itemsList.push_back(m);
      team->selectedIndicator.emplace_back(&w.CreateGameObject(std::string("Highlight") + names[i], &panel->transform()));
      team->memberButtons.emplace_back(rig::addButton(w, std::string("Member") + names[i], &panel->transform()).GetComponent<engine::ui::Button>());
    }
    team->memberName = &w.CreateGameObject("Name", &panel->transform()).AddComponent<engine::ui::Text>();
    team->memberPrice = &w.CreateGameObject("Price", &panel->transform()).AddComponent<engine::ui::Text>();
    team->healthFiller = &w.CreateGameObject("Health", &panel->transform()).AddComponent<engine::ui::Image>();
    team->selectBtn = rig::addButton(w, "Select", &panel->transform()).GetComponent<engine::ui::Button>();
    team->purchaseBtn = rig::addButton(w, "Purchase", &panel->transform()).GetComponent<engine::ui::Button>();
    team->PriceBar = &w.CreateGameObject("PriceBar", &panel->transform());
  }
  void open() {
    panel->SetActive(true);
    w.Step();
  }
  bool selectShown() const { return team->selectBtn->gameObject().activeSelf(); }
  bool purchaseShown() const { return team->purchaseBtn->gameObject().activeSelf(); }
  bool equipped(int i) const { return team->itemsList[std::size_t(i)].equippedImage->activeSelf(); }

  engine::World w;
  rig::FakeTopBar* bar = nullptr;
  std::shared_ptr<sdk::RecordingAnalytics> analytics;
  engine::GameObject* panel = nullptr;
  TeamSelection* team = nullptr;
};

TEST_F(TeamSelectionTest, FreshInstallOpensOnTheFreeEquippedMemberWithNoButton) {
  open();
  EXPECT_EQ(keys::TeamMemberOwned("Phoniex").get(), 1);
  EXPECT_EQ(team->counter, 0);
  EXPECT_TRUE(equipped(0));
  EXPECT_FALSE(equipped(1));
  // The shown member is both owned and equipped, so there is nothing to buy or select and both
  // buttons are hidden.
  EXPECT_FALSE(selectShown());
  EXPECT_FALSE(purchaseShown());
  EXPECT_EQ(team->memberName->text, "Phoniex");
  EXPECT_TRUE(team->itemsList[0].teamMembers->activeSelf());
  EXPECT_FALSE(team->itemsList[1].teamMembers->activeSelf());
}

TEST_F(TeamSelectionTest, TheShownMembersButtonIsNotPressable) {
  open();
  auto pressable = [&] {
    std::vector<bool> out;
    for (auto& b : team->memberButtons) out.push_back(b->interactable);
    return out;
  };
  EXPECT_EQ(pressable(), (std::vector<bool>{false, true, true}));
  team->SelectTeamMember(2);
  EXPECT_EQ(pressable(), (std::vector<bool>{true, true, false}));
}

TEST_F(TeamSelectionTest, BuyingTakesThePriceOnceAndDoesNotEquip) {
  rig::enableAnalytics();
  // One short of Viper's price of 500, so the first purchase must change neither the cash nor the
  // ownership.
  keys::Cash.set(499);
  open();
  team->SelectTeamMember(1);
  EXPECT_TRUE(purchaseShown());
  EXPECT_TRUE(team->PriceBar->activeSelf());
  EXPECT_EQ(team->memberPrice->text, "500");
  team->OnPurchaseBtnClick();
  EXPECT_EQ(keys::Cash.get(), 499);
  EXPECT_EQ(keys::TeamMemberOwned("Viper").get(), 0);

  keys::Cash.set(600);
  // Opened and closed several times: the button still runs its handler once per click.
  for (int i = 0; i < 3; ++i) {
    panel->SetActive(false);
    open();
  }
  team->SelectTeamMember(1);
  // Goes through the button's own click, unlike the direct call above, so it also checks that the
  // handler is connected. 600 - 500 leaves 100.
  team->purchaseBtn->Press();
  EXPECT_EQ(keys::Cash.get(), 100);
  // The bar's text changes only when it is refreshed, so "100" shows that the refresh came after
  // the new cash was stored.
  EXPECT_EQ(bar->cashText, "100");
  EXPECT_EQ(keys::TeamMemberOwned("Viper").get(), 1);
  EXPECT_EQ(keys::TeamMember.get(), 0);
  EXPECT_TRUE(selectShown());
  EXPECT_FALSE(purchaseShown());
  int events = 0;
  // Counted rather than just looked for, so that an event sent twice fails the test. The 1 in its
  // name is Viper's index.
  for (auto& e : analytics->events()) events += e == "Friend_1_purchased" ? 1 : 0;
  EXPECT_EQ(events, 1);

  // Owned already: a second purchase takes nothing.
  team->OnPurchaseBtnClick();
  EXPECT_EQ(keys::Cash.get(), 100);

  team->selectBtn->Press();
  EXPECT_EQ(keys::TeamMember.get(), 1);
  EXPECT_TRUE(equipped(1));
  EXPECT_FALSE(equipped(0));
  EXPECT_FALSE(selectShown());
  EXPECT_TRUE(w.log().contains("Item Selected : Viper"));
}

TEST_F(TeamSelectionTest, AMemberNotOwnedCannotBeEquipped) {
  open();
  team->SelectTeamMember(2);
  // The handler is called directly, so the ownership check has to be in the handler itself and not
  // only in the button being hidden.
  team->OnSelectBtnClick();
  EXPECT_EQ(keys::TeamMember.get(), 0);
  EXPECT_TRUE(equipped(0));
}

TEST_F(TeamSelectionTest, StoredMemberOutsideTheListOrNotOwnedFallsBack) {
  // An index past the end goes to the last member (7 becomes 2), one below 0 goes to the first,
  // and a member that is not owned gives way to the free one.
  struct Case { int stored; bool ownViper; int shown; } cases[] = {{7, true, 2}, {-3, false, 0}, {1, false, 0}, {1, true, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    keys::TeamMember.set(c.stored);
    keys::TeamMemberOwned("Viper").set(c.ownViper ? 1 : 0);
    // Ghost is owned along with Viper because the stored 7 lands on Ghost, who would otherwise be
    // refused as not owned.
    keys::TeamMemberOwned("Ghost").set(c.ownViper ? 1 : 0);
    // Closed before each open(), since the stored member is read again only when the panel becomes
    // active.
    panel->SetActive(false);
    open();
    EXPECT_EQ(team->selectedMember, c.shown);
    EXPECT_EQ(team->counter, c.shown);
  }
}

TEST_F(TeamSelectionTest, StatBarsGlideFivePercentOfTheGapPerPhysicsStep) {
  open();
  team->healthFiller->SetFillAmount(0.2f);
  team->SelectTeamMember(1);  // health 1.0
  float fill = 0.2f;
  for (int step = 0; step < 3; ++step) {
    // Called directly, so exactly one physics step runs per round. From 0.2 towards 1.0 the bar
    // goes to 0.24, 0.278 and 0.3141, each move smaller than the one before.
    team->FixedUpdate();
    fill += (1.0f - fill) * 0.05f;
    EXPECT_NEAR(team->healthFiller->fillAmount(), fill, 1e-5f);
  }
}

}  // namespace
