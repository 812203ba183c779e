#include "kit/fpskit/Bot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/engine/World.h"
#include "kit/fpskit/EnemyRegistry.h"
#include "kit/fpskit/HealthPickup.h"
#include "kit/fpskit/LookControl.h"
#include "kit/fpskit/TestArena.h"
#include "kit/fpskit/WeaponPickup.h"
#include "kit/fpskit/Weapons.h"

namespace fpskit {
namespace {

struct Outcome {
  int killed = 0;
  bool playerDead = false;
  float playerHp = 0;
  int roundsFired = 0;
  int reloadsSeen = 0;
  uint64_t hash = 1469598103934665603ull;  // FNV-1a over the sampled state
  double seconds = 0;
};

void mix(uint64_t& h, float f) {
  uint32_t b;
  std::memcpy(&b, &f, 4);
  for (int i = 0; i < 4; ++i) {
    h ^= (b >> (8 * i)) & 0xFF;
    h *= 1099511628211ull;
  }
}

// Five hunters with the NPC defaults against the bot holding the submachine gun (weapon 1: six
// body hits a kill, so it has to reload mid-fight).
Outcome play(uint64_t seed) {
  engine::World w;
  w.random().Seed(seed);
  TestArena::Options o;
  o.enemies = 5;
  o.startWeapon = 1;
  TestArena a = TestArena::build(w, o);
  a.player->gameObject().AddComponent<Bot>();
  Outcome out;
  bool wasReloading = false;
  for (int frame = 0; frame < 60 * 60; ++frame) {
    w.Step();
    Weapon* gun = a.weapons->current();
    if (gun->reloading && !wasReloading) ++out.reloadsSeen;
    wasReloading = gun->reloading;
    if (frame % 30 == 0) {
      mix(out.hash, a.player->transform().position().x);
      mix(out.hash, a.player->transform().position().z);
      mix(out.hash, a.player->hitPoints);
      for (auto& e : a.registry->enemies) {
        mix(out.hash, e->transform().position().x);
        mix(out.hash, e->hitPoints);
      }
    }
    if (a.registry->enemies.empty() || a.player->dead) break;
  }
  for (auto& e : a.enemies) out.killed += !e || e->dead;
  out.playerDead = a.player->dead;
  out.playerHp = a.player->hitPoints;
  out.roundsFired = a.weapons->current()->shotsFired;
  out.seconds = w.time().time;
  return out;
}

TEST(Bot, KillsFiveHuntingEnemiesThatShootBackTheSameWayEveryRun) {
  Outcome first = play(42);
  EXPECT_EQ(first.killed, 5);
  EXPECT_FALSE(first.playerDead);
  EXPECT_LT(first.playerHp, 100) << "the enemies shot back";
  EXPECT_GT(first.roundsFired, 30) << "more than one clip";
  EXPECT_GE(first.reloadsSeen, 1);
  Outcome again = play(42);
  EXPECT_EQ(again.hash, first.hash);
  EXPECT_EQ(again.seconds, first.seconds);
  EXPECT_EQ(again.playerHp, first.playerHp);
}

// One enemy standing watch with its back to the player, either in the open or behind a wall.
struct Duel {
  engine::World w;
  TestArena a;
  Bot* bot = nullptr;
  Npc* npc = nullptr;
  explicit Duel(bool wallBetween) {
    TestArena::Options o;
    o.enemies = 0;
    o.innerWalls = false;
    a = TestArena::build(w, o);
    {
      engine::World::BuildScope scope(w);
      if (wallBetween) TestArena::box(w, "Wall", {0, 1.5f, -9}, {8, 3, 1});
      npc = &a.spawnEnemy(w, {0, 0, -3});
      npc->transform().SetRotation(engine::Quaternion::Euler(0, 0, 0));  // facing away
      npc->huntPlayer = false;
      npc->standWatch = true;
    }
    bot = &a.player->gameObject().AddComponent<Bot>();
  }
};

TEST(Bot, FightsOnlyWhatItCanSee) {
  for (bool wall : {false, true}) {
    Duel d(wall);
    d.w.StepSeconds(3);
    EXPECT_EQ(d.npc->dead, !wall) << "wall " << wall;
    EXPECT_EQ(d.bot->shotsRequested > 0, !wall) << "wall " << wall;
    if (wall) {
      EXPECT_FALSE(d.bot->target) << "it knew of an enemy behind the wall";
    }
  }
}

TEST(Bot, WaitsOutItsReactionTimeBeforeTurning) {
  Duel d(false);
  d.bot->reactionTime = 0.5f;
  d.a.look->SetBaseRotation(0, 40);  // the enemy is 40 degrees off, inside the view cone
  d.w.StepSeconds(0.3);
  EXPECT_FLOAT_EQ(d.a.look->worldYaw(), 40) << "turned before reacting";
  d.w.StepSeconds(0.35);
  EXPECT_LT(d.a.look->worldYaw(), 40);
  EXPECT_GT(d.a.look->worldYaw(), 40 - 0.15f * d.bot->maxTurnRate - 1) << "faster than its turn rate";
}

// An automatic weapon's trigger is held; one with a long time between shots is tapped, so a
// weapon that wants a new press per shot (the launcher) fires again.
TEST(Bot, HoldsTheTriggerOfAnAutomaticWeaponAndTapsASlowOne) {
  for (float fireRate : {0.09f, 0.5f}) {
    SCOPED_TRACE(fireRate);
    Duel d(false);
    d.npc->hitPoints = 1e6f;
    d.a.weapons->current()->fireRate = fireRate;
    d.w.StepSeconds(0.6);  // reacted and on target
    int held = 0, heldTwiceInARow = 0;
    bool last = false;
    for (int i = 0; i < 30; ++i) {
      d.w.Step();
      const bool now = d.w.input().GetButton("Fire");
      held += now;
      heldTwiceInARow += now && last;
      last = now;
    }
    EXPECT_GE(held, 14);
    if (fireRate < d.bot->tapFireRate) {
      EXPECT_GT(heldTwiceInARow, 20);
    } else {
      EXPECT_EQ(heldTwiceInARow, 0);
    }
  }
}

// A weapon whose blast would reach the bot is not fired at a near enemy, nor past something in
// the line of fire near it: the bot turns the wheel to its other weapon and fights with that.
TEST(Bot, PutsTheBlastWeaponAwayForANearTargetOrABlockedLineOfFire) {
  struct Case {
    const char* what;
    float enemyZ;        // the player stands at z -15, looking along +z
    bool lowWallAhead;   // waist high, 2.5 units ahead: the eye sees over it, a missile would not pass
    bool blastFired;
  };
  const Case cases[] = {
      {"enemy 12 units off, line clear", -3, false, true},
      {"enemy 4 units off", -11, false, false},
      {"enemy 12 units off, a low wall ahead", -3, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::World w;
    TestArena::Options o;
    o.enemies = 0;
    o.innerWalls = false;
    TestArena a = TestArena::build(w, o);
    {
      engine::World::BuildScope scope(w);
      if (c.lowWallAhead) TestArena::box(w, "LowWall", {0, 0.55f, -12.5f}, {3, 1.1f, 0.4f});
      Npc& npc = a.spawnEnemy(w, {0, 0, c.enemyZ});
      npc.huntPlayer = false;
      npc.standWatch = true;
      npc.attackDamage = 0;
      npc.hitPoints = 1e6f;
    }
    Bot& bot = a.player->gameObject().AddComponent<Bot>();
    bot.blastWeapon = o.startWeapon;  // the stronger of the two carried
    bot.blastReach = 5;
    w.StepSeconds(3);
    ASSERT_TRUE(bot.targetVisible);
    EXPECT_EQ(a.weapons->weapon(o.startWeapon)->shotsFired > 0, c.blastFired);
    EXPECT_EQ(a.weapons->currentWeapon, c.blastFired ? o.startWeapon : 1);
    if (!c.blastFired) {
      EXPECT_GT(a.weapons->weapon(1)->shotsFired, 0) << "it fought on with the other weapon";
    }
  }
}

TEST(Bot, PressesTheMedicalKitButtonWhenLowAndReloadsAnEmptyClip) {
  Duel d(true);
  d.a.player->hitPoints = 20;
  Weapon* gun = d.a.weapons->current();
  gun->bulletsLeft = 0;
  d.w.Step();
  EXPECT_TRUE(d.w.input().GetButtonDown("MediKit"));
  EXPECT_TRUE(d.w.input().GetButtonDown("Reload"));
  d.w.Step();
  EXPECT_FALSE(d.w.input().GetButton("MediKit")) << "a press, not a hold";
  d.w.StepSeconds(1);
  EXPECT_EQ(d.bot->medikitPresses, 1) << "one press per cooldown";
  EXPECT_TRUE(gun->reloading || gun->bulletsLeft > 0);
}

// Enemies bunched together in sight get a grenade while the bot has one; a lone enemy, or a group
// too close for the blast to spare the bot, gets bullets only.
TEST(Bot, ThrowsAGrenadeAtAGroupInRangeAndKeepsItForGroups) {
  struct Case {
    const char* what;
    std::vector<engine::Vector3> enemies;
    int grenades;
    int thrown;
  };
  const Case cases[] = {
      {"a group at 14 units", {{-1, 0, -1}, {1, 0, -1}, {0, 0, 0}}, 1, 1},
      {"a group but no grenade", {{-1, 0, -1}, {1, 0, -1}, {0, 0, 0}}, 0, 0},
      {"one enemy", {{0, 0, -1}}, 1, 0},
      {"a group at 5 units", {{-1, 0, -10}, {1, 0, -10}}, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::World w;
    TestArena::Options o;
    o.enemies = 0;
    o.innerWalls = false;
    TestArena a = TestArena::build(w, o);
    std::vector<Npc*> npcs;
    {
      engine::World::BuildScope scope(w);
      for (engine::Vector3 p : c.enemies) {
        Npc& npc = a.spawnEnemy(w, p);
        npc.huntPlayer = false;
        npc.standWatch = true;
        npc.attackDamage = 0;
        npc.hitPoints = 100000;  // stands through the shooting: only the throw is looked at
        npcs.push_back(&npc);
      }
    }
    Weapon& grenade = *a.weapons->grenadeWeapon;
    grenade.ammo = c.grenades;
    Bot& bot = a.player->gameObject().AddComponent<Bot>();
    w.StepSeconds(6);
    EXPECT_EQ(bot.grenadesThrown, c.thrown);
    EXPECT_EQ(grenade.ammo, c.grenades - c.thrown);
    // It landed in the middle: every one of the group took most of the blast.
    if (c.thrown > 0) {
      for (Npc* n : npcs) EXPECT_LT(n->hitPoints, 100000 - 100);
    }
  }
}

}  // namespace
}  // namespace fpskit

namespace fpskit {
namespace {

TEST(Bot, WithNoEnemyInSightWalksOverThePickupsItSees) {
  struct Case {
    const char* what;
    float hitPoints;
    bool healthPack;   // else a weapon pickup
    bool walksThere;
  };
  const Case cases[] = {
      {"health pack when hurt", 50, true, true},
      {"health pack at full health", 100, true, false},
      {"weapon at full health", 100, false, true},
  };
  for (const Case& c : cases) {
    engine::World w;
    TestArena::Options o;
    o.enemies = 0;
    o.innerWalls = false;
    TestArena a = TestArena::build(w, o);
    a.player->hitPoints = c.hitPoints;
    const engine::Vector3 at{4, 0, -9};  // ahead and a little to the right
    {
      engine::World::BuildScope scope(w);
      engine::GameObject& go = w.CreateGameObject("Pickup");
      go.transform().SetPosition(at);
      if (c.healthPack) go.AddComponent<HealthPickup>();
      else go.AddComponent<WeaponPickup>();
    }
    a.player->gameObject().AddComponent<Bot>();
    float closest = 1e9f;
    for (int f = 0; f < 60 * 3; ++f) {
      w.Step();
      engine::Vector3 p = a.player->transform().position();
      closest = std::min(closest, engine::Vector3::Distance({p.x, 0, p.z}, at));
    }
    EXPECT_EQ(closest < 1, c.walksThere) << c.what << ": came within " << closest;
  }
}


// Tagged pickups are noted in the order a search per tag gives (tag by tag, each in hierarchy
// order), whatever the tags' lengths; a tag set at run time is seen on the next frame.
TEST(Bot, NotesTaggedPickupsTagByTagAndSeesRetaggedOnes) {
  engine::World w;
  TestArena::Options o;
  o.enemies = 0;
  o.innerWalls = false;
  TestArena a = TestArena::build(w, o);
  const char* tags[] = {"coin", "ammunition", "kit", "coin", "ammo", "kit"};  // "ammo" is nobody's
  std::vector<engine::GameObject*> made;
  {
    engine::World::BuildScope scope(w);
    for (int i = 0; i < 6; ++i) {
      engine::GameObject& go = w.CreateGameObject("Pickup");
      go.transform().SetPosition({-2.5f + float(i), 0, -9});
      go.tag = tags[i];
      made.push_back(&go);
    }
  }
  made[4]->tag = "coins";  // a length between the pickup tags' shortest and longest, equal to none
  Bot& bot = a.player->gameObject().AddComponent<Bot>();
  bot.pickupTags = {"kit", "coin", "ammunition", "coin"};
  w.Step();
  w.Step();
  std::vector<engine::GameObject*> expected;
  for (const std::string& t : bot.pickupTags)
    for (engine::GameObject* g : w.FindGameObjectsWithTag(t))
      if (std::find(expected.begin(), expected.end(), g) == expected.end()) expected.push_back(g);
  ASSERT_EQ(expected.size(), 5u);
  std::vector<engine::GameObject*> noted;
  for (auto& r : bot.knownPickups) noted.push_back(r.get());
  EXPECT_EQ(noted, expected);
  // Retagged by a plain field write: noted at the next look.
  made[4]->tag = "kit";
  w.Step();
  noted.clear();
  for (auto& r : bot.knownPickups) noted.push_back(r.get());
  EXPECT_NE(std::find(noted.begin(), noted.end(), made[4]), noted.end());
}

}  // namespace
}  // namespace fpskit

namespace fpskit {
namespace {

// An enemy standing watch in a far corner behind a wall, short-sighted so it never comes out:
// with nothing in view the bot sweeps the floor until it has it in sight, then kills it; the
// same seed walks the same sweep.
struct HiddenCorner {
  int sweeps = 0;
  bool killed = false;
  double seconds = 0;
  float x = 0, z = 0;
};

HiddenCorner huntTheCorner(bool wall) {
  engine::World w;
  w.random().Seed(7);
  TestArena::Options o;
  o.enemies = 0;
  o.innerWalls = false;
  TestArena a = TestArena::build(w, o);
  Npc* npc = nullptr;
  {
    engine::World::BuildScope scope(w);
    if (wall) TestArena::box(w, "Wall", {13, 1.5f, 11}, {14, 3, 1});
    npc = &a.spawnEnemy(w, {15, 0, 16});
    npc->huntPlayer = false;
    npc->standWatch = true;
    npc->sightRange = 6;
  }
  Bot& bot = a.player->gameObject().AddComponent<Bot>();
  HiddenCorner out;
  for (int f = 0; f < 60 * 180 && !npc->dead; ++f) w.Step();
  out.killed = npc->dead;
  out.sweeps = bot.sweepsDone;
  out.seconds = w.time().time;
  out.x = a.player->transform().position().x;
  out.z = a.player->transform().position().z;
  return out;
}

TEST(Bot, SweepsTheFloorForAnEnemyOutOfSightAndOutOfItsReach) {
  for (bool wall : {false, true}) {
    HiddenCorner h = huntTheCorner(wall);
    EXPECT_TRUE(h.killed) << "wall " << wall << ": still alive after " << h.seconds << " s";
    EXPECT_LT(h.seconds, 60) << "wall " << wall;
    EXPECT_EQ(h.sweeps, 0) << "wall " << wall << ": one sweep finds it";
    if (wall) {
      HiddenCorner again = huntTheCorner(wall);
      EXPECT_EQ(again.seconds, h.seconds);
      EXPECT_EQ(again.x, h.x);
      EXPECT_EQ(again.z, h.z);
    }
  }
}

}  // namespace
}  // namespace fpskit

namespace fpskit {
namespace {

// A wall put up after the navigation mesh was built: the path leads straight into it. Getting
// nowhere, the bot plans again, and after a few tries gives the spot up and sweeps the floor.
TEST(Bot, GivesUpAGoalItGetsNowhereTowards) {
  engine::World w;
  TestArena::Options o;
  o.enemies = 0;
  o.innerWalls = false;
  TestArena a = TestArena::build(w, o);
  Bot& bot = a.player->gameObject().AddComponent<Bot>();
  w.StepFrames(5);  // the mesh is built from the empty arena
  {
    engine::World::BuildScope scope(w);
    TestArena::box(w, "LateWall", {0, 1.5f, -12}, {10, 3, 1});
  }
  bot.lastSeen = {0, 0, -4};
  bot.hasLastSeen = true;
  w.StepSeconds(4);
  EXPECT_TRUE(bot.hasLastSeen) << "gave up before trying";
  w.StepSeconds(8);
  EXPECT_FALSE(bot.hasLastSeen) << "still walking into the wall";
  EXPECT_LT(a.player->transform().position().z, -12) << "went through the wall";
  EXPECT_FALSE(bot.lookouts.empty()) << "did not go on to sweep";
}

}  // namespace
}  // namespace fpskit
