// The mission outcome: progress on completion, the completion cycle, failure events, the
// complete and fail panels, videos, the talents bar, pause and the ways out of the mission.
#include "mission/GameStat.h"

#include <gtest/gtest.h>

#include <set>

#include "hud/MissionServicesRig.h"
#include "mission/MissionWorld.h"
#include "platform/engine/Time.h"
#include "services/SimulatedAdNetworkTicker.h"
#include "store/GenericPopup.h"

namespace game {
namespace {

using test_mission::MissionWorld;
using test_mission::Options;

// A mission with the analytics and ads managers that survive its scene loads.
struct Services {
  std::shared_ptr<sdk::RecordingAnalytics> events;
  test_rig::Ads ads;
};

// The callback keeps a reference to s, so the Services object must outlive the mission's use of
// it; the tests declare it before the MissionWorld.
std::function<void(engine::World&)> withServices(Services& s) {
  return [&s](engine::World& w) {
    s.events = test_rig::addAnalytics(w);
    s.ads = test_rig::addAdsManager(w);
    SimulatedAdNetworkTicker::install(w, s.ads.network);
    w.StepFrames(3);
    test_rig::enableAnalytics();
    s.ads.network->setInterstitialReady(true);
    s.ads.network->setRewardedAvailable(true);
    w.StepFrames(2);
  };
}

TEST(GameStat, CompletionPaysTheRewardAndAdvancesTheStoredLevel) {
  // level counts from 0 and the event name from 1. Level 0 with 1 open is the newest, so open
  // becomes 2 and the stored level 1. With 5 open, just the stored level moves on. Level 5 with 3
  // open changes neither value.
  struct Case { int level; int open; int openAfter; int levelAfter; const char* event; };
  const Case cases[] = {
      {0, 1, 2, 1, "Episode-1-level-1-complete"},    // the highest open level won: one more opens
      {0, 5, 5, 1, "Episode-1-level-1-complete"},    // a replay
      {19, 20, 21, 20, "Episode-1-level-20-complete"},
      {5, 3, 3, 5, nullptr},                         // above the open count: nothing stored
  };
  for (const Case& c : cases) {
    Services s;
    MissionWorld m(Options{.atStart = 0, .quota = std::vector<int>(20, 5)}, [&](engine::World& w) {
      withServices(s)(w);
      w.prefs().SetInt("0Level_Num", c.level);
      w.prefs().SetInt("0Complete_Level", c.open);
    });
    m.stat->CompleteFun();
    // The reward follows the level and is paid in all four cases: 100 for level 0, 2000 for level
    // 19, and 600 for level 5 although its progress is not stored.
    EXPECT_EQ(m.cash(), 100 * (c.level + 1)) << c.level;
    EXPECT_EQ(m.w.prefs().GetInt("0Complete_Level", 0), c.openAfter) << c.level;
    EXPECT_EQ(m.w.prefs().GetInt("0Level_Num", 0), c.levelAfter) << c.level;
    EXPECT_FALSE(m.director->useTime);
    if (c.event) EXPECT_TRUE(s.events->hasEvent(c.event)) << c.event;
    else for (auto& e : s.events->events()) EXPECT_EQ(e.find("-complete"), std::string::npos) << e;
  }
}

TEST(GameStat, CompletePanelFollowsTwoSecondsLaterWithTheInterstitialAndStopsTime) {
  Services s;
  MissionWorld m(Options{.atStart = 0}, withServices(s));
  // The counter is static and outlives a mission, so it is set here: at 0 this completion would be
  // the first of the cycle and open the gift panel instead.
  GameStat::levelCompleteCounter = 1;  // the second completion of the cycle, without a popup
  m.stat->CompleteFun();
  m.w.StepSeconds(1.9);
  EXPECT_FALSE(m.stat->CompletePanel->activeSelf());
  m.w.StepSeconds(0.2);
  EXPECT_TRUE(m.stat->CompletePanel->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_EQ(s.ads.network->interstitialsShown(), std::vector<std::string>{"GamePlayComplete"});
  EXPECT_FALSE(m.stat->StatsPanel->activeSelf());
  // Time is stopped by now, so the statistics panel has to come on real time, about a second after
  // the complete panel.
  m.w.StepRealtime(1.05);
  EXPECT_TRUE(m.stat->StatsPanel->activeSelf());
}

TEST(GameStat, FourCompletionCycleOverSceneReloads) {
  Options o{.atStart = 0};
  MissionWorld m(o);
  m.w.RegisterScene(1, "MainMenu", [](engine::World&) {});
  // build runs again at the load and refills m, so m.stat below is the new scene's object. m is
  // captured by reference for that, o by value.
  m.w.RegisterScene(2, "Chapter_1", [&m, o](engine::World& w) { m.build(w, o); });
  m.w.LoadScene("Chapter_1");
  m.w.Step();
  struct Expect { bool gift; bool rateUs; bool tryWeapon; bool completePanel; };
  const Expect cycle[] = {
      {true, false, false, false},   // the gift panel leads on (its reward or "No Thanks")
      {false, false, false, true},   // no popup in this scene: straight to the complete panel
      {false, true, false, true},
      {false, false, true, true},
      {true, false, false, false},   // the fifth counts as the first again
  };
  int n = 0;
  for (const Expect& e : cycle) {
    ++n;
    m.stat->CompleteFun();
    // Half a second more than the panel's delay, so a complete panel still down here is held back
    // by the gift and not merely late.
    m.w.StepSeconds(2.5);
    EXPECT_EQ(m.stat->giftPanel->activeSelf(), e.gift) << n;
    EXPECT_EQ(m.stat->RateUsPanel->activeSelf(), e.rateUs) << n;
    EXPECT_EQ(m.stat->tryWeaponBtn->activeSelf(), e.tryWeapon) << n;
    EXPECT_EQ(m.stat->CompletePanel->activeSelf(), e.completePanel) << n;
    if (e.tryWeapon) {
      EXPECT_TRUE(m.stat->tryWeaponBtn->GetComponent<engine::ui::Button>()->interactable);
      EXPECT_TRUE(m.stat->watchVideoImage->gameObject().activeSelf());
      EXPECT_FALSE(m.stat->tryWeaponImage->gameObject().activeSelf());
    }
    m.stat->Restart();
    m.w.Step();
    // This one stops the test at once: in a scene rebuilt with time at zero, the delays of the
    // later rounds would never run out.
    ASSERT_EQ(engine::Time::timeScale(), 1);
  }
}

TEST(GameStat, SecondCompletionOffersUnlockAllUnlessOwnedThenTheCompletePanel) {
  struct Case { int unlockAll; bool offer; };
  for (Case c : {Case{0, true}, Case{1, false}}) {
    SCOPED_TRACE(c.unlockAll);
    engine::Ref<GenericPopup> popup;
    MissionWorld m(Options{.atStart = 0}, [&](engine::World& w) {
      w.prefs().SetInt("UNLOCK_ALL", c.unlockAll);
      auto& root = w.CreateGameObject("GenericPopup");
      popup = &root.AddComponent<GenericPopup>();
      popup->genericPopup = &w.CreateGameObject("Panel", &root.transform());
      // The loop runs over the addresses of the three fields, so *f fills the popup itself. The
      // three panels start closed, so that an open one must come from the completion.
      for (auto* f : {&popup->unlockAllWeaponsPopup, &popup->unlockAllLevelsPopup, &popup->unlockAllGamePopup}) {
        *f = &w.CreateGameObject("Offer", &root.transform());
        (*f)->SetActive(false);
      }
      popup->genericPopup->SetActive(false);
    });
    GameStat::levelCompleteCounter = 1;
    m.stat->CompleteFun();
    m.w.StepSeconds(2.5);
    EXPECT_EQ(popup->unlockAllGamePopup->activeSelf(), c.offer);
    EXPECT_EQ(m.stat->CompletePanel->activeSelf(), !c.offer);
    if (!c.offer) continue;
    // Closing the offer starts a fresh two-second wait: nothing at 1.9, the panel at 2.1. When all
    // is owned the panel already came in the first wait, so there is nothing to close.
    popup->PanelActive();  // the offer closed: back to the complete panel
    m.w.StepSeconds(1.9);
    EXPECT_FALSE(m.stat->CompletePanel->activeSelf());
    m.w.StepSeconds(0.2);
    EXPECT_TRUE(m.stat->CompletePanel->activeSelf());
  }
}

TEST(GameStat, FailureLogsTheReasonAndShowsTheFailPanelAfterTwoAndAHalfSeconds) {
  for (const char* reason : {"time", "health"}) {
    Services s;
    MissionWorld m(Options{.atStart = 0}, withServices(s));
    // Two ways into the same failure: the damage of 100 kills the player and lets his death report
    // the reason, while the time reason is passed in directly.
    if (std::string(reason) == "health") m.player->ApplyDamage(100);
    else m.stat->FailFun("time");
    m.w.StepSeconds(2.4);
    EXPECT_FALSE(m.stat->FailPanel->activeSelf());
    m.w.StepSeconds(0.2);
    EXPECT_TRUE(m.stat->FailPanel->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(s.events->hasEvent(std::string("Episode-1-level-1-failed-") + reason));
    EXPECT_EQ(s.ads.network->interstitialsShown(), std::vector<std::string>{"GamePlayFail"});
    m.stat->CompleteFun();  // the flag timer running out after the failure pays nothing
    EXPECT_EQ(m.w.prefs().GetInt("0Level_Num", 0), 0);
  }
}

TEST(GameStat, EndlessFailureShowsItsOwnPanel) {
  Services s;
  MissionWorld m(Options{.atStart = 0}, [&](engine::World& w) {
    withServices(s)(w);
    w.prefs().SetString("InfiniteMode", "Yes");
  });
  m.stat->FailFun("time");
  m.w.StepSeconds(2.6);
  EXPECT_TRUE(m.stat->FailPanelInifiniteMode->activeSelf());
  EXPECT_FALSE(m.stat->FailPanel->activeSelf());
  EXPECT_TRUE(s.events->hasEvent("Infinite Mode Level Fail!!!"));
  EXPECT_EQ(engine::Time::timeScale(), 0);
}

TEST(GameStat, TryWeaponVideoDrawsSixToNineAndGrantsThatWeaponForOneMission) {
  Services s;
  MissionWorld m(Options{.atStart = 0}, withServices(s));
  std::set<int> drawn;
  // Sixty draws make a missed number very unlikely: with four equal chances, some number stays out
  // about once in eight million runs (4 x 0.75^60).
  for (int i = 0; i < 60; ++i) {
    m.stat->WatchVideoForTryWeapon();
    m.w.StepFrames(3);
    // Availability is set again before the next draw, as the video just shown has used it up.
    s.ads.network->setRewardedAvailable(true);
    m.w.Step();
    const int n = m.stat->randomNumberForWeapon;
    drawn.insert(n);
    ASSERT_EQ(m.w.prefs().GetInt("Selected_Gun", 0), n);
    // Sprites are stored from 0 and weapons start at 6: weapon 6 takes sprite 0, weapon 9 sprite
    // 3.
    EXPECT_EQ(m.stat->tryWeaponImage->sprite, m.stat->weaponSrpites[std::size_t(n - 6)]);
  }
  EXPECT_EQ(drawn, (std::set<int>{6, 7, 8, 9}));
  EXPECT_EQ(m.w.prefs().GetInt("TryWeapon", 0), 1);
  EXPECT_FALSE(m.stat->tryWeaponBtn->GetComponent<engine::ui::Button>()->interactable);
  EXPECT_FALSE(m.stat->watchVideoImage->gameObject().activeSelf());
}

TEST(GameStat, RewardedVideoClosedEarlyGrantsNothing) {
  Services s;
  MissionWorld m(Options{.atStart = 0}, withServices(s));
  m.w.prefs().SetInt("Cash", 100);
  m.director->totalcash = 1000;
  // The outcome holds for one video: the first is closed early and leaves the button usable, the
  // second runs through and adds the director's totalcash, 100 + 1000 = 1100.
  s.ads.network->setNextRewardedOutcome(sdk::SimulatedAdNetwork::RewardedOutcome::ClosedEarly);
  m.stat->WatchVideoForDoubleReward();
  m.w.StepFrames(3);
  EXPECT_EQ(m.cash(), 100);
  EXPECT_TRUE(m.stat->doubleRewardedVideoBtn->interactable);
  s.ads.network->setRewardedAvailable(true);
  m.w.Step();
  m.stat->WatchVideoForDoubleReward();
  m.w.StepFrames(3);
  EXPECT_EQ(m.cash(), 1100);
  EXPECT_FALSE(m.stat->doubleRewardedVideoBtn->interactable);
  // Called directly, past the disabled button, to show that the callback itself refuses a second
  // payment.
  m.stat->DoubleRewardCallback();  // once per mission
  EXPECT_EQ(m.cash(), 1100);
}

TEST(GameStat, TrialWeaponEndsWithTheMissionAndRestoresTheOwnWeapon) {
  struct Case { int own; bool restartedApp; bool fail; int restored; };
  const Case cases[] = {
      {3, false, false, 3}, {3, false, true, 3},
      {3, true, false, 1},  // after a restart the own weapon is not known: weapon 1
  };
  for (const Case& c : cases) {
    MissionWorld m(Options{.atStart = 0}, [&](engine::World& w) {
      w.prefs().SetInt("Selected_Gun", c.own);
      w.prefs().SetInt("TryWeapon", 0);
    });
    // With TryWeapon at 0 the selected gun is the player's own, so the mission notes it at the
    // start, before the trial puts another number in Selected_Gun.
    EXPECT_EQ(GameStat::rememberedOwnWeapon.get(), c.own);
    m.stat->GaveTryWeapon(7);
    // The note lives in a static, not in the store, so clearing it stands for a restart of the
    // app. Zero means unknown and falls back to weapon 1.
    if (c.restartedApp) GameStat::rememberedOwnWeapon = 0;
    if (c.fail) m.stat->FailFun("health");
    else m.stat->CompleteFun();
    EXPECT_EQ(m.w.prefs().GetInt("Selected_Gun", 0), c.restored);
    EXPECT_EQ(m.w.prefs().GetInt("TryWeapon", 1), 0);
  }
}

TEST(GameStat, TalentsBarTexts) {
  // Talent and level together pick the text: level 3 reads 50 for talent 3 and 45% for talent 2.
  // The talent number is part of both keys, as in ItemUnlocked_3 and ItemUnlocked_3_LvlNumber_.
  struct Case { int talent; int level; int unlocked; const char* text; bool row; };
  const Case cases[] = {
      {3, 3, 1, "50", true}, {3, 4, 1, "60", true}, {3, 2, 1, "35%", true},
      {2, 3, 1, "45%", true}, {4, 1, 1, "10%", true}, {0, 4, 1, "60%", true},
      {3, 4, 2, "", false},  // not unlocked (only 1 counts): no effect, no row
  };
  for (const Case& c : cases) {
    MissionWorld m(Options{.atStart = 0}, [&](engine::World& w) {
      w.prefs().SetInt("CombatValue", 10);
      w.prefs().SetInt("ItemUnlocked_" + std::to_string(c.talent), c.unlocked);
      w.prefs().SetInt("ItemUnlocked_" + std::to_string(c.talent) + "_LvlNumber_", c.level);
    });
    m.stat->weapon = m.grenade;
    m.stat->CheckTalents();
    auto& s = *m.stat;
    auto text = c.talent == 0 ? s.health : c.talent == 2 ? s.moreBullets : c.talent == 3 ? s.rapidFire : s.rapidReload;
    auto row = c.talent == 0 ? s.healthObject : c.talent == 2 ? s.moreBulletsObject
             : c.talent == 3 ? s.rapidFireObject : s.rapidReloadObject;
    EXPECT_EQ(text->text, c.text) << c.talent << " " << c.level;
    EXPECT_EQ(row->activeSelf(), c.row) << c.talent << " " << c.level;
    EXPECT_TRUE(s.talentsBar->activeSelf());
    // The bar takes itself down; by 2.1 seconds it must be gone.
    m.w.StepSeconds(2.1);
    EXPECT_FALSE(s.talentsBar->activeSelf());
  }
}

TEST(GameStat, TalentsBarStaysHiddenWithoutCombatValue) {
  MissionWorld m(Options{.atStart = 0});
  m.stat->CheckTalents();
  EXPECT_FALSE(m.stat->talentsBar->activeSelf());
}

TEST(GameStat, PauseStopsTimeAndResumeRestartsIt) {
  Services s;
  MissionWorld m(Options{.atStart = 0}, [&](engine::World& w) {
    withServices(s)(w);
    w.prefs().SetInt("CombatValue", 1);
  });
  // The clock must be running first, or a standing sec during the pause would prove nothing.
  m.director->TimeCounterStart();
  m.stat->PauseFun();
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_TRUE(m.stat->PausePanel->activeSelf());
  EXPECT_TRUE(m.stat->talentsBarForPause->activeSelf());
  EXPECT_TRUE(m.stat->isPause);
  EXPECT_EQ(s.ads.network->interstitialsShown(), std::vector<std::string>{"PauseBtn"});
  const float sec = m.director->sec;
  m.w.StepFrames(30);
  EXPECT_FLOAT_EQ(m.director->sec, sec);  // the clock stands still
  m.stat->ResumeFun();
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_FALSE(m.stat->PausePanel->activeSelf());
  EXPECT_FALSE(m.stat->isPause);
  m.w.StepFrames(30);
  EXPECT_LT(m.director->sec, sec);
}

TEST(GameStat, SetTimeScaleToZeroOnlyWhilePaused) {
  MissionWorld m(Options{.atStart = 0});
  // The panel's own state is the guard: with it closed the call changes nothing, with it open time
  // stops, though PauseFun was not called.
  m.stat->SetTimeScaleToZero();
  EXPECT_EQ(engine::Time::timeScale(), 1);
  m.stat->PausePanel->SetActive(true);
  m.stat->SetTimeScaleToZero();
  EXPECT_EQ(engine::Time::timeScale(), 0);
}

TEST(GameStat, NextRestartAndHomeLoadTheirSceneWithTimeRunning) {
  struct Case { const char* op; const char* scene; int dummyVar; };
  for (Case c : {Case{"Next", "Chapter_1", 1}, Case{"Restart", "Chapter_1", 0}, Case{"Home", "MainMenu", 0}}) {
    Options o{.atStart = 0};
    MissionWorld m(o);
    m.w.RegisterScene(1, "MainMenu", [](engine::World& w) { w.CreateGameObject("Menu"); });
    m.w.RegisterScene(2, "Chapter_1", [&m, o](engine::World& w) { m.build(w, o); });
    m.w.LoadScene("Chapter_1");
    m.w.Step();
    const int loads = m.w.sceneLoadCount();
    // Pausing first puts the scale at 0, so the 1 found below is set by the way out itself, and
    // already before the step that performs the load.
    m.stat->PauseFun();
    const std::string op = c.op;
    if (op == "Next") m.stat->Next();
    else if (op == "Restart") m.stat->Restart();
    else m.stat->Home();
    EXPECT_EQ(engine::Time::timeScale(), 1) << op;
    EXPECT_TRUE(m.stat->LoadingPanel->activeSelf());
    EXPECT_EQ(GameStat::DummyVar.get(), c.dummyVar) << op;
    m.w.Step();
    EXPECT_EQ(m.w.activeSceneName(), c.scene) << op;
    EXPECT_EQ(m.w.sceneLoadCount(), loads + 1) << op;
    m.w.Step();
    // DummyVar is static and crosses the load. After Next it is 1 until the new mission has run,
    // which sets it back to 0; the menu leaves it as it was.
    EXPECT_EQ(GameStat::DummyVar.get(), std::string(c.scene) == "MainMenu" ? c.dummyVar : 0) << op;
  }
}

}  // namespace
}  // namespace game
