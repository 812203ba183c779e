// The wave director: start-up, the spawning trickle, all-dead detection, the cash result, the
// clock and the companion, in small missions built with the kit's NPCs and registry.
#include "mission/MyNPCWaveManager.h"

#include <gtest/gtest.h>

#include <limits>

#include "hud/MissionServicesRig.h"
#include "mission/MissionWorld.h"
#include "platform/engine/Application.h"
#include "platform/engine/Time.h"

namespace game {
namespace {

using test_mission::MissionWorld;
using test_mission::Options;

// The stored numbers count from 0 and the event names from 1, so environment 2 and level 4 give
// "Episode-3-level-5". Twenty quotas keep level 4 inside the list.
TEST(MyNPCWaveManager, LogsThePlayEventOfTheStoredEnvironmentAndLevel) {
  std::shared_ptr<sdk::RecordingAnalytics> events;
  // Runs before the scene is built. Analytics must be enabled by then, because the play event is
  // sent during start-up, before the test body continues.
  MissionWorld m(Options{.quota = std::vector<int>(20, 5)}, [&](engine::World& w) {
    events = test_rig::addAnalytics(w);
    w.Step();
    test_rig::enableAnalytics();
    w.prefs().SetInt("SelectedEnvironment", 2);
    w.prefs().SetInt("2Level_Num", 4);
  });
  EXPECT_TRUE(events->hasEvent("Episode-3-level-5-play"));
  EXPECT_EQ(m.director->current_Environment_Number, 2);
  EXPECT_EQ(m.director->current_Level_Number, 4);
  EXPECT_TRUE(m.director->environments[0]->activeSelf());
}

TEST(MyNPCWaveManager, EnvironmentSkyboxBecomesTheSceneSkyWhenSet) {
  struct Case { const char* skybox; const char* sky; };
  const Case cases[] = {
      {"Sky_Desert_Dusk", "Sky_Desert_Dusk"},
      {"", "Sky_Of_The_Scene"},  // not set: the scene keeps its own
  };
  for (const Case& c : cases) {
    Options o{.atStart = 0};
    o.skybox = c.skybox;
    // The scene's own sky is set before the director exists, so the second row can show that an
    // empty name leaves it alone.
    MissionWorld m(o, [](engine::World& w) { w.app().skybox = "Sky_Of_The_Scene"; });
    EXPECT_EQ(engine::RenderSettings::skybox(), c.sky) << c.skybox;
  }
}

TEST(MyNPCWaveManager, PlacesThePlayerOnADetachedSpawnPointAndBringsTheCompanion) {
  // Six points leave five children once the chosen one is detached; t still refers to that one, so
  // its position can be compared with the player's.
  MissionWorld m(Options{.spawnPoints = 6});
  ASSERT_TRUE(m.director->t);
  EXPECT_EQ(m.director->t->parent(), nullptr);  // no longer among the spawn points
  EXPECT_EQ(m.spawnParent->childCount(), 5);
  EXPECT_EQ(m.player->transform().position(), m.director->t->position());
  ASSERT_EQ(m.registry->allies.size(), 1u);
  fpskit::Npc& mate = *m.registry->allies[0];
  EXPECT_EQ(mate.factionNum, 1);
  EXPECT_FALSE(mate.huntPlayer);
  EXPECT_TRUE(mate.walkOnPatrol);
  // The companion takes the group at child 1, not the first one at child 0.
  EXPECT_EQ(mate.patrolGroup.get(), m.patrolParent->GetChild(1)->gameObject().GetComponent<fpskit::WaypointGroup>());
  EXPECT_FLOAT_EQ(m.director->companionHealthBar->fillAmount(), 1.0f);
  EXPECT_EQ(m.director->companionImage->sprite.name, "Mate0");
}

TEST(MyNPCWaveManager, TrickleKeepsThreeAliveUntilTheQuotaThenCompletesAfterTheFlagTime) {
  MissionWorld m(Options{.atStart = 3, .quota = {5}, .pause = 1});
  m.w.prefs().SetInt("0Complete_Level", 1);
  EXPECT_EQ(m.director->totalEnemies_Spawned, 1);  // the first appears at once
  // With a pause of one second the total stays at 1 after 0.9 s and has reached 3 after 2.1 s: one
  // enemy at once and one more after each pause.
  m.w.StepSeconds(0.9);
  EXPECT_EQ(m.director->totalEnemies_Spawned, 1);
  m.w.StepSeconds(1.2);
  EXPECT_EQ(m.director->totalEnemies_Spawned, 3);
  m.w.Step();
  ASSERT_EQ(m.liveEnemies().size(), 3u);
  // Enemies alternate hunt, stand watch, patrol.
  auto live = m.liveEnemies();
  EXPECT_TRUE(live[0]->huntPlayer);
  EXPECT_TRUE(live[1]->standWatch);
  EXPECT_TRUE(live[2]->walkOnPatrol);

  // The total spawned after each of the first four kills. The first two kills bring replacements 4
  // and 5, which fills the quota; the next two bring none, leaving one enemy of five to kill.
  const int spawnedAfterKill[] = {4, 5, 5, 5};
  for (int expected : spawnedAfterKill) {
    MissionWorld::kill(*m.liveEnemies().front());
    EXPECT_EQ(m.director->totalEnemies_Spawned, expected);
    EXPECT_FALSE(m.director->resultCredited);
    m.w.StepFrames(2);  // a replacement joins the registry when it starts
  }
  EXPECT_EQ(m.director->totalEnemies_To_Be_Killed, 1);
  ASSERT_EQ(m.liveEnemies().size(), 1u);
  // Read just before the last kill, so the difference is the mission result alone. The hit is on
  // the body and adds no head-shot bonus. The clock was never started and still stands at 8:40, so
  // the result is 5 * 200 + 520 = 1520.
  const int before = m.cash();
  MissionWorld::kill(*m.liveEnemies().front());
  EXPECT_TRUE(m.liveEnemies().empty());
  EXPECT_EQ(m.director->totalEnemies_Spawned, 5);
  EXPECT_EQ(m.cash() - before, 5 * 200 + int(m.director->min * 60 + float(m.director->secd)));
  EXPECT_EQ(m.w.prefs().GetInt("Kills", 0), 5);

  // The cash is paid at the last kill, but the mission completes only when the flag time has run
  // out. The two steps check just before and just after that moment.
  m.w.StepSeconds(m.counter->flagDisableTime - 0.1);
  EXPECT_FALSE(m.stat->isGameEnd);
  m.w.StepSeconds(0.2);
  EXPECT_TRUE(m.stat->isGameEnd);
  // Winning level 0 moves the stored level on to 1.
  EXPECT_EQ(m.w.prefs().GetInt("0Level_Num", 0), 1);
}

// A death between the last kill and the end of the all-dead timer is the mission's outcome: the
// completion the timer then asks for neither pays the level nor advances it.
TEST(MyNPCWaveManager, ADeathBeforeTheAllDeadTimerEndsIsTheOnlyOutcome) {
  MissionWorld m(Options{.atStart = 1, .quota = {1}});
  m.w.prefs().SetInt("0Complete_Level", 1);
  m.w.Step();
  ASSERT_EQ(m.liveEnemies().size(), 1u);
  MissionWorld::kill(*m.liveEnemies().front());
  ASSERT_TRUE(m.director->resultCredited);
  const int cash = m.cash();
  m.w.StepSeconds(m.counter->flagDisableTime - 0.5);
  ASSERT_FALSE(m.stat->isGameEnd);
  m.player->ApplyDamage(1000);
  ASSERT_EQ(m.stat->FailDueTo, "health");
  m.w.StepSeconds(1.0);  // past the timer, before the fail panel
  EXPECT_TRUE(m.counter->flagTimerStarted);
  EXPECT_EQ(m.cash(), cash) << "no level reward after the failure";
  EXPECT_EQ(m.w.prefs().GetInt("0Level_Num", 0), 0);
  EXPECT_EQ(m.w.prefs().GetInt("0Complete_Level", 0), 1);
  m.w.StepSeconds(3.0);
  EXPECT_TRUE(m.stat->FailPanel->activeSelf());
  EXPECT_FALSE(m.stat->CompletePanel->activeSelf());
}

// The registry runs empty whenever the only live enemy dies before the next one is listed (with
// one enemy at start, at every kill). That gap is no win: the mission completes only when the
// level's whole count has been spawned and killed, and pays once. Level 1-15 of the first chapter
// (three at start, a quota of 32) was won at its fifth kill before this.
TEST(MyNPCWaveManager, CompletesOnlyWhenTheWholeQuotaIsSpawnedAndDead) {
  struct Case { int atStart; int level; int quota; };
  const Case cases[] = {{1, 0, 5}, {3, 0, 5}, {3, 14, 32}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.atStart << " at start, quota " << c.quota);
    std::vector<int> quota(std::size_t(c.level) + 1, 4);
    quota.back() = c.quota;
    MissionWorld m(Options{.atStart = c.atStart, .quota = quota, .pause = 1},
                   [&](engine::World& w) { w.prefs().SetInt("0Level_Num", c.level); });
    m.w.Step();
    ASSERT_EQ(m.liveEnemies().size(), 1u);
    MissionWorld::kill(*m.liveEnemies().front());  // the registry is empty now
    EXPECT_FALSE(m.director->resultCredited);
    EXPECT_FALSE(m.counter->flagTimerStarted);
    int kills = 1;
    for (int guard = 0; guard < 4000 && !m.director->resultCredited; ++guard) {
      m.w.StepFrames(3);
      for (auto* e : m.liveEnemies()) {
        MissionWorld::kill(*e);
        ++kills;
      }
    }
    EXPECT_EQ(kills, c.quota);
    EXPECT_TRUE(m.director->resultCredited);
    EXPECT_TRUE(m.counter->flagTimerStarted);
    EXPECT_EQ(m.director->totalEnemies_Spawned, c.quota);
    // Deaths after the win (none are left to spawn) pay nothing more.
    const int cash = m.cash();
    m.director->Check_If_All_Enemies_Dead();
    EXPECT_EQ(m.cash(), cash);
    m.w.StepSeconds(m.counter->flagDisableTime + 0.1);
    EXPECT_TRUE(m.stat->isGameEnd);
  }
}

TEST(MyNPCWaveManager, SummaryOfFiveKillsTwoHeadShotsThreeCoinsWithTwoThirtyLeft) {
  MissionWorld m(Options{.atStart = 0, .quota = {5}});
  m.w.prefs().SetInt("Cash", 250);  // the head shots and coins came in during play
  m.director->min = 2;
  m.director->sec = 30;
  m.director->CoinsCollected = 3;
  m.counter->HeadSHotCOunter = 2;
  m.director->totalEnemies_Spawned = 5;
  m.director->totalEnemies_To_Be_Killed = 0;
  m.director->Check_If_All_Enemies_Dead();
  auto& d = *m.director;
  const std::pair<engine::Ref<engine::ui::Text>, const char*> shown[] = {
      {d.totalEnemykilled, "5"}, {d.Coinenemykilled, "1000"}, {d.HeadShot, "2"}, {d.Coinheadshot, "100"},
      {d.NoofCollectcoinpack, "3"}, {d.Coincollected, "150"}, {d.Timeremain, "2:30"}, {d.Cointime, "150"},
      {d.TotalCash, "1400"}};
  for (auto& [text, value] : shown) EXPECT_EQ(text->text, value);
  EXPECT_EQ(m.cash(), 250 + 1150);
}

TEST(MyNPCWaveManager, MoreCoinsAddsThePercentOfWholeHundreds) {
  MissionWorld m(Options{.atStart = 0});
  m.w.prefs().SetInt("Cash", 2000);
  // 1150 holds 11 whole hundreds, and 11 * 30 = 330, so the total becomes 1480 and the balance
  // grows by the same 330. Thirty percent of the exact 1150 would be 345.
  m.director->totalcash = 1150;
  m.director->AddMoreCoins(30);
  EXPECT_EQ(m.director->totalcash, 1480);
  EXPECT_EQ(m.director->TotalCash->text, "1480");
  EXPECT_EQ(m.cash(), 2330);
}

TEST(MyNPCWaveManager, DoubleCashPaysTheWholeShownResultOnceMore) {
  MissionWorld m(Options{.atStart = 0});
  m.w.prefs().SetInt("Cash", 5000);
  // totalcash holds kills and time only. The shown result also counts three coins (150) and two
  // head shots (100), so 1400 is paid once more and the text shows 2800.
  m.director->totalcash = 1150;
  m.director->CoinsCollected = 3;
  m.counter->HeadSHotCOunter = 2;
  m.director->DoubleCash();
  EXPECT_EQ(m.director->TotalCash->text, "2800");
  EXPECT_EQ(m.cash(), 5000 + 1400);
}

TEST(MyNPCWaveManager, ClockWrapsAMinuteAndFailsWithTimeAtZero) {
  // A hundredth of a second is used up within one frame. The minute then drops from 8 to 7 and the
  // seconds restart at 60, not 59. The text still reads 08:00 in that frame, so it is one frame
  // behind the fields.
  MissionWorld m(Options{.atStart = 0, .min = 8, .sec = 0.01f});
  m.director->TimeCounterStart();
  m.w.Step();
  EXPECT_EQ(m.director->gameplayTimeText->text, "08:00");
  EXPECT_FLOAT_EQ(m.director->min, 7);
  EXPECT_FLOAT_EQ(m.director->sec, 60);
  m.w.Step();
  EXPECT_EQ(m.director->gameplayTimeText->text, "07:60");  // one frame

  m.director->min = 0;
  // 0.05 s outlasts two frames but not four, which brackets the end of the clock without fixing
  // the exact frame.
  m.director->sec = 0.05f;
  m.w.StepFrames(2);
  EXPECT_TRUE(m.director->useTime);
  EXPECT_FALSE(m.stat->isGameEnd);
  m.w.StepFrames(2);
  EXPECT_FALSE(m.director->useTime);
  EXPECT_TRUE(m.stat->isGameEnd);
  EXPECT_EQ(m.stat->FailDueTo, "time");
}

// Three seconds of play leave the 40 untouched until TimeCounterStart() is called; the same three
// seconds then bring it to about 37. The tolerance allows for whole frames.
TEST(MyNPCWaveManager, ClockDoesNotRunBeforeTheObjectivesAreClosed) {
  MissionWorld m(Options{.atStart = 0});
  m.w.StepSeconds(3);
  EXPECT_FLOAT_EQ(m.director->sec, 40);
  m.director->TimeCounterStart();
  m.w.StepSeconds(3);
  EXPECT_NEAR(m.director->sec, 37, 0.05);
}

TEST(MyNPCWaveManager, FailureOnTimeCreditsOnlyTheKills) {
  MissionWorld m(Options{.atStart = 0, .quota = {5}, .min = 0, .sec = 0.02f});
  m.w.prefs().SetInt("Cash", 100);
  // Three left of five means two kills, worth 400. At time zero there are no seconds left to pay
  // for.
  m.director->totalEnemies_To_Be_Killed = 3;  // two killed
  m.director->TimeCounterStart();
  m.w.StepFrames(3);
  ASSERT_EQ(m.stat->FailDueTo, "time");
  EXPECT_EQ(m.cash(), 100 + 2 * 200);
}

// The limit is exclusive: at exactly 1.0 minute no companion returns, while at 1.5 one does. The
// clock is never started here, so min keeps the value set by the test.
TEST(MyNPCWaveManager, CompanionComesBackOnlyWithMoreThanAMinuteLeft) {
  struct Case { float min; std::size_t companions; };
  for (Case c : {Case{1.0f, 0}, Case{1.5f, 1}, Case{5.0f, 1}}) {
    MissionWorld m(Options{.atStart = 0});
    m.director->min = c.min;
    ASSERT_EQ(m.registry->allies.size(), 1u);
    fpskit::Npc& mate = *m.registry->allies[0];
    MissionWorld::kill(mate);
    EXPECT_TRUE(m.stat->crossImage->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(m.director->companionHealthBar->fillAmount(), 0);
    // The companion dies through the same damage path as an enemy, so this checks that its death
    // leaves the enemy quota alone.
    EXPECT_EQ(m.director->totalEnemies_To_Be_Killed, 5);  // a companion is no enemy kill
    // The cross stays for three seconds. 2.9 s is just short of that; the last 0.1 s and two
    // frames let the change finish and a new companion reach the registry.
    m.w.StepSeconds(2.9);
    EXPECT_TRUE(m.stat->crossImage->gameObject().activeSelf());
    m.w.StepSeconds(0.1);
    m.w.StepFrames(2);
    EXPECT_EQ(m.registry->allies.size(), c.companions) << c.min;
    EXPECT_FALSE(m.stat->crossImage->gameObject().activeSelf());
  }
}

TEST(MyNPCWaveManager, CompanionHealthBarShowsHalfTheHitPointsBeforeTheHitAndEmptiesLow) {
  struct Case { float hitPoints; float fill; };
  // The bar fills by hit points / 200: 100 gives 0.5, 60 gives 0.3 and 37 gives 0.185. At 36 it is
  // empty instead of 0.18, so the cut-off lies between 36 and 37.
  for (Case c : {Case{100, 0.5f}, Case{60, 0.3f}, Case{37, 0.185f}, Case{36, 0.0f}}) {
    MissionWorld m(Options{.atStart = 0});
    fpskit::Npc& mate = *m.registry->allies[0];
    mate.hitPoints = c.hitPoints;
    fpskit::DamageInfo hit;
    // A hit of 1 tells the value before the hit from the one after it: 99 / 200 would be 0.495,
    // far outside the tolerance.
    hit.amount = 1;
    mate.ApplyDamage(hit);
    EXPECT_NEAR(m.director->companionHealthBar->fillAmount(), c.fill, 1e-5) << c.hitPoints;
  }
}

TEST(MyNPCWaveManager, RespawnPatrolsFromTheFactionsPointsAndCyclesItsGroups) {
  // Faction 1 creates typesOfNPC[0]; the groups follow the counter 0 -> 1 -> 2 -> 1: child 1,
  // child 1, child 2, child 1, child 2.
  MissionWorld m(Options{.atStart = 0, .spawnPoints = 11});
  // The two tables are tied together: counterAfter[i] is the counter that picks groups[i + 1], so
  // a change to one needs a change to the other.
  const int groups[] = {1, 1, 2, 1, 2};
  const int counterAfter[] = {1, 2, 1, 2, 1};
  for (int i = 0; i < 5; ++i) {
    m.director->respawnEnemies(1);
    // The NPC is listed only after it has started, so the step must come before back() is read as
    // the newest one.
    m.w.Step();
    ASSERT_EQ(m.registry->enemies.size(), std::size_t(i + 1)) << i;
    fpskit::Npc& npc = *m.registry->enemies.back();
    EXPECT_TRUE(npc.walkOnPatrol) << i;
    EXPECT_FALSE(npc.huntPlayer) << i;
    EXPECT_FALSE(npc.standWatch) << i;
    EXPECT_EQ(npc.patrolGroup.get(),
              m.patrolParent->GetChild(groups[i])->gameObject().GetComponent<fpskit::WaypointGroup>()) << i;
    EXPECT_EQ(m.director->tempCounter, counterAfter[i]) << i;
  }
  // Faction 2 needs a second enemy template; this scene has one, so nothing is created.
  m.director->respawnEnemies(2);
  m.w.Step();
  EXPECT_EQ(m.registry->enemies.size(), 5u);
}

TEST(MyNPCWaveManager, DeathDuringTheFlagTimeFailsOnceAndPaysTheResultOnce) {
  // A quota of one, so a single kill brings the result and starts the flag time.
  MissionWorld m(Options{.atStart = 1, .quota = {1}});
  m.w.prefs().SetInt("0Complete_Level", 1);
  m.w.Step();
  const int before = m.cash();
  MissionWorld::kill(*m.liveEnemies().front());
  const int paid = m.cash() - before;
  EXPECT_EQ(paid, 200 + int(m.director->min * 60 + float(m.director->secd)));
  // Three seconds fall inside the flag time, and the five further seconds below carry the test
  // past its end. The completion that was pending must then do nothing.
  m.w.StepSeconds(3);
  m.player->ApplyDamage(1000);  // inside the flag time
  EXPECT_EQ(m.stat->FailDueTo, "health");
  EXPECT_EQ(m.cash() - before, paid);  // the failure does not pay the kills again
  m.w.StepSeconds(5);               // the flag time runs out after the failure
  EXPECT_TRUE(m.stat->FailPanel->activeSelf());
  EXPECT_FALSE(m.stat->CompletePanel->activeSelf());
  EXPECT_EQ(m.cash() - before, paid);  // no level reward
  EXPECT_EQ(m.w.prefs().GetInt("0Level_Num", 0), 0);
}

TEST(MyNPCWaveManager, OutOfRangeLevelAndTeamMemberAreClampedWithAWarning) {
  // Each level has the quota 7, so the quota alone cannot show which level was chosen; the level
  // number and the reward text do.
  MissionWorld m(Options{.atStart = 0, .quota = std::vector<int>(20, 7), .teamMembers = 2},
                 [](engine::World& w) {
                   w.prefs().SetInt("0Level_Num", 20);  // stored after winning the last level
                   w.prefs().SetInt("TeamMember", 5);
                 });
  EXPECT_EQ(m.director->current_Level_Number, 19);
  EXPECT_EQ(m.director->totalEnemies_To_Be_Killed, 7);
  EXPECT_EQ(m.director->currentTeamMemmber, 1);
  EXPECT_EQ(m.director->companionImage->sprite.name, "Mate1");
  EXPECT_TRUE(m.w.log().contains("MyNPCWaveManager: level 20 is outside 0..19; using 19"));
  EXPECT_TRUE(m.w.log().contains("MyNPCWaveManager: team member 5 is outside 0..1; using 1"));
  EXPECT_EQ(m.stat->RewardText->text, "2000");  // the last level's reward
}

// A balance near the limit: the mission's result, the double reward, more coins, a head shot and
// the level reward all stop at the 32-bit limit instead of wrapping it negative.
TEST(MyNPCWaveManager, PayoutsToABalanceNearTheLimitStopAtIt) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  struct Case {
    const char* name;
    void (*pay)(MissionWorld&);
  } cases[] = {
      {"mission result", [](MissionWorld& m) {
         m.director->totalEnemies_Spawned = 5;
         m.director->totalEnemies_To_Be_Killed = 0;
         m.director->Check_If_All_Enemies_Dead();
       }},
      {"failure result", [](MissionWorld& m) { m.director->GameFailrComplete(); }},
      {"double reward", [](MissionWorld& m) { m.director->totalcash = 1150; m.director->DoubleCash(); }},
      {"more coins", [](MissionWorld& m) { m.director->totalcash = 1150; m.director->AddMoreCoins(30); }},
      {"level reward", [](MissionWorld& m) { m.stat->CompleteFun(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MissionWorld m(Options{.atStart = 0, .quota = {5}});
    m.w.prefs().SetInt("Cash", kMax - 100);
    c.pay(m);
    EXPECT_EQ(m.cash(), kMax);
  }
}

// The endless counter counts the kills up from 0: the result pays those kills, not the quota
// minus them.
TEST(MyNPCWaveManager, EndlessResultPaysTheKillsMadeAndTheTimeLeft) {
  // The callback runs after the constructor has stored "No", so this value is the one the scene
  // starts with. The huge quota makes a result worked out from quota minus kills impossible to
  // overlook.
  MissionWorld m(Options{.atStart = 0, .quota = {100000}}, [](engine::World& w) {
    w.prefs().SetString("InfiniteMode", "Yes");
  });
  m.w.prefs().SetInt("Cash", 0);
  // 1:05 left is 65 seconds, so three kills give 600 + 65 = 665.
  m.director->min = 1;
  m.director->sec = 5;
  m.counter->RemainingEnemies = 3;  // three kills
  m.director->GameFailrComplete();
  EXPECT_EQ(m.director->totalEnemykilled->text, "3");
  EXPECT_EQ(m.director->Coinenemykilled->text, "600");
  EXPECT_EQ(m.cash(), 3 * 200 + 65);
}

// A stored level past the last one (an environment finished) plays the last level: the play,
// completion and failure events name that level, never the stored one.
TEST(MyNPCWaveManager, EventsNameTheLevelPlayedWhenTheStoredOneIsPastTheLast) {
  // 20 is the first index past the list. With the largest int, adding one for the event's number
  // would overflow if the level were not clamped first.
  for (int stored : {20, 25, std::numeric_limits<int32_t>::max()}) {
    for (bool win : {true, false}) {
      SCOPED_TRACE(std::to_string(stored) + (win ? " win" : " loss"));
      std::shared_ptr<sdk::RecordingAnalytics> events;
      MissionWorld m(Options{.atStart = 0, .quota = std::vector<int>(20, 5)}, [&](engine::World& w) {
        events = test_rig::addAnalytics(w);
        w.Step();
        test_rig::enableAnalytics();
        w.prefs().SetInt("SelectedEnvironment", 1);
        w.prefs().SetInt("1Level_Num", stored);
        w.prefs().SetInt("1Complete_Level", 20);
        w.prefs().SetString("InfiniteMode", "No");
      });
      if (win) m.stat->CompleteFun(); else m.stat->FailFun("time");
      // Long enough for a late or repeated event to show up before the list is read.
      m.w.StepSeconds(5);
      std::vector<std::string> levelEvents;
      // rfind with position 0 matches only at the start of the text, so this is a prefix test that
      // drops other events.
      for (const auto& e : events->events())
        if (e.rfind("Episode-", 0) == 0) levelEvents.push_back(e);
      // The whole list is compared, so a second play event, a wrong order or an extra outcome
      // would also fail. Index 19 is named level 20, and environment 1 is episode 2.
      const std::vector<std::string> want{"Episode-2-level-20-play",
                                          win ? "Episode-2-level-20-complete" : "Episode-2-level-20-failed-time"};
      EXPECT_EQ(levelEvents, want);
    }
  }
}

// The whole object goes, not just the component, and the instance still points to the first
// director.
TEST(MyNPCWaveManager, ASecondDirectorDestroysItsOwnObject) {
  MissionWorld m(Options{.atStart = 0});
  auto& extra = m.w.CreateGameObject("Extra");
  extra.AddComponent<MyNPCWaveManager>();
  m.w.Step();
  EXPECT_EQ(m.w.Find("Extra"), nullptr);
  EXPECT_EQ(MyNPCWaveManager::instance.get().get(), m.director.get());
}

}  // namespace
}  // namespace game
