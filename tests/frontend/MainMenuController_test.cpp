// The main menu: the daily-reward gate and hook, the menu's rewarded video, the quality presets,
// the exit dialog's cameras and the back key, and the start of a mission (one load at a time,
// the stored environment clamped).
#include "frontend/MainMenuController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hud/MissionServicesRig.h"
#include "mission/GameStat.h"
#include "platform/engine/Application.h"
#include "platform/engine/Input.h"
#include "platform/engine/World.h"
#include "progress/GameConfiguration.h"
#include "roles/Partner.h"
#include "roles/RoleDoubles.h"
#include "progress/StoredKeys.h"
#include "store/cashPlusButton.h"

namespace {

using Outcome = sdk::SimulatedAdNetwork::RewardedOutcome;
using game::MainMenuController;

class MainMenuTest : public ::testing::Test {
 protected:
  MainMenuTest() {
    // Scene 0 is the menu and 1 to 7 are chapters. Their builders are empty, so a load changes the
    // active scene's name and the load count without building a level.
    for (int i = 0; i < 8; ++i) {
      std::string name = i == 0 ? "MainMenu" : "Chapter_" + std::to_string(i);
      w.RegisterScene(i, name, [](engine::World&) {});
    }
  }
  engine::GameObject* panel(const char* name, bool active = false) {
    auto& go = w.CreateGameObject(name);
    go.SetActive(active);
    return &go;
  }
  // Creates the menu with its panels but runs no frame, so a test can still store values or add
  // further buttons before its first Step().
  MainMenuController& makeMenu() {
    engine::World::BuildScope scope(w);
    auto& m = w.CreateGameObject("Menu").AddComponent<MainMenuController>();
    m.MainMenuPanel = panel("MainMenuPanel", true);
    // The pairs hold the addresses of the menu's fields. The loop copies each pair, but assigning
    // through the pointer still fills the field itself.
    for (auto [ref, name] : std::vector<std::pair<engine::Ref<engine::GameObject>*, const char*>>{
             {&m.LevelSelectionPanel, "Levels"}, {&m.ItemSelectionPanel, "Items"}, {&m.ExitPanel, "Exit"},
             {&m.teamSelectionPanel, "Team"}, {&m.RewardPanel, "Reward"}, {&m.LoadingScreenObj, "Loading"},
             {&m.graphicsQualityPanel, "Quality"}, {&m.PrivacyPanel, "Privacy"}, {&m.RateUsPanel, "Rate"},
             {&m.MoreGamesPanel, "More"}})
      *ref = panel(name);
    m.dailyRewardPanel = panel("Daily");
    // Gives the dialog a child 0, which the daily-reward test expects to be on when the dialog is
    // open.
    w.CreateGameObject("Content", &m.dailyRewardPanel->transform());
    m.LockDailyReward = panel("Lock", true);
    m.DailyRewardBtn = &w.CreateGameObject("DailyBtn").AddComponent<engine::ui::Button>();
    m.playerNameText = &w.CreateGameObject("Name").AddComponent<engine::ui::Text>();
    // As above, the list holds addresses, so the assignment reaches the menu's own image fields.
    for (auto* img : {&m.lowQualityImage, &m.mediumQualityImage, &m.highQualityImage})
      *img = &w.CreateGameObject("Img").AddComponent<engine::ui::Image>();
    cam = &w.CreateGameObject("Cam").AddComponent<engine::Camera>();
    m.otherCams = {cam, nullptr};  // a missing camera is skipped
    // The host the rating link is built from; the special-offer test checks the full address.
    m.storeHost = "play.example.com";
    return m;
  }
  engine::World w;
  engine::Camera* cam = nullptr;
};

TEST_F(MainMenuTest, DailyRewardGateFollowsTheFirstEnvironmentsOpenLevels) {
  auto& m = makeMenu();
  w.Step();
  EXPECT_FALSE(m.DailyRewardBtn->interactable);
  EXPECT_TRUE(m.LockDailyReward->activeSelf());
  // The call itself does not refuse while the gate is locked; it is the next frame that closes the
  // dialog, hence the Step before the check.
  m.OpenDailyRewardDialogue();
  w.Step();  // a dialog opened while locked is closed again
  EXPECT_FALSE(m.dailyRewardPanel->activeSelf());
  // Index 0 is the first environment, and four open levels there are enough to unlock the button
  // on the next frame.
  game::keys::CompleteLevel(0).set(4);
  w.Step();
  EXPECT_TRUE(m.DailyRewardBtn->interactable);
  EXPECT_FALSE(m.LockDailyReward->activeSelf());
  m.OpenDailyRewardDialogue();
  w.Step();
  EXPECT_TRUE(m.dailyRewardPanel->activeSelf());
  EXPECT_TRUE(m.dailyRewardPanel->transform().GetChild(0)->gameObject().activeSelf());
}

// Cash and grenades are added to what is stored, while a weapon key is overwritten. The calls use
// 100 + 500 = 600 and 3 + 2 = 5, whereas the weapon's 7 becomes 1 and not 8.
TEST_F(MainMenuTest, DailyRewardHookCreditsGrantsAndReplacesAsTheKeySays) {
  auto& m = makeMenu();
  auto rec = game::test_rig::addAnalytics(w);
  auto& bar = testing_roles::claimRole<game::TopBar, testing_roles::TopBarDouble>(w, "Bar");
  w.Step();
  game::test_rig::enableAnalytics();
  game::keys::Cash.set(100);
  game::keys::TotalGernades.set(3);
  game::keys::WeaponOwned(1).set(7);
  auto& counterText = w.CreateGameObject("Counter").AddComponent<engine::ui::Text>();
  counterText.gameObject().AddComponent<game::cashPlusButton>().cashText = &counterText;
  m.DervanRewards("Cash", 500, 2);
  // A position of 0 from rfind(..., 0) means the text starts with 600, so whatever follows the
  // amount is not checked. No frame has run since the call, so the counter is refreshed by the
  // hook itself.
  EXPECT_EQ(counterText.text.rfind("600", 0), 0u) << counterText.text;  // the cash kit's counter, at once
  m.DervanRewards("TotalGernades", 2, 1);
  m.DervanRewards("SMG3", 1, 0);
  m.DervanRewards("", 999, 0);  // ignored
  EXPECT_EQ(game::keys::Cash.get(), 600);
  EXPECT_EQ(game::keys::TotalGernades.get(), 5);
  EXPECT_TRUE(game::GameConfiguration::isGrenadeMediBuy.get());
  EXPECT_EQ(game::keys::WeaponOwned(1).get(), 1);
  EXPECT_EQ(game::keys::MY_REWARD_KEY.get(), 3);
  EXPECT_EQ(bar.cashRefreshed, 3);
  // Adding 5000 would give 2147488000, more than an int can hold. The credit stops at the largest
  // int, 2147483647, instead of wrapping to a negative balance.
  game::keys::Cash.set(2147483000);
  m.DervanRewards("Cash", 5000, 0);
  EXPECT_EQ(game::keys::Cash.get(), 2147483647);
  const auto& ev = rec->events();
  // The day in the event is the hook's third argument: 2 came with the cash and 1 with the
  // grenades.
  EXPECT_NE(std::find(ev.begin(), ev.end(), "DailyReward_Day_2"), ev.end());
  EXPECT_NE(std::find(ev.begin(), ev.end(), "DailyReward_Day_1"), ev.end());
}

// The video needs a tick to become ready after it is made available and another after the click to
// deliver its result. Both ticks pass no time, so the reward panel's own clock starts afterwards.
TEST_F(MainMenuTest, RewardedVideoAddsAHundredToTheCashAtTheReward) {
  auto ads = game::test_rig::addAdsManager(w);
  auto& m = makeMenu();
  w.Step();
  game::keys::Cash.set(250);
  ads.network->setRewardedAvailable(true);
  ads.network->tick(0);
  m.OnWatchVideoBtnClick();
  ads.network->tick(0);
  EXPECT_EQ(game::keys::Cash.get(), 350);
  EXPECT_TRUE(m.RewardPanel->activeSelf());
  EXPECT_TRUE(w.log().contains("test0 : Rewarded Video Successful"));
  // The panel is still up after 2.4 seconds and gone by 2.6, so the two steps bracket the moment
  // it closes.
  w.StepSeconds(2.4);
  EXPECT_TRUE(m.RewardPanel->activeSelf());
  w.StepSeconds(0.2);
  EXPECT_FALSE(m.RewardPanel->activeSelf());

  // Spent while the video played: the reward adds to what is left.
  ads.network->setRewardedAvailable(true);
  ads.network->tick(0);
  m.OnWatchVideoBtnClick();
  // At the click the cash was 350. Had the menu remembered that, the reward would give 450;
  // reading it at the reward gives 50 + 100 = 150.
  game::keys::Cash.set(50);
  ads.network->tick(0);
  EXPECT_EQ(game::keys::Cash.get(), 150);

  ads.network->setRewardedAvailable(true);
  ads.network->tick(0);
  // Set before the video starts. A video closed early pays nothing, so the balance stays at 150.
  ads.network->setNextRewardedOutcome(Outcome::ClosedEarly);
  m.OnWatchVideoBtnClick();
  ads.network->tick(0);
  EXPECT_EQ(game::keys::Cash.get(), 150);
}

TEST_F(MainMenuTest, QualityPresets) {
  auto& m = makeMenu();
  w.Step();
  // Each row names its method, image and expected values through member pointers, so one loop
  // covers the three presets.
  struct Case {
    void (MainMenuController::*op)();
    int stored, level;
    engine::Ref<engine::ui::Image> MainMenuController::*white;
  };
  // The stored preset is one higher than the engine's quality level: medium is stored as 2 and
  // applied as 1.
  const Case cases[] = {{&MainMenuController::SetMediumQuality, 2, 1, &MainMenuController::mediumQualityImage},
                        {&MainMenuController::SetLowQuality, 1, 0, &MainMenuController::lowQualityImage},
                        {&MainMenuController::SetHighQuality, 3, 2, &MainMenuController::highQualityImage}};
  for (const Case& c : cases) {
    // Choosing a preset closes the panel, so it is opened again for each row; otherwise the check
    // that it closed would pass without the menu doing anything.
    m.graphicsQualityPanel->SetActive(true);
    (m.*c.op)();
    EXPECT_EQ(game::keys::QualityLevel.get(), c.stored);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), c.level);
    EXPECT_FALSE(m.graphicsQualityPanel->activeSelf());
    // Compares two truths for each image: the chosen one must be white and the other two must not
    // be.
    for (auto img : {&MainMenuController::lowQualityImage, &MainMenuController::mediumQualityImage,
                     &MainMenuController::highQualityImage})
      EXPECT_EQ((m.*img)->color == engine::Color::white(), img == c.white);
  }
}

