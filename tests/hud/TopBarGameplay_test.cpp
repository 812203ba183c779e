// The persistent top bar: one instance for the run (a later bar destroys itself), its cash text,
// its rewarded video (only a video watched to the end pays, and the text follows), and buttons
// whose partners may be absent.
#include "hud/TopBarGameplay.h"

#include <gtest/gtest.h>

#include "hud/MissionServicesRig.h"
#include "platform/engine/World.h"
#include "roles/CashBundlesRole.h"
#include "roles/MessagePopupRole.h"
#include "roles/Partner.h"
#include "roles/RoleDoubles.h"
#include "roles/SettingsPanelRole.h"
#include "progress/StoredKeys.h"

namespace {

using Outcome = sdk::SimulatedAdNetwork::RewardedOutcome;

// Being a component as well as a role lets claimRole put it on an object in the world. It counts
// calls, so a repeated one would show.
struct SettingsDouble : engine::Component, game::SettingsPanelRole {
  int shown = 0;
  void Show() override { ++shown; }
};

class TopBarTest : public ::testing::Test {
 protected:
  // The build scope closes on return, so the bar wakes with its fields filled and a test can read
  // the cash text at once, with no step. The reference is good only while the bar lives: a second
  // bar destroys itself, so don't use its reference after the next step.
  game::TopBarGameplay& makeBar(const char* name) {
    engine::World::BuildScope scope(w);
    auto& canvas = w.CreateGameObject(std::string(name) + "Canvas");
    auto& go = w.CreateGameObject(name, &canvas.transform());
    auto& bar = go.AddComponent<game::TopBarGameplay>();
    bar._UIRoot = &w.CreateGameObject("UIRoot", &go.transform());
    bar._TextCoinsTOtal = &w.CreateGameObject("Cash", &bar._UIRoot->transform()).AddComponent<engine::ui::Text>();
    bar._ExitPanel = &w.CreateGameObject("ExitPanel", &go.transform());
    bar._ExitPanel->SetActive(false);
    // Takes the address of each field so that the assignment lands in the bar itself. The four
    // objects share one name, so reach them through the fields.
    for (auto* ref : {&bar._ExitBtn, &bar._SettingBtn, &bar._WatchvideoBtn, &bar._MoreGamesBtn})
      *ref = &w.CreateGameObject("Btn", &bar._UIRoot->transform());
    return bar;
  }
  engine::World w;
};

TEST_F(TopBarTest, TheFirstBarIsTheInstanceAndSurvivesSceneLoads) {
  game::keys::Cash.set(250);
  auto& first = makeBar("TopBar");
  EXPECT_EQ(first._TextCoinsTOtal->text, "250");  // shown when the bar is enabled
  auto& second = makeBar("TopBar2");
  w.Step();
  EXPECT_EQ(game::TopBarGameplay::Instance(), &first);
  // The search covers inactive objects too, so null means the second bar was destroyed and not
  // just switched off. The path follows makeBar's naming.
  EXPECT_EQ(w.FindIncludingInactive("TopBar2Canvas/TopBar2"), nullptr);
  EXPECT_EQ(game::Partner<game::TopBar>::get(), static_cast<game::TopBar*>(&first));
  (void)second;
  w.RegisterScene(0, "Other", [](engine::World&) {});
  w.LoadScene("Other");
  w.Step();
  ASSERT_EQ(game::TopBarGameplay::Instance(), &first);  // its root canvas survives
}

TEST_F(TopBarTest, RewardedVideoPaysOnlyWhenWatchedToTheEnd) {
  auto ads = game::test_rig::addAdsManager(w);
  auto& popup = testing_roles::claimRole<game::MessagePopup, testing_roles::PopupDouble>(w, "Popup");
  auto& bar = makeBar("TopBar");
  w.Step();
  // Each pass resets the cash to 300, so the final figure speaks for the completed video alone:
  // 300 + 5 + 1000 = 1305. That the early close paid nothing shows in the message count, which is
  // one over both passes.
  for (Outcome o : {Outcome::ClosedEarly, Outcome::Completed}) {
    ads.network->setRewardedAvailable(true);
    ads.network->tick(0);
    game::keys::Cash.set(300);
    ads.network->setNextRewardedOutcome(o);
    bar.RewardedVideoCoins();
    // A bar that had noted the cash when the video started would end at 1300 and lose these 5.
    game::keys::Cash.set(game::keys::Cash.get() + 5);  // credited while the video plays
    ads.network->tick(0);
    w.Step();
  }
  EXPECT_EQ(game::keys::Cash.get(), 1305);  // the cash read when the reward came, plus 1000
  EXPECT_EQ(bar._TextCoinsTOtal->text, "1305");
  ASSERT_EQ(popup.messages.size(), 1u);
  EXPECT_EQ(popup.messages[0], (std::pair<std::string, std::string>{"Success", " 1000 Coins"}));
}

TEST_F(TopBarTest, ButtonsReachTheirPartnersOnlyWhenTheyExist) {
  auto& bar = makeBar("TopBar");
  bar.OpenSettingPanel();  // no settings panel, no ads, no analytics: nothing happens
  bar.CashPlusBtnClick();
  bar.OpenMoreGames();
  auto& settings = testing_roles::claimRole<game::SettingsPanelRole, SettingsDouble>(w, "Settings");
  auto& store = testing_roles::claimRole<game::CashBundles, testing_roles::CashBundlesDouble>(w, "Store");
  auto& menu = testing_roles::claimRole<game::MainMenuOffers, testing_roles::MenuOffersDouble>(w, "Menu");
  bar.OpenSettingPanel();
  bar.CashPlusBtnClick();
  bar.OpenMoreGames();
  // Counts of exactly 1 also show that the calls made before the partners existed were dropped,
  // not held back for them.
  EXPECT_EQ(settings.shown, 1);
  EXPECT_EQ(store.screens, 1);
  EXPECT_EQ(menu.moreGames, 1);

  // Exit swaps the bar's root for the exit panel, and OnExitNO swaps them back.
  bar.ExitBtnClick();
  EXPECT_TRUE(bar._ExitPanel->activeSelf());
  EXPECT_FALSE(bar._UIRoot->activeSelf());
  bar.OnExitNO();
  EXPECT_FALSE(bar._ExitPanel->activeSelf());
  EXPECT_TRUE(bar._UIRoot->activeSelf());
  bar.MoreGameBtnStatus(false);
  EXPECT_FALSE(bar._MoreGamesBtn->activeSelf());
  EXPECT_TRUE(w.log().contains("More Games Disable"));
}

}  // namespace
