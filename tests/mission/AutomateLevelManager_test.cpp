// The simpler spawner: grenades and player placement at start, the level's enemies made one per
// pause after the start delay, each hunting with the level's damage.
#include "mission/AutomateLevelManager.h"

#include <gtest/gtest.h>

#include "platform/engine/Prefs.h"
#include "platform/engine/World.h"
#include "kit/fpskit/EnemyRegistry.h"
#include "kit/fpskit/LookControl.h"
#include "kit/fpskit/Npc.h"
#include "kit/fpskit/Weapon.h"

namespace game {
namespace {

// A small level with one enemy template and three points each for the player and the enemies. The
// stored level and the editor's level are separate arguments so that a test can tell which of them
// the manager used.
struct Spawner {
  engine::World w;
  engine::Ref<AutomateLevelManager> m;
  engine::Ref<engine::GameObject> player;
  // Level index `stored` in environment 0, the editor's levelNumber `editorLevel`.
  Spawner(int stored, int editorLevel, std::vector<int> perLevel, const char* mode = "No") {
    // Set before the manager exists, because it takes its grenade count from here at the start.
    w.prefs().SetInt("TotalGernades", 4);
    engine::World::BuildScope scope(w);
    w.CreateGameObject("Registry").AddComponent<fpskit::EnemyRegistry>();
    auto& pgo = w.CreateGameObject("Player");
    player = &pgo;
    auto& look = pgo.AddComponent<fpskit::LookControl>();
    auto& g = w.CreateGameObject("Grenade", &pgo.transform()).AddComponent<fpskit::Weapon>();
    auto& tpl = w.CreateTemplate("Enemy");
    auto& npc = tpl.AddComponent<fpskit::Npc>();
    // Both flags are the opposite of what a spawned enemy should have, so the checks on the copies
    // show that the manager set them.
    npc.huntPlayer = false;
    npc.walkOnPatrol = true;
    auto& a = w.CreateGameObject("AutomateLevelManager").AddComponent<AutomateLevelManager>();
    a.request.mode = mode;
    a.request.level = stored;
    a.fps_Player = &pgo.transform();
    a.lookControl = &look;
    a.grenadeWeapon = &g;
    a.types_OF_NPC = {&tpl};
    for (int i = 0; i < 3; ++i) {
      auto& p = w.CreateGameObject("PlayerPoint" + std::to_string(i));
      p.transform().localPosition = {float(i), 0, -10};
      // The points face 0, 30 and 60 degrees, so the yaw tells which one was used.
      p.transform().localRotation = engine::Quaternion::Euler(0, 30.0f * float(i), 0);
      a.player_Spawn_Points.emplace_back(&p.transform());
      auto& n = w.CreateGameObject("NpcPoint" + std::to_string(i));
      n.transform().localPosition = {float(i) * 3, 0, 20};
      a.npc_Spawn_Points.emplace_back(&n.transform());
    }
    a.total_Enemies_Per_Level = perLevel;
    a.damageToPlayer = {5, 7, 9};
    a.levelNumber = editorLevel;
    a.time_Before_Start_Spawning = 2;
    a.time_BTW_NPC_Spawns = 1;
    m = &a;
  }
  // The template is not counted: the tests expect 0 before the first spawn.
  int made() { return int(w.FindObjectsOfType<fpskit::Npc>().size()); }
};

TEST(AutomateLevelManager, MakesTheLevelsEnemiesOnePerPauseAfterTheStartDelay) {
  Spawner s(1, 1, {2, 3, 4});
  s.w.Step();
  EXPECT_EQ(s.m->totalGernades, 4);
  EXPECT_EQ(s.m->grenadeWeapon->ammo, 4);
  // With the frame above this stays just under the 2 second delay. The next 0.2 s passes it for
  // the first enemy, and one more second brings the second.
  s.w.StepSeconds(1.9);
  EXPECT_EQ(s.made(), 0);
  s.w.StepSeconds(0.2);
  EXPECT_EQ(s.made(), 1);
  s.w.StepSeconds(1.0);
  EXPECT_EQ(s.made(), 2);
  // Time enough for several more, yet the count stops at 3, the entry for level index 1. The
  // damage of 7 comes from the same index.
  s.w.StepSeconds(5);
  EXPECT_EQ(s.made(), 3);
  for (auto* npc : s.w.FindObjectsOfType<fpskit::Npc>()) {
    EXPECT_TRUE(npc->huntPlayer);
    EXPECT_FALSE(npc->walkOnPatrol);
    EXPECT_EQ(npc->attackDamage, 7);
  }
}

TEST(AutomateLevelManager, RemainingEnemiesComeFromTheEditorsLevelAndSpawningFromTheStoredOne) {
  // The two levels disagree on purpose. The remaining count is entry 2, which is 5, but one enemy
  // is made from entry 0, and levelNumber ends up as the stored 0.
  Spawner s(0, 2, {1, 3, 5});
  s.w.StepSeconds(10);
  EXPECT_EQ(s.m->remainingEnemies, 5);
  EXPECT_EQ(s.m->levelNumber, 0);
  EXPECT_EQ(s.made(), 1);
}

TEST(AutomateLevelManager, ALevelOfNoEnemiesWaitsAndMakesNone) {
  Spawner s(0, 0, {0, 3});
  // Well past the 2 second delay, so a spawn made before looking at the count would show.
  s.w.StepSeconds(5);
  EXPECT_EQ(s.made(), 0);
}

TEST(AutomateLevelManager, AStoredLevelPastTheListIsClampedToItsLastEntry) {
  // Index 9 in a list of two becomes 1, whose entry asks for 2 enemies.
  Spawner s(9, 0, {1, 2});
  s.w.StepSeconds(10);
  EXPECT_EQ(s.m->levelNumber, 1);
  EXPECT_EQ(s.made(), 2);
}

TEST(AutomateLevelManager, ThePlayerStandsOnADrawnPointAndLooksTheWayTheLevelsPointFaces) {
  Spawner s(2, 0, {1, 1, 1});
  s.w.Step();
  engine::Vector3 p = s.player->transform().localPosition;
  EXPECT_EQ(p.z, -10);
  // The position may be any of the three points, so the test accepts each x. The yaw is fixed by
  // the level: index 2 faces 60 degrees, wherever the player stands.
  EXPECT_TRUE(p.x == 0 || p.x == 1 || p.x == 2);
  EXPECT_NEAR(s.m->lookControl->baseYaw, 60, 0.5);
}

}  // namespace
}  // namespace game