TEST_F(MainMenuTest, ExitDialogKeepsTheExtraCamerasOffUntilItCloses) {
  auto& m = makeMenu();
  w.Step();
  w.input().queueKey("Escape", true);
  w.Step();
  EXPECT_TRUE(m.ExitPanel->activeSelf());
  EXPECT_FALSE(cam->gameObject().activeSelf());
  w.input().queueKey("Escape", false);
  // With the key released and the dialog still open, further frames must not bring the camera
  // back.
  w.StepFrames(3);
  EXPECT_FALSE(cam->gameObject().activeSelf());
  // The dialog is closed by its No button, and the frame after that switches the cameras on again.
  m.OnAllNoButtonClick(m.ExitPanel.get());
  w.Step();
  EXPECT_TRUE(cam->gameObject().activeSelf());

  // The settings panel holds the cameras off: the menu leaves them alone.
  cam->gameObject().SetActive(false);
  // The menu would turn the camera back on in its next frame, as it did just above; this flag
  // makes it leave the camera alone.
  MainMenuController::CamsAreoff = true;
  w.StepFrames(2);
  EXPECT_FALSE(cam->gameObject().activeSelf());
  // The flag is static and outlives this menu, so it is put back for the tests that follow.
  MainMenuController::CamsAreoff = false;

  // The back key with the level selection open: no exit dialog.
  m.LevelSelectionPanel->SetActive(true);
  w.input().queueKey("Escape", true);
  w.Step();
  w.input().queueKey("Escape", false);
  w.Step();
  EXPECT_FALSE(m.ExitPanel->activeSelf());
}

