/*
 * Sets off an explosive barrel beside a row of NPCs and checks that damage falls off linearly to
 * nothing at the radius. NPCs and barrel share y and z, so each NPC's x is its distance from the
 * blast.
 */
#include "kit/fpskit/Explosive.h"

#include <gtest/gtest.h>

#include "platform/engine/World.h"
#include "kit/fpskit/Npc.h"
#include "kit/fpskit/TestArena.h"

namespace fpskit {
namespace {

TEST(Explosive, DamagesWithinItsRadiusOnlyFallingOffWithDistance) {
  engine::World w;
  TestArena::Options o;
  o.enemies = 0;
  o.innerWalls = false;
  TestArena a = TestArena::build(w, o);
  std::vector<Npc*> npcs;
  {
    engine::World::BuildScope scope(w);
    for (float x : {1.0f, 3.0f, 5.5f, 6.5f, 9.0f})
      npcs.push_back(w.Instantiate(*a.enemyTemplate, {x, 0, 5}, {}).GetComponent<Npc>());
    for (Npc* n : npcs) n->huntPlayer = false;  // they stay where they are
  }
  w.Step();
  auto& barrel = w.CreateGameObject("Barrel").AddComponent<Explosive>();
  barrel.transform().SetPosition({0, 0, 5});
  barrel.radius = 6;
  barrel.damage = 300;
  barrel.hitPoints = 10;
  w.Step();
  // Four of ten hit points leave 6, so the next hit of 6 lands exactly on zero, which must be
  // enough to detonate.
  barrel.ApplyDamage(4);
  EXPECT_FALSE(barrel.detonated);
  barrel.ApplyDamage(6);
  EXPECT_TRUE(barrel.detonated);
  // 300 * (1 - d / 6): 1 -> 250 (dead), 3 -> 150 (dead), 5.5 -> 25, 6.5 and 9 untouched.
  EXPECT_TRUE(npcs[0]->dead);
  EXPECT_TRUE(npcs[1]->dead);
  EXPECT_FALSE(npcs[2]->dead);
  // 300 * (1 - 5.5 / 6) is 25, taken from 100.
  EXPECT_NEAR(npcs[2]->hitPoints, 75, 0.5f);
  EXPECT_EQ(npcs[3]->hitPoints, 100);
  EXPECT_EQ(npcs[4]->hitPoints, 100);
  barrel.ApplyDamage(50);  // detonates once
  EXPECT_NEAR(npcs[2]->hitPoints, 75, 0.5f);
}

}  // namespace
}  // namespace fpskit
