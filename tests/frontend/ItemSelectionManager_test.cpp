// The weapon selection: the free first weapon, buying (enough cash, too little, owned already),
// selecting what the mission arms, browsing with wrap-around, the visit-counted offer, the
// rewarded video and the back button.
#include <gtest/gtest.h>

#include "frontend/ItemSelectionManager.h"
#include "frontend/MenuRig.h"
#include "hud/MissionServicesRig.h"
#include "platform/engine/World.h"
#include "progress/GameConfiguration.h"
#include "progress/StoredKeys.h"

namespace {

using game::ItemSelectionManager;
namespace keys = game::keys;
namespace rig = game::test_rig;
using Outcome = sdk::SimulatedAdNetwork::RewardedOutcome;

// Builds the screen with four weapons. Two ways of counting meet here: lists, counter and
// NewGunSelectON go from 0, while gun numbers and the stored keys go from 1, so list position 2 is
// weapon 3.
class WeaponScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::World::BuildScope scope(w);
    menu = &rig::addMenu(w);
    bar = &rig::addTopBar(w);
    popup = rig::addPopup(w);
    ads = rig::addAdsManager(w);
    analytics = rig::addAnalytics(w);
    // The manager is placed on the menu's own item panel, so switching that panel on or off opens
    // or closes the screen under test.
    panel = menu->items.get();
    m = &panel->AddComponent<ItemSelectionManager>();
    const char* names[] = {"SMG3", "PLUSER", "BLASTER", "SNIPER"};
    const int prices[] = {0, 1500, 3000, 6000};
    // The lists run in parallel: entry i of each belongs to the same weapon, so a weapon needs one
    // entry in all of them.
    for (int i = 0; i < 4; ++i) {
      game::ItemAttributes a;
      a.itemName = names[i];
      a.itemIndex = i + 1;
      a.gunNumber = i + 1;
      a.itemPrice = prices[i];
      a.itemObject = &w.CreateGameObject(std::string("Model") + names[i], &panel->transform());
      m->itemsList.push_back(a);
      m->ItemDescriptions.push_back(std::string("About ") + names[i]);
      m->Guns.emplace_back(&w.CreateGameObject("Gun", &panel->transform()));
      m->selectedIndicator.emplace_back(&w.CreateGameObject("Highlight", &panel->transform()));
      m->newGunSpecs.emplace_back(&w.CreateGameObject("New", &panel->transform()));
      m->lockImages.emplace_back(&w.CreateGameObject("Lock", &panel->transform()));
      // Gives 0.25, 0.5, 0.75 and 1.0, so the last weapon fills the damage bar completely.
      m->damageValue.push_back(0.25f * float(i + 1));
    }
    auto text = [&](const char* name) { return &w.CreateGameObject(name, &panel->transform()).AddComponent<engine::ui::Text>(); };
    m->itemViewCamera = &w.CreateGameObject("ItemViewCamera");
    m->hideShowPanel = &w.CreateGameObject("Details", &panel->transform());
    m->hideShowTxt = text("Toggle");
    m->selectBtn = rig::addButton(w, "Select", &panel->transform()).GetComponent<engine::ui::Button>();
    m->purchaseBtn = rig::addButton(w, "Purchase", &panel->transform()).GetComponent<engine::ui::Button>();
    m->backBtn = rig::addButton(w, "Back", &panel->transform()).GetComponent<engine::ui::Button>();
    m->coinsBtn = &w.CreateGameObject("Coins", &panel->transform());
    m->itemNameTxt = text("ItemName");
    m->itemDescriptionTxt = text("Description");
    m->itemPriceTxt = text("ItemPrice");
    m->damageFiller = &w.CreateGameObject("Damage", &panel->transform()).AddComponent<engine::ui::Image>();
    m->damage = text("DamageValue");
  }
  // Keys that should count for an opening have to be stored before this call.
  void open() {
    panel->SetActive(true);
    w.Step();
  }
  bool shown(const engine::Ref<engine::ui::Button>& b) const { return b->gameObject().activeSelf(); }
  // Takes the list position, not the weapon number: locked(1) asks about weapon 2.
  bool locked(int i) const { return m->lockImages[std::size_t(i)]->activeSelf(); }

  // Declared first so that it is destroyed last, after the handles below that refer to its
  // objects.
  engine::World w;
  rig::FakeMenu* menu = nullptr;
  rig::FakeTopBar* bar = nullptr;
  rig::Popup popup;
  rig::Ads ads;
  std::shared_ptr<sdk::RecordingAnalytics> analytics;
  engine::GameObject* panel = nullptr;
  ItemSelectionManager* m = nullptr;
};

