// The kit's wave system: waves of a size, the pause between them, and the end signal once.
#include "kit/fpskit/WaveSpawner.h"

#include <gtest/gtest.h>

#include "platform/engine/World.h"
#include "kit/fpskit/Npc.h"
#include "kit/fpskit/TestArena.h"

namespace fpskit {
namespace {

// An arena with no enemies of its own and a spawner left inactive, so each test decides when the
// waves start. The listener captures this, so a scene must stay where it was constructed.
struct WaveScene {
  engine::World w;
  TestArena a;
  engine::Ref<WaveSpawner> spawner;
  int over = 0;
  WaveScene(int waves, int size, float interval) {
    TestArena::Options o;
    o.enemies = 0;
    o.enemyDamage = 0;
    a = TestArena::build(w, o);
    auto& go = w.CreateGameObject("WaveManager");
    // Inactive before the component is added, so it can't start spawning while its templates,
    // points and counts are still unset.
    go.SetActive(false);
    auto& s = go.AddComponent<WaveSpawner>();
    s.npcTemplates = {a.enemyTemplate};
    for (int i = 0; i < 3; ++i) {
      auto& p = w.CreateGameObject("Point" + std::to_string(i), &go.transform());
      p.transform().SetPosition({float(i) * 3 - 3, 0, 10});
      s.spawnPoints.emplace_back(&p.transform());
    }
    s.waves = waves;
    s.waveSize = size;
    s.waveInterval = interval;
    s.onWavesOver.AddListener([this] { ++over; });
    spawner = &s;
    w.Step();
  }
  void killWave() {
    // Walking a copy keeps the loop's iterators valid while ApplyDamage shrinks the original.
    auto listed = a.registry->enemies;  // a death leaves the registry's list
    for (auto& e : listed) {
      if (!e || e->dead) continue;
      DamageInfo d;
      d.amount = 100000;
      e->ApplyDamage(d);
    }
  }
};

TEST(WaveSpawner, StartsOnlyWhenActivated) {
  WaveScene s(2, 3, 1);
  s.w.StepSeconds(1);
  EXPECT_EQ(s.spawner->spawned, 0);
  s.spawner->gameObject().SetActive(true);
  s.w.StepFrames(2);
  EXPECT_EQ(s.spawner->spawned, 3);
  EXPECT_EQ(s.spawner->aliveInWave(), 3);
  EXPECT_EQ(s.a.registry->liveEnemyCount(), 3);
}

TEST(WaveSpawner, NextWaveComesAnIntervalAfterTheLastIsClearedAndTheEndSignalsOnce) {
  WaveScene s(2, 2, 1.5f);
  s.spawner->gameObject().SetActive(true);
  s.w.StepFrames(2);
  s.killWave();
  // 1.4 s after the kill is short of the 1.5 s interval, and 0.2 s more passes it, so the running
  // total goes from 2 to 4 only then.
  s.w.StepSeconds(1.4);
  EXPECT_EQ(s.spawner->spawned, 2);
  s.w.StepSeconds(0.2);
  EXPECT_EQ(s.spawner->spawned, 4);
  EXPECT_EQ(s.spawner->currentWave, 2);
  EXPECT_EQ(s.over, 0);
  s.killWave();
  s.w.StepFrames(2);
  EXPECT_EQ(s.over, 1);
  EXPECT_TRUE(s.spawner->wavesOver);
  // Twice the interval with both waves used up: a repeated signal or a third wave would show here.
  s.w.StepSeconds(3);
  EXPECT_EQ(s.over, 1);
  EXPECT_EQ(s.spawner->spawned, 4);
}

TEST(WaveSpawner, WavesHuntThePlayer) {
  WaveScene s(1, 2, 0);
  s.spawner->gameObject().SetActive(true);
  s.w.StepFrames(2);
  for (auto& e : s.a.registry->enemies) {
    EXPECT_TRUE(e->huntPlayer);
    EXPECT_FALSE(e->walkOnPatrol);
  }
}

}  // namespace
}  // namespace fpskit
