// The kit's driver verbs on the test arena: kills and damage through the kit's damage routing
// (the mission hooks see them as in play), contacts told to both sides, the bot switch.
#include "driver/KitDriverCommands.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "driver/ScenarioDriver.h"
#include "platform/engine/World.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/Collision.h"
#include "kit/fpskit/BodyLocation.h"
#include "kit/fpskit/Bot.h"
#include "kit/fpskit/MissionHooks.h"
#include "kit/fpskit/Npc.h"
#include "kit/fpskit/Player.h"
#include "kit/fpskit/TestArena.h"

namespace {

// Runs the kit's verbs against a small arena and compares what the hooks, contact probes and hit
// points show afterwards. Rig builds the arena, names its enemies, installs HookLog and registers
// the verbs; its run steps one frame and then plays the script, and the tests read the results
// from the rig's members. HookLog turns each hook call into one string, so a single vector
// comparison checks which hooks fired, on whom and in what order.
struct HookLog : fpskit::MissionHooks {
  std::vector<std::string> calls;
  void npcDied(fpskit::Npc& n) override { calls.push_back("npcDied " + n.gameObject().name); }
  void headShot(fpskit::Npc& n, fpskit::BodyLocation&) override { calls.push_back("headShot " + n.gameObject().name); }
  void enemyRemoved(fpskit::Npc& n, int f) override {
    calls.push_back("enemyRemoved " + n.gameObject().name + " " + std::to_string(f));
  }
  void ragdollActivated(fpskit::Npc& n) override { calls.push_back("ragdoll " + n.gameObject().name); }
  void companionDamaged(fpskit::Npc& n, float before) override {
    // The cast drops the decimals that std::to_string prints for a float, so a health of 100 is
    // logged as "100".
    calls.push_back("companionDamaged " + n.gameObject().name + " " + std::to_string(int(before)));
  }
  void companionDied(fpskit::Npc& n) override { calls.push_back("companionDied " + n.gameObject().name); }
  void playerDied(fpskit::Player&) override { calls.push_back("playerDied"); }
};

// Counts the contacts reported to its object and remembers the other side.
struct ContactProbe : engine::Component {
  int enters = 0, collisions = 0;
  engine::GameObject* other = nullptr;
  void OnTriggerEnter(engine::Collider& c) override {
    ++enters;
    other = &c.gameObject();
  }
  void OnCollisionEnter(engine::Collision& c) override {
    ++collisions;
    other = c.gameObject;
  }
};

// A fresh arena world with three enemies E0..E2, a trigger "Pickup", a solid "Door", the hooks
// recorded and a driver with the kit's verbs.
struct Rig {
  Rig() {
    fpskit::TestArena::Options o;
    o.enemies = 3;
    arena = fpskit::TestArena::build(w, o);
    // Scripts address the enemies by these names, so they have to be set before the first run.
    for (std::size_t i = 0; i < arena.enemies.size(); ++i) arena.enemies[i]->gameObject().name = "E" + std::to_string(i);
    {
      engine::World::BuildScope scope(w);
      engine::GameObject& pickup = fpskit::TestArena::box(w, "Pickup", {20, 0.5f, 20}, {1, 1, 1});
      // Being a trigger makes Pickup fit for "player enter" and unfit for "player collide"; Door
      // stays solid for the opposite pair.
      pickup.GetComponent<engine::BoxCollider>()->isTrigger = true;
      pickupProbe = &pickup.AddComponent<ContactProbe>();
      engine::GameObject& door = fpskit::TestArena::box(w, "Door", {-20, 1, 20}, {2, 2, 0.2f});
      doorProbe = &door.AddComponent<ContactProbe>();
      playerProbe = &arena.player->gameObject().AddComponent<ContactProbe>();
    }
    fpskit::MissionHooks::install(w, hooks);
    driver::registerKitCommands(driver);
  }
  int run(const std::string& script) {
    out.str("");
    return driver.runText("frames 1\n" + script, "kit.scn");  // a frame: the enemies start and join
  }
  engine::World w;
  fpskit::TestArena arena;
  std::shared_ptr<HookLog> hooks = std::make_shared<HookLog>();
  ContactProbe* pickupProbe = nullptr;
  ContactProbe* doorProbe = nullptr;
  ContactProbe* playerProbe = nullptr;
  std::ostringstream out;
  // Has to stay below w and out, which its initializer uses: members are initialized in the order
  // they are declared.
  driver::ScenarioDriver driver{w, out};
};

class KitCommandsTest : public ::testing::Test {
 protected:
  std::unique_ptr<Rig> rig = std::make_unique<Rig>();
};

TEST_F(KitCommandsTest, KillsFireTheDeathHooksInPlayOrder) {
  struct Case {
    const char* command;
    std::vector<std::string> hooks;
  };
  const std::vector<std::string> plain{"npcDied E0", "enemyRemoved E0 2", "ragdoll E0"};
  // A headshot is reported at distance 14.9 but not at 15, and an explosion suppresses it even
  // when the word headshot is given. On a fresh rig "any" picks E0, so those rows can name E0 too.
  const Case cases[] = {
      {"enemy kill any", plain},
      {"enemy kill E0 headshot distance 14.9", {"npcDied E0", "headShot E0", "enemyRemoved E0 2", "ragdoll E0"}},
      {"enemy kill E0 headshot distance 15", plain},
      {"enemy kill any headshot explosion", plain},
      {"enemy kill E0 explosion distance 2", plain},
  };
  for (const Case& c : cases) {
    // A kill lasts for the rest of the rig's life, so each case gets its own arena. With E0 dead,
    // 3 - 1 = 2 enemies stay registered.
    rig = std::make_unique<Rig>();
    rig->hooks->calls.clear();
    EXPECT_EQ(rig->run(c.command), 0) << c.command << "\n" << rig->out.str();
    EXPECT_EQ(rig->hooks->calls, c.hooks) << c.command;
    EXPECT_TRUE(rig->arena.enemies[0]->dead) << c.command;
    EXPECT_EQ(rig->arena.registry->enemies.size(), 2u) << c.command;
  }
}

TEST_F(KitCommandsTest, DamageGoesThroughTheBodyAndThePlayersHealth) {
  // E1 drops by 30 to 70 and logs no hook. The player loses 40 + 59.5 = 99.5 and is dead with 0.5
  // left, so death does not wait for exactly zero.
  EXPECT_EQ(rig->run("enemy damage E1 30\nplayer damage 40\nplayer damage 59.5"), 0) << rig->out.str();
  EXPECT_FLOAT_EQ(rig->arena.enemies[1]->hitPoints, 70);
  EXPECT_FALSE(rig->arena.enemies[1]->dead);
  EXPECT_FLOAT_EQ(rig->arena.player->hitPoints, 0.5f);
  EXPECT_TRUE(rig->arena.player->dead);
  EXPECT_EQ(rig->hooks->calls, std::vector<std::string>{"playerDied"});
}

TEST_F(KitCommandsTest, CompanionsAreHitByTheEnemySide) {
  // Faction 1 is what makes E2 a companion, so hits on it reach the companion hooks as well.
  rig->arena.enemies[2]->factionNum = 1;
  EXPECT_EQ(rig->run("enemy damage E2 25\nenemy kill E2"), 0) << rig->out.str();
  // The companionDamaged number is the health before the hit: 100 before the 25 points, then 75
  // before the kill, which arrives as damage too. enemyRemoved ends in 1 here, against 2 for an
  // ordinary enemy.
  EXPECT_EQ(rig->hooks->calls, (std::vector<std::string>{"companionDamaged E2 100", "companionDamaged E2 75", "npcDied E2",
                                                    "companionDied E2", "enemyRemoved E2 1", "ragdoll E2"}));
}

TEST_F(KitCommandsTest, ContactsAreToldToBothSides) {
  EXPECT_EQ(rig->run("player enter Pickup\nplayer collide Door"), 0) << rig->out.str();
  EXPECT_EQ(rig->pickupProbe->enters, 1);
  EXPECT_EQ(rig->pickupProbe->other, &rig->arena.player->gameObject());
  EXPECT_EQ(rig->doorProbe->collisions, 1);
  EXPECT_EQ(rig->doorProbe->other, &rig->arena.player->gameObject());
  EXPECT_EQ(rig->playerProbe->enters, 1);
  EXPECT_EQ(rig->playerProbe->collisions, 1);
  // Both contacts write the same pointer, so it holds the later one, the collision with the door.
  EXPECT_EQ(rig->playerProbe->other->name, "Door");
}

TEST_F(KitCommandsTest, BotTakesAndGivesBackTheControls) {
  EXPECT_EQ(rig->run("bot on\nseconds 1"), 0) << rig->out.str();
  auto* bot = rig->arena.player->GetComponent<fpskit::Bot>();
  ASSERT_NE(bot, nullptr);
  EXPECT_TRUE(bot->enabled());
  // Switching off disables the component but leaves it on the player, so the pointer taken above
  // is still used here. Fire must not stay held once the bot has let go.
  EXPECT_EQ(rig->run("bot off"), 0) << rig->out.str();
  EXPECT_FALSE(bot->enabled());
  EXPECT_FALSE(rig->w.input().GetButton("Fire"));
}

TEST_F(KitCommandsTest, WhatCannotActFailsAndBadLinesAreMalformed) {
  struct Case {
    const char* script;
    int code;
    const char* found;
  };
  // Code 1 is a well-formed line that failed when it ran, code 2 a script refused as malformed.
  // With three enemies the fourth "kill any" finds nobody left, and a dead E0 is still found by
  // name but cannot be killed again.
  const Case cases[] = {
      {"enemy kill Nobody", 1, "Nobody"},
      {"enemy kill Pickup", 1, "Pickup is not an NPC"},
      {"enemy kill E0\nenemy kill E0", 1, "E0 is already dead"},
      {"enemy kill any\nenemy kill any\nenemy kill any\nenemy kill any", 1, "no live enemy"},
      {"player enter Door", 1, "Door has no live trigger collider"},
      {"player collide Pickup", 1, "Pickup has no live solid collider"},
      {"enemy kill any distance", 2, "distance needs a value"},
      {"enemy kill any sideways", 2, "unknown option"},
      {"enemy damage E0", 2, "usage: enemy damage ADDR N"},
      {"player damage lots", 2, "bad number"},
      {"bot maybe", 2, ""},
  };
  for (const Case& c : cases) {
    rig = std::make_unique<Rig>();
    EXPECT_EQ(rig->run(c.script), c.code) << c.script << "\n" << rig->out.str();
    EXPECT_NE(rig->out.str().find(c.found), std::string::npos) << c.script << "\n" << rig->out.str();
  }
}

}  // namespace