// With nothing stored, opening by itself marks weapon 1 as owned and arms it. An owned weapon
// shows Select and hides both Purchase and the coins; the others keep their locks.
TEST_F(WeaponScreenTest, FreshInstallOwnsTheFirstWeaponAndOffersItsSelectButton) {
  open();
  EXPECT_EQ(keys::WeaponOwned(1).get(), 1);
  EXPECT_EQ(keys::Selected_Gun.get(), 1);
  EXPECT_EQ(m->counter, 0);
  EXPECT_TRUE(shown(m->selectBtn));
  EXPECT_FALSE(shown(m->purchaseBtn));
  EXPECT_FALSE(m->coinsBtn->activeSelf());
  EXPECT_FALSE(locked(0));
  EXPECT_TRUE(locked(1));
  EXPECT_EQ(m->itemNameTxt->text, "SMG3");
  EXPECT_EQ(keys::IsItemSelection.get(), 1);
  EXPECT_EQ(m->hideShowTxt->text, "Hide  Panel");
  EXPECT_TRUE(m->itemViewCamera->activeSelf());
}

TEST_F(WeaponScreenTest, BuyingNeedsTheWholePriceAndTakesItOnce) {
  // Switched on before the purchase, since the test later looks for the logged event.
  rig::enableAnalytics();
  keys::Cash.set(1400);
  open();
  // Position 1 is weapon 2, at 1500, which is 100 more than the cash.
  m->NewGunSelectON(1);
  EXPECT_TRUE(shown(m->purchaseBtn));
  EXPECT_EQ(m->itemPriceTxt->text, "1500");
  m->purchaseBtn->Press();
  EXPECT_EQ(keys::WeaponOwned(2).get(), 0);
  // The refused purchase still writes the key, with 0. A key that exists therefore does not mean
  // that the weapon is owned; the value has to be read.
  EXPECT_TRUE(keys::WeaponOwned(2).exists());
  EXPECT_EQ(bar->cashPlus, 1);
  EXPECT_EQ(keys::Cash.get(), 1400);

  // The screen stays open between the two attempts, so the handler has to read the cash anew. Now
  // it equals the price, and 1500 - 1500 leaves 0.
  keys::Cash.set(1500);
  m->purchaseBtn->Press();
  EXPECT_EQ(keys::Cash.get(), 0);
  EXPECT_EQ(bar->cashText, "0");
  EXPECT_EQ(keys::WeaponOwned(2).get(), 1);
  EXPECT_EQ(keys::SelectedItem.get(), 2);
  EXPECT_TRUE(shown(m->selectBtn));
  EXPECT_FALSE(locked(1));
  EXPECT_TRUE(w.log().contains("Item purchased"));
  // The event carries the weapon number 2, not the list position 1.
  EXPECT_NE(std::find(analytics->events().begin(), analytics->events().end(), "weapon_2_purchased"), analytics->events().end());

  // Owned already: nothing taken, nothing written back.
  keys::Cash.set(5000);
  // Called directly rather than through the button, so the handler itself has to notice that the
  // weapon is owned.
  m->OnPurchaseBtnClick();
  EXPECT_EQ(keys::Cash.get(), 5000);
  EXPECT_EQ(keys::WeaponOwned(2).get(), 1);
}

// Position 2 is shown, so 3 is stored in both keys. Selecting also closes the panel, turns off the
// item camera and puts IsItemSelection, which was 1 while the screen was open, back to 0.
TEST_F(WeaponScreenTest, SelectStoresTheShownOwnedWeaponAndStartsTheMission) {
  keys::WeaponOwned(3).set(1);
  open();
  m->NewGunSelectON(2);
  m->selectBtn->Press();
  EXPECT_EQ(keys::SelectedItem.get(), 3);
  EXPECT_EQ(keys::Selected_Gun.get(), 3);
  EXPECT_EQ(menu->loadingScreens, 1);
  EXPECT_TRUE(bar->hidden);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(m->itemViewCamera->activeSelf());
  EXPECT_EQ(keys::IsItemSelection.get(), 0);
}

// Ownership is not limited to the value 1: with 5 stored the weapon can be selected and is armed
// as gun 4. SelectedItem keeps its 1, whereas a weapon stored as 1 updates both keys, as the test
// before this shows.
TEST_F(WeaponScreenTest, AWeaponStoredAsFiveCountsAsOwnedButLeavesSelectedItemAlone) {
  keys::WeaponOwned(4).set(5);
  keys::SelectedItem.set(1);
  open();
  m->NewGunSelectON(3);
  EXPECT_TRUE(shown(m->selectBtn));
  m->OnSelectBtnClick();
  EXPECT_EQ(keys::SelectedItem.get(), 1);
  EXPECT_EQ(keys::Selected_Gun.get(), 4);
  EXPECT_EQ(menu->loadingScreens, 1);
}

