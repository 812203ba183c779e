// The campaign screen: environment unlocks by total progress and by video, level unlocks, the
// first start of a fresh install, labels, the visit-counted offer, and what a chosen level leaves
// in the store for the mission.
#include <gtest/gtest.h>

#include <string>

#include "frontend/MenuRig.h"
#include "frontend/NewLevelSelection.h"
#include "hud/MissionServicesRig.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "progress/StoredKeys.h"

namespace {

using game::NewLevelSelection;
namespace keys = game::keys;
namespace rig = game::test_rig;
using Outcome = sdk::SimulatedAdNetwork::RewardedOutcome;

// Puts a campaign screen into the small menu world and checks what it shows and stores as
// environments are picked, levels are chosen and videos are watched. The fixture hangs a fully
// wired screen on the level panel, which addMenu leaves inactive, and open() then activates it and
// steps the world. Tests call the screen's methods directly and read the outcome from two sides:
// the widgets, through playable(), and the progress, through the stored keys. Keys written before
// open() stand for earlier progress; keys written after it change what the screen's next refresh
// reads.
struct LevelScreen {
  // Thresholds are indexed by environment: with the defaults, environment 1 needs 5 open levels in
  // total and environment 5 needs 40. With withPopup false the pointers in popup stay null, so a
  // test that passes it must not read popup.levels.
  explicit LevelScreen(engine::World& world, bool withPopup = true, std::vector<int> thresholds = {0, 5, 12, 20, 30, 40})
      : w(world) {
    engine::World::BuildScope scope(w);
    menu = &rig::addMenu(w);
    if (withPopup) popup = rig::addPopup(w);
    ads = rig::addAdsManager(w);
    panel = menu->levels.get();
    gun = menu->items.get();
    sel = &panel->AddComponent<NewLevelSelection>();
    sel->levelsToPlayToUnlockNewEnvironment = thresholds;
    // Six entries to match the six default thresholds. The index is built into the box name, so a
    // test can tell from a button's sprite which environment is drawn.
    for (int e = 0; e < 6; ++e) {
      sel->envirnSelectedImage.emplace_back(&w.CreateGameObject("EnvHighlight" + std::to_string(e), &panel->transform()));
      sel->MapLevelBoxes.push_back({"box" + std::to_string(e), "", engine::Color::white()});
      sel->EnvironmentTexts.push_back("Environment " + std::to_string(e + 1));
    }
    // The four lists run in parallel: entry i of each belongs to the same level, and playable()
    // relies on that. Indices start at 0, so button 0 is the level labelled "1-1".
    for (int i = 0; i < 20; ++i) {
      auto& b = rig::addButton(w, "Level" + std::to_string(i), &panel->transform());
      sel->LevelButtons.emplace_back(&b);
      sel->levelsText.emplace_back(&w.CreateGameObject("Label", &b.transform()).AddComponent<engine::ui::Text>());
      sel->lockedImage.emplace_back(&w.CreateGameObject("Lock", &b.transform()).AddComponent<engine::ui::Image>());
      sel->LevelGlows.emplace_back(&w.CreateGameObject("Glow", &b.transform()));
    }
    sel->GunSelection = gun;
    sel->NextButton = &w.CreateGameObject("Next", &panel->transform());
    sel->RewardPanel = &w.CreateGameObject("RewardPanel", &panel->transform());
    // Starts hidden, so finding it active later shows that a reward brought it up.
    sel->RewardPanel->SetActive(false);
    sel->EnvironmentInfo = &w.CreateGameObject("Info", &panel->transform()).AddComponent<engine::ui::Text>();
    sel->levelVideoBtn = rig::addButton(w, "LevelVideo", &panel->transform()).GetComponent<engine::ui::Button>();
    sel->environmentVideoBtn = rig::addButton(w, "EnvironmentVideo", &panel->transform()).GetComponent<engine::ui::Button>();
  }
  void open() {
    panel->SetActive(true);
    w.Step();
  }
  void close() {
    panel->SetActive(false);
    w.Step();
  }
  // A level counts as playable only when all three signs agree: button interactable, glow on, lock
  // off. A button that is only partly updated therefore counts as not playable.
  bool playable(int i) const {
    auto& b = *sel->LevelButtons[std::size_t(i)];
    return rig::interactable(b) && sel->LevelGlows[std::size_t(i)]->activeSelf() &&
           !sel->lockedImage[std::size_t(i)]->gameObject().activeSelf();
  }
  int playableCount() const {
    int n = 0;
    for (int i = 0; i < 20; ++i) n += playable(i) ? 1 : 0;
    return n;
  }

