// A level of the level-list mission: the enemy count (enemies only), what completes each kind of
// level, the countdown and its text.
#include "mission/LevelController.h"

#include <gtest/gtest.h>

#include "kit/fpskit/WaveSpawner.h"

#include "mission/LevelListWorld.h"
#include "platform/engine/Time.h"
#include "roles/LevelOutcomeRole.h"
#include "roles/Partner.h"

namespace game {
namespace {

using test_levels::LevelListWorld;
using test_levels::LevelSpec;
using Levels = std::vector<LevelSpec>;

// Compares each whole line for equality, so the text given must match in spacing too, such as the
// two spaces in "Total Enemies :  1".
bool logged(engine::World& w, const std::string& text) {
  for (auto& l : w.log().lines())
    if (l.text == text) return true;
  return false;
}

TEST(LevelController, EachEnemyDeathCountsDownAndTheLastCompletesASimpleLevel) {
  LevelListWorld m(Levels{{.enemies = 2, .reward = 100}});
  m.pressOk();
  // One of two enemies falls, so the count goes from 2 to 1 and the level must stay open. The same
  // number has to reach the field, the interface text and the log.
  m.kill(0, 0);
  EXPECT_EQ(m.level(0).totalNumOfEnemies, 1);
  EXPECT_EQ(m.ui->enemyCountTxt->text, "1");
  EXPECT_TRUE(logged(m.w, "Total Enemies :  1"));
  EXPECT_FALSE(m.level(0).isLevelCompleted);
  m.kill(0, 1);
  EXPECT_TRUE(logged(m.w, "Level Complete"));
  EXPECT_TRUE(m.level(0).isLevelCompleted);
  EXPECT_EQ(m.gc->enemyKilled, 2);
  // No store function is given, so the balance is read as 0 before any payment. 100 is the reward
  // from the spec, and the other 70 is paid on top of it.
  EXPECT_EQ(m.cash(), 100 + 20 + 50);
}

TEST(LevelController, DeathsOfThePlayersSideAreNotCounted) {
  LevelListWorld m(Levels{{.enemies = 1}});
  m.pressOk();
  // The faction is changed after the level has counted this NPC, so the count stays at 1 after the
  // kill. The side is therefore judged at the time of death, not taken from membership in the
  // level's enemy list.
  m.level(0).enemies[0]->GetComponent<fpskit::Npc>()->factionNum = 1;  // a companion
  m.kill(0, 0);
  EXPECT_EQ(m.level(0).totalNumOfEnemies, 1);
  EXPECT_EQ(m.gc->enemyKilled, 0);
  EXPECT_FALSE(m.level(0).isLevelCompleted);
}

TEST(LevelController, ADestinationLevelShowsItsDestinationAndCompletesWhenThePlayerArrives) {
  LevelListWorld m(Levels{{.type = LevelType::DestinationMode, .enemies = 1}});
  m.pressOk();
  EXPECT_TRUE(m.ui->EnemyCountObj->activeSelf());
  // The last kill does not win this kind of level. It switches on the destination, which the
  // fixture built inactive, and leaves the level open until the arrival is reported.
  m.kill(0, 0);
  EXPECT_TRUE(m.level(0).DestinationPoint->activeSelf());
  EXPECT_FALSE(m.level(0).isLevelCompleted);
  Partner<LevelOutcome>::get()->SetLevelComplete();  // the player's controller at the destination
  EXPECT_TRUE(m.level(0).isLevelCompleted);
}

TEST(LevelController, AWaveLevelHidesTheCountAndIsNotCompletedByKills) {
  LevelListWorld m(Levels{{.type = LevelType::WaveMode, .enemies = 1}});
  // The fixture builds this panel active, so finding it off before OK is pressed shows that
  // setting up the level hid it.
  EXPECT_FALSE(m.ui->EnemyCountObj->activeSelf());
  m.pressOk();
  EXPECT_TRUE(m.level(0).WaveManagerObj->activeSelf());
  // The level's one listed enemy is dead, yet WavesOver has not been called. Neither the win of a
  // simple level nor the destination of a destination level may follow.
  m.kill(0, 0);
  EXPECT_FALSE(m.level(0).isLevelCompleted);
  EXPECT_FALSE(m.level(0).DestinationPoint->activeSelf());
}

// A wave level is won when every enemy it has (its own and all its waves bring) has been spawned
// and killed: the waves ending while one of its own still stands is no win, in either order.
TEST(LevelController, AWaveLevelCompletesWhenItsWavesAndItsOwnEnemiesAreAllDead) {
  for (bool ownFirst : {false, true}) {
    SCOPED_TRACE(ownFirst ? "own enemy killed first" : "waves cleared first");
    LevelListWorld m(Levels{{.type = LevelType::WaveMode, .enemies = 1}});
    LevelController& lc = m.level(0);
    // The raiders neither hunt nor hurt, so the player cannot die while the frames below are
    // stepped.
    auto& raider = m.w.CreateTemplate("Raider").AddComponent<fpskit::Npc>();
    raider.huntPlayer = false;
    raider.attackDamage = 0;
    auto& point = m.w.CreateGameObject("WavePoint", &lc.WaveManagerObj->transform());
    // The wave object is still inactive here, so the spawner gets its template, point and sizes
    // before pressOk switches the object on.
    auto& spawner = lc.WaveManagerObj->AddComponent<fpskit::WaveSpawner>();
    spawner.npcTemplates = {&raider.gameObject()};
    spawner.spawnPoints = {&point.transform()};
    spawner.waves = 2;
    spawner.waveSize = 2;
    // The fixture adds no spawner and makes no such link, so the test connects the end of the
    // waves to the level itself.
    spawner.onWavesOver.AddListener([&lc] { lc.WavesOver(); });
    // One enemy of its own plus 2 waves of 2 raiders gives 1 + 2 * 2 = 5.
    EXPECT_EQ(lc.levelCount(), 5);
    m.pressOk();
    if (ownFirst) m.kill(0, 0);
    for (int wave = 0; wave < 2; ++wave) {
      // Gives the spawner frames to bring out the next wave before the loop below looks for living
      // NPCs.
      m.w.StepFrames(3);
      for (auto* npc : m.w.FindObjectsOfType<fpskit::Npc>())
        if (&npc->gameObject() != lc.enemies[0].get() && !npc->dead) {
          // Skipping the level's own enemy above keeps it standing in the waves-first run, where
          // its death has to come last.
          fpskit::DamageInfo d;
          d.amount = 10000;
          npc->ApplyDamage(d);
        }
    }
    m.w.StepFrames(3);
    EXPECT_TRUE(spawner.wavesOver);
    // With the waves over, the level is won just when its own enemy died earlier. In the other run
    // it must wait for the kill on the next line.
    EXPECT_EQ(lc.isLevelCompleted, ownFirst);
    if (!ownFirst) m.kill(0, 0);
    EXPECT_TRUE(lc.isLevelCompleted);
  }
}

TEST(LevelController, TimeTextIsMinutesAndSecondsToTheNearestSecond) {
  struct Case { float t; const char* text; };
  // Rounding comes before the split into minutes: 59.7 becomes 60 and reads 01:00, not 00:60,
  // while 59.4 becomes 59. A negative time reads as zero.
  for (Case c : {Case{125.0f, "02:05"}, Case{59.4f, "00:59"}, Case{59.7f, "01:00"}, Case{600.0f, "10:00"},
                 Case{0.4f, "00:00"}, Case{-3, "00:00"}})
    EXPECT_EQ(LevelController::timeText(c.t), c.text) << c.t;
}

TEST(LevelController, CountdownFailsTheLevelOnceAtHalfASecondAndThenStops) {
  // The third argument brings up sound and ads, which the last two checks of this test read.
  LevelListWorld m(Levels{{.time = 1.0f}}, {}, true);
  m.pressOk();
  LevelController& lc = m.level(0);
  // 25 steps of 0.02 s bring 1.0 down to 0.5.
  for (int i = 0; i < 25; ++i) lc.UpdateTimeForThisLevel();
  EXPECT_NEAR(lc.timeForTHisLevel, 0.5f, 1e-4);
  EXPECT_FALSE(lc.isLevelFailed);
  EXPECT_FALSE(m.ui->LevelFailedPanel->activeSelf());
  // The next step takes the time to about 0.48, below the limit, and the remaining calls come
  // after the failure. The single ad and single "Failed" sound below show that they do not fail
  // the level again.
  for (int i = 0; i < 50; ++i) lc.UpdateTimeForThisLevel();
  EXPECT_TRUE(lc.isLevelFailed);
  EXPECT_TRUE(m.ui->LevelFailedPanel->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 0);
  // The time scale is 0 by now, so the wait for the ad has to be stepped in real time.
  m.w.StepRealtime(0.5);
  EXPECT_EQ(m.ads.network->interstitialsShown(), std::vector<std::string>{"GamePlayFail"});
  EXPECT_EQ(test_rig::effectsPlayed(m.w), (std::vector<std::string>{"Btnclick", "Failed"}));
}

TEST(LevelController, CountdownStopsAtCompletion) {
  LevelListWorld m(Levels{{.time = 30.0f}});
  m.pressOk();
  // One step runs first, so the value kept is that of a moving countdown. The exact comparison at
  // the end then allows not even one more step of 0.02.
  m.level(0).UpdateTimeForThisLevel();
  const float left = m.level(0).timeForTHisLevel;
  m.gc->SetLevelComplete();
  for (int i = 0; i < 10; ++i) m.level(0).UpdateTimeForThisLevel();
  EXPECT_EQ(m.level(0).timeForTHisLevel, left);
}

}  // namespace
}  // namespace game