// Tries two ways to arm weapon 3 without owning it, through the kit call and through Select on the
// shown weapon. Selected_Gun has to stay on weapon 1, the one given at the opening.
TEST_F(WeaponScreenTest, AWeaponNotOwnedIsNeverArmed) {
  open();
  m->SetGunNumbersAccordingToKit(3);
  m->NewGunSelectON(2);
  m->OnSelectBtnClick();
  EXPECT_EQ(keys::Selected_Gun.get(), 1);
}

// With four weapons, next from position 3 goes to 0 and previous from 0 goes back to 3, and the
// texts follow the counter.
TEST_F(WeaponScreenTest, NextAndPreviousWrapAround) {
  open();
  m->NewGunSelectON(3);
  m->OnNextItemClick();
  EXPECT_EQ(m->counter, 0);
  EXPECT_EQ(m->itemNameTxt->text, "SMG3");
  m->OnPrevItemClick();
  EXPECT_EQ(m->counter, 3);
  EXPECT_EQ(m->itemDescriptionTxt->text, "About SNIPER");
}

// Eight visits cover two full rounds: the offer appears on visits 4 and 8 and on none between
// them.
TEST_F(WeaponScreenTest, EveryFourthVisitAsksForTheAllWeaponsOffer) {
  for (int visit = 1; visit <= 8; ++visit) {
    open();
    EXPECT_EQ(popup.weapons->activeSelf(), visit % 4 == 0) << visit;
    // The offer is put away by hand, or the one from visit 4 would still be active when visit 5 is
    // checked.
    popup.weapons->SetActive(false);
    panel->SetActive(false);
    // A frame with the panel off separates the visits, so the next opening counts as a new one.
    w.Step();
  }
}

// The reward is added to the cash stored when it arrives, not to the amount at the click: 250
// becomes 400 during the video, and 400 + 100 gives 500. A sum worked out at the click would give
// 350 and lose the other credit. A video closed early adds nothing.
TEST_F(WeaponScreenTest, VideoAddsOneHundredToTheCashAtTheReward) {
  keys::Cash.set(250);
  open();
  rig::watchVideo(w, ads, Outcome::Completed, [&] {
    m->OnWatchVideoBtnClick2();
    keys::Cash.set(400);  // credited elsewhere before the reward arrives
  });
  EXPECT_EQ(keys::Cash.get(), 500);
  EXPECT_EQ(bar->cashText, "500");
  rig::watchVideo(w, ads, Outcome::ClosedEarly, [&] { m->OnWatchVideoBtnClick2(); });
  EXPECT_EQ(keys::Cash.get(), 500);
}

TEST_F(WeaponScreenTest, BackRestoresTheTopBarButtonsOnlyWhenOpenedFromTheMenu) {
  for (bool fromMenu : {true, false}) {
    SCOPED_TRACE(fromMenu);
    menu->fromMainMenu = fromMenu;
    // A value that neither on nor off would produce, so an untouched -1 proves that Back did not
    // call the top bar at all. The menu's flag is cleared in both rounds.
    menu->topBarButtons = -1;
    open();
    m->backBtn->Press();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(menu->topBarButtons, fromMenu ? 1 : -1);
    EXPECT_FALSE(menu->fromMainMenu);
    w.Step();
  }
}

// No cash is set and no weapon is bought singly; the success handler alone has to lift all four
// locks and make the last weapon selectable.
TEST_F(WeaponScreenTest, AllWeaponsBoughtHidesEveryLock) {
  open();
  m->UnlockAllGunsSuccess();
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(locked(i));
  m->NewGunSelectON(3);
  EXPECT_TRUE(shown(m->selectBtn));
}

TEST_F(WeaponScreenTest, StatBarsGlideAndShowWholePercents) {
  open();
  // Opening has already run a frame, so the bar is set back to 0 to give the measured step a known
  // start.
  m->damageFiller->SetFillAmount(0);
  m->NewGunSelectON(3);  // damage 1.0
  // One fixed step moves the bar from 0 to 0.05 on its way to 1.0, and the text shows that fill as
  // a percentage: 0.05 becomes "5". The text follows the moving bar, not the target.
  m->FixedUpdate();
  EXPECT_NEAR(m->damageFiller->fillAmount(), 0.05f, 1e-6f);
  EXPECT_EQ(m->damage->text, "5");
}

}  // namespace