  // Held by reference, so a test must declare its World before the LevelScreen.
  engine::World& w;
  rig::FakeMenu* menu = nullptr;
  rig::Popup popup;
  rig::Ads ads;
  engine::GameObject* panel = nullptr;
  engine::GameObject* gun = nullptr;
  NewLevelSelection* sel = nullptr;
};

TEST(NewLevelSelection, FreshInstallOpensEnvironmentZeroWithLevelOneOnly) {
  engine::World w;
  LevelScreen s(w);
  s.open();
  EXPECT_EQ(keys::UnlockedEnvironment(0).get(), 1);
  EXPECT_EQ(keys::OnceEnvironment(0).get(), 1);
  EXPECT_EQ(keys::CompleteLevel(0).get(), 1);
  EXPECT_EQ(keys::SelectedEnvironment.get(), 0);
  EXPECT_EQ(s.playableCount(), 1);
  EXPECT_TRUE(s.playable(0));
  EXPECT_EQ(s.sel->levelsText[0]->text, "1-1");
  EXPECT_EQ(s.sel->levelsText[19]->text, "1-20");
  EXPECT_EQ(s.sel->EnvironmentInfo->text, "Environment 1");
  EXPECT_TRUE(s.sel->envirnSelectedImage[0]->activeSelf());
  EXPECT_FALSE(s.sel->envirnSelectedImage[1]->activeSelf());
  EXPECT_FALSE(s.sel->NextButton->activeSelf());
  EXPECT_TRUE(w.log().contains("DervanLevels1"));
  // One sum checks three flags at once; it holds as long as each of them is only ever 0 or 1.
  EXPECT_EQ(keys::IsMainMenu.get() + keys::IsItemSelection.get() + keys::IsGamePlay.get(), 0);
}

TEST(NewLevelSelection, EnvironmentsOpenWhenTheSummedOpenLevelsReachTheirThreshold) {
  engine::World w;
  LevelScreen s(w);
  // Marks environment 0 as already opened, so the first-start rule leaves the 5 levels stored next
  // as they are.
  keys::OnceEnvironment(0).set(1);
  keys::CompleteLevel(0).set(5);
  s.open();
  s.sel->SetCurrentEnvironment(1);  // 5 open levels meet threshold 5
  EXPECT_EQ(keys::CompleteLevel(1).get(), 1);
  EXPECT_EQ(keys::UnlockedEnvironment(1).get(), 1);
  EXPECT_EQ(s.playableCount(), 1);
  EXPECT_EQ(s.sel->levelsText[5]->text, "2-6");
  EXPECT_EQ(s.sel->LevelButtons[3]->GetComponent<engine::ui::Image>()->sprite.name, "box1");
  s.sel->SetCurrentEnvironment(2);  // 5 + 1 = 6 < 12: stays locked
  EXPECT_EQ(s.sel->totalPlayedLevels, 6);
  EXPECT_EQ(keys::CompleteLevel(2).get(), 0);
  EXPECT_EQ(s.playableCount(), 0);

  // Opened once: never touched again by the rule, even when its progress went back to 0.
  keys::CompleteLevel(1).set(0);
  // The total is still 5 and still meets threshold 5, so only the opened-once mark can keep the
  // count at 0 here.
  s.sel->SetCurrentEnvironment(1);
  EXPECT_EQ(keys::CompleteLevel(1).get(), 0);
}

TEST(NewLevelSelection, OutOfRangeIndicesAreIgnoredOrClamped) {
  engine::World w;
  LevelScreen s(w);
  // Valid environments are 0 to 5. A stored 9 falls back to 0 on opening, while the calls with 6
  // and -1 below leave the current environment as it is.
  keys::SelectedEnvironment.set(9);
  s.open();
  EXPECT_EQ(s.sel->currentEnvironment, 0);
  s.sel->SetCurrentEnvironment(6);
  s.sel->SetCurrentEnvironment(-1);
  EXPECT_EQ(s.sel->currentEnvironment, 0);
  EXPECT_EQ(keys::SelectedEnvironment.get(), 0);
  s.sel->LevelClicked(20);
  s.sel->LevelClicked(-1);
  // exists() tells a key that was never written from a stored 0, which would be a valid level
  // index.
  EXPECT_FALSE(keys::LevelNum(0).exists());
  EXPECT_FALSE(s.gun->activeSelf());
}

TEST(NewLevelSelection, ChoosingALevelStoresItAsCampaignAndOpensTheWeaponSelection) {
  engine::World w;
  LevelScreen s(w);
  keys::InfiniteMode.set("Yes");  // an endless run came before
  // The once marks keep these counts from being reset, and 10 open levels make index 6 a playable
  // choice in environment 2.
  for (int e = 0; e < 3; ++e) {
    keys::OnceEnvironment(e).set(1);
    keys::CompleteLevel(e).set(10);
  }
  s.open();
  s.sel->SetCurrentEnvironment(2);
  s.ads.network->setInterstitialReady(true);
  s.sel->LevelClicked(6);
  // The key belongs to the environment and the value is the button's index from 0, so the level
  // labelled "3-7" is stored as 6.
  EXPECT_EQ(keys::LevelNum(2).get(), 6);
  EXPECT_EQ(keys::InfiniteMode.get(), "No");
  EXPECT_TRUE(s.gun->activeSelf());
  EXPECT_EQ(keys::IsMainMenu.get(), 0);
  EXPECT_EQ(keys::IsItemSelection.get(), 1);
  EXPECT_EQ(keys::IsGamePlay.get(), 0);
  EXPECT_TRUE(w.log().contains("Current Environment: 2   Current Level: 6"));
  EXPECT_TRUE(w.log().contains("ShowInterstitial requested: LvlSelectNext"));
}

TEST(NewLevelSelection, EveryFifthVisitAsksForTheAllLevelsOffer) {
  engine::World w;
  LevelScreen s(w);
  // Each round needs the close(): activating a panel that is already active would not be a new
  // visit.
  for (int visit = 1; visit <= 10; ++visit) {
    s.open();
    EXPECT_EQ(s.popup.levels->activeSelf(), visit == 5 || visit == 10) << "visit " << visit;
    // Hidden by hand, so that each visit's check sees only what that visit brought up.
    s.popup.levels->SetActive(false);
    s.close();
  }
  // The counter starts again after each offer, which is why visits 5 and 10 both show it and 0 is
  // left after the tenth.
  EXPECT_EQ(NewLevelSelection::levelSelectionCounter.get(), 0);
  keys::UNLOCK_LEVELS.set(1);
  for (int visit = 1; visit <= 5; ++visit) {
    s.open();
    s.close();
  }
  EXPECT_FALSE(s.popup.levels->activeSelf());  // owned: the popup shows nothing
}

TEST(NewLevelSelection, WithoutPopupTheVisitCounterKeepsGrowing) {
  engine::World w;
  LevelScreen s(w, false);
  // Seven visits go past the fifth on purpose: a counter that was reset there would read 2 instead
  // of 7.
  for (int visit = 0; visit < 7; ++visit) {
    s.open();
    s.close();
  }
  EXPECT_EQ(NewLevelSelection::levelSelectionCounter.get(), 7);
}

TEST(NewLevelSelection, LevelVideoOpensOneMoreLevelUpToTwenty) {
  engine::World w;
  LevelScreen s(w);
  s.open();
  // One below the limit: the first video brings the count to 20 and the next two must leave it
  // there.
  keys::CompleteLevel(0).set(19);
  for (int i = 0; i < 3; ++i) rig::watchVideo(w, s.ads, Outcome::Completed, [&] { s.sel->OnWatchVideoBtnClickLevelUnlock(); });
  EXPECT_EQ(keys::CompleteLevel(0).get(), 20);
  EXPECT_TRUE(s.sel->RewardPanel->activeSelf());
  EXPECT_TRUE(w.log().contains("test0 : Rewarded Video Successful"));
  // The reward panel closes by itself, and 2.6 seconds of world time are enough for that.
  w.StepSeconds(2.6);
  EXPECT_FALSE(s.sel->RewardPanel->activeSelf());

  // A video not watched to the end grants nothing.
  keys::CompleteLevel(0).set(3);
  rig::watchVideo(w, s.ads, Outcome::ClosedEarly, [&] { s.sel->OnWatchVideoBtnClickLevelUnlock(); });
  EXPECT_EQ(keys::CompleteLevel(0).get(), 3);
}

TEST(NewLevelSelection, EnvironmentVideoOpensTheSelectedEnvironmentButNeverLowersItsProgress) {
  engine::World w;
  LevelScreen s(w);
  s.open();
  rig::watchVideo(w, s.ads, Outcome::Completed, [&] { s.sel->WatchVideoToUnlockMode(); });  // environment 0: nothing
  EXPECT_FALSE(w.log().contains("Modes Unlock"));

  s.sel->SetCurrentEnvironment(3);
  rig::watchVideo(w, s.ads, Outcome::Completed, [&] { s.sel->WatchVideoToUnlockMode(); });
  EXPECT_EQ(keys::CompleteLevel(3).get(), 1);
  EXPECT_EQ(keys::UnlockedEnvironment(3).get(), 1);
  EXPECT_EQ(keys::OnceEnvironment(3).get(), 1);
  EXPECT_EQ(keys::SelectedEnvironment.get(), 3);
  EXPECT_TRUE(w.log().contains("Modes Unlock  : 1"));

  keys::CompleteLevel(3).set(7);
  // Calls the grant directly, without a video. An environment with 7 open levels must keep them
  // and not drop back to the 1 that a newly opened one gets.
  s.sel->SetCallAfterWatchVideo(3);
  EXPECT_EQ(keys::CompleteLevel(3).get(), 7);
}

TEST(NewLevelSelection, AVideoButtonIsPressableOnlyWhileItsVideoWouldOpenSomething) {
  engine::World w;
  LevelScreen s(w);
  s.open();
  // Steps the world before reading, because a key changed directly by the test reaches the buttons
  // only when the screen next updates.
  auto pressable = [&] {
    w.Step();
    return std::pair{s.sel->levelVideoBtn->interactable, s.sel->environmentVideoBtn->interactable};
  };
  // Environment 0 is never locked; a level of it is.
  EXPECT_EQ(pressable(), (std::pair{true, false}));
  // With 20 of 20 open there is no level left for a video to open, and environment 0 has no lock
  // to lift, so both buttons go off.
  keys::CompleteLevel(0).set(20);
  EXPECT_EQ(pressable(), (std::pair{false, false}));
  // A locked environment (20 open levels are below environment 5's threshold of 40) offers both;
  // its video opens it and shows it open at once.
  s.sel->SetCurrentEnvironment(5);
  EXPECT_EQ(pressable(), (std::pair{true, true}));
  rig::watchVideo(w, s.ads, Outcome::Completed, [&] { s.sel->WatchVideoToUnlockMode(); });
  EXPECT_TRUE(s.playable(0));
  EXPECT_FALSE(s.playable(1));
  EXPECT_EQ(pressable(), (std::pair{true, false}));
}

TEST(NewLevelSelection, AllLevelsBoughtShowsTwentyPlayableLevelsOnEnvironmentZero) {
  engine::World w;
  LevelScreen s(w);
  s.open();
  // Starts away from environment 0, so that the jump back to it can be seen.
  s.sel->SetCurrentEnvironment(4);
  s.sel->UnlockAllLevelSuccess();
  EXPECT_EQ(s.sel->currentEnvironment, 0);
  EXPECT_EQ(s.playableCount(), 20);
  for (int e = 0; e < 6; ++e) EXPECT_EQ(keys::CompleteLevel(e).get(), 20);
}

TEST(NewLevelSelection, BackKeyGoesHomeUnlessTheWeaponSelectionIsOpen) {
  engine::World w;
  LevelScreen s(w);
  // Switched off first, so that finding it active at the end shows the back key opened it.
  s.menu->home->SetActive(false);
  s.open();
  s.gun->SetActive(true);
  w.input().queueKey("Escape", true);
  w.Step();
  EXPECT_TRUE(s.panel->activeSelf());
  // The key has to be released before the second Escape can count as a new press.
  w.input().queueKey("Escape", false);
  w.Step();
  s.gun->SetActive(false);
  w.input().queueKey("Escape", true);
  w.Step();
  EXPECT_FALSE(s.panel->activeSelf());
  EXPECT_TRUE(s.menu->home->activeSelf());
  EXPECT_EQ(s.menu->topBarButtons, 1);
  EXPECT_EQ(keys::IsMainMenu.get(), 1);
}

}  // namespace