TEST_F(MainMenuTest, StartOfAMissionLoadsTheStoredEnvironmentOnce) {
  auto& m = makeMenu();
  w.Step();
  // Environments count from 0 and chapters from 1, so 3 leads to Chapter_4.
  game::keys::SelectedEnvironment.set(3);
  m.ShowLoadingScreen();
  m.ShowLoadingScreen();  // ignored while the first is pending
  EXPECT_TRUE(m.LoadingScreenObj->activeSelf());
  EXPECT_TRUE(w.log().contains("loading "));
  // The load waits about two seconds behind the loading screen: nothing has loaded at 1.9 and the
  // scene is there by 2.1.
  w.StepSeconds(1.9);
  EXPECT_EQ(w.sceneLoadCount(), 0);
  w.StepSeconds(0.2);
  EXPECT_EQ(w.activeSceneName(), "Chapter_4");
  // A second pending load would show up here as a count of 2.
  EXPECT_EQ(w.sceneLoadCount(), 1);
}

// The limit comes from the list of environments, not of scenes: 9 becomes 5 and loads Chapter_6,
// although Chapter_7 is registered too. LoadScene() is called directly, so one frame is enough,
// without the loading screen's wait.
TEST_F(MainMenuTest, AnEnvironmentOutsideTheListIsClampedWithAWarning) {
  auto& m = makeMenu();
  w.Step();
  game::keys::SelectedEnvironment.set(9);
  m.LoadScene();
  w.Step();
  EXPECT_EQ(w.activeSceneName(), "Chapter_6");
  EXPECT_TRUE(w.log().contains("SelectedEnvironment 9 is outside 0..5"));
}

TEST_F(MainMenuTest, OpensOnTheLevelSelectionAfterANextButtonAndRefreshesTheNameWhenTheProfileCloses) {
  // Set before the menu exists, because the menu decides on its first frame which panel to open.
  game::GameStat::DummyVar = 1;
  auto& m = makeMenu();
  w.Step();
  EXPECT_TRUE(m.LevelSelectionPanel->activeSelf());
  EXPECT_FALSE(m.ItemSelectionPanel->activeSelf());
  // The name shown while the player has not stored one.
  EXPECT_EQ(m.playerNameText->text, "User123");
  game::keys::PlayerName.set("Ada");
  // Storing the name does not change the text by itself; closing the profile reads it again at
  // once, without a frame in between.
  m.OpenPlayerProfile(false);
  EXPECT_EQ(m.playerNameText->text, "Ada");
}

TEST_F(MainMenuTest, SpecialOfferOnlyWhileWeaponsAreNotUnlocked) {
  auto& m = makeMenu();
  auto& popup = testing_roles::claimRole<game::MessagePopup, testing_roles::PopupDouble>(w, "Popup");
  w.Step();
  // The first call offers the weapons; the second, after the unlock is stored, must add nothing,
  // so the popup ends with one offer.
  m.OpenUnlockAllWeapons();
  game::keys::UNLOCK_WEAPONS.set(1);
  m.OpenUnlockAllWeapons();
  EXPECT_EQ(popup.offers, std::vector<std::string>{"Unlock_All_Weapons"});
  m.OnRateYesClick(m.RateUsPanel.get());
  // Fatal because back() on an empty list is undefined.
  ASSERT_FALSE(w.app().openedUrls.empty());
  EXPECT_EQ(w.app().openedUrls.back(), "https://play.example.com/store/apps/details?id=com.studio.fpsgame");
}

TEST_F(MainMenuTest, OffersAlreadyBoughtAreNotShownWhenTheMenuOpens) {
  // Stored before the menu's first frame, which is when the offer buttons are checked.
  game::keys::UNLOCK_WEAPONS.set(1);
  auto& m = makeMenu();
  auto button = [&](const char* name) { return &w.CreateGameObject(name).AddComponent<engine::ui::Button>(); };
  // These fields are not filled by makeMenu(), so they are set here, still ahead of the first
  // Step().
  m.SpecialOffer = button("SpecialOffer");
  m.unlockedAllLevelsBtn = button("AllLevels");
  m.unlockedAllWeaponsBtn = button("AllWeapons");
  w.Step();
  EXPECT_FALSE(m.SpecialOffer->gameObject().activeSelf());
  EXPECT_FALSE(m.unlockedAllWeaponsBtn->gameObject().activeSelf());
  // Owning the weapons hides the special offer and the weapons button, but the offer for all
  // levels is a separate purchase and stays.
  EXPECT_TRUE(m.unlockedAllLevelsBtn->gameObject().activeSelf());
}

}  // namespace
