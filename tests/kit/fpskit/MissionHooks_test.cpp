/*
 * Checks which mission hooks are called, in what order and with what values, when NPCs die,
 * companions are hurt, the player dies or a weapon is picked up. A recording set of hooks is
 * installed in a fresh world and its lines are compared with an expected list. NPCs are stepped
 * once before they are hit, so that Start has run and the registry knows them. Damage goes to the
 * NPC directly or through a body location, which scales it first. Calls are checked straight after
 * the damage, without another step.
 */
#include "kit/fpskit/MissionHooks.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/World.h"
#include "kit/fpskit/BodyLocation.h"
#include "kit/fpskit/EnemyRegistry.h"
#include "kit/fpskit/Npc.h"
#include "platform/engine/audio/AudioRecorder.h"
#include "kit/fpskit/OneShotAudio.h"
#include "kit/fpskit/Player.h"
#include "kit/fpskit/WeaponPickup.h"
#include "kit/fpskit/Weapons.h"

namespace fpskit {
namespace {

// Writes every hook call as a line, in order.
struct Recorder : MissionHooks {
  std::vector<std::string> calls;
  // The answer given by soundOn, which is a question and so leaves no line in calls.
  bool sound = true;
  void npcDied(Npc&) override { calls.push_back("npcDied"); }
  void enemyRemoved(Npc&, int faction) override { calls.push_back("enemyRemoved " + std::to_string(faction)); }
  void ragdollActivated(Npc&) override { calls.push_back("ragdollActivated"); }
  void headShot(Npc&, BodyLocation& head) override { calls.push_back("headShot " + head.name()); }
  // The cast drops the fraction, so the line reads "100" and not "100.000000".
  void companionDamaged(Npc&, float before) override { calls.push_back("companionDamaged " + std::to_string(int(before))); }
  void companionDied(Npc&) override { calls.push_back("companionDied"); }
  void playerDied(Player&) override { calls.push_back("playerDied"); }
  void weaponPickedUp(Weapon& w) override { calls.push_back("weaponPickedUp " + std::to_string(w.weaponNumber)); }
  bool soundOn() const override { return sound; }
};

using Calls = std::vector<std::string>;

struct HooksWorld {
  engine::World w;
  // Shared with the world, so a test can go on reading and clearing calls after the install.
  std::shared_ptr<Recorder> rec = std::make_shared<Recorder>();
  EnemyRegistry* registry = nullptr;
  HooksWorld() {
    MissionHooks::install(w, rec);
    registry = &w.CreateGameObject("Registry").AddComponent<EnemyRegistry>();
  }
  // An NPC with a body and (optionally) a head location, started and listed.
  Npc& npc(int faction, float hp, bool withHead = true) {
    engine::GameObject* go;
    {
      // Faction, hit points and body parts are all in place before the Step below runs Start,
      // which is when the registry lists the NPC by its faction.
      engine::World::BuildScope scope(w);
      go = &w.CreateGameObject("Npc");
      auto& n = go->AddComponent<Npc>();
      n.factionNum = faction;
      n.hitPoints = hp;
      n.huntPlayer = false;
      w.CreateGameObject("Body", &go->transform()).AddComponent<BodyLocation>();
      if (withHead) {
        auto& h = w.CreateGameObject("Head", &go->transform()).AddComponent<BodyLocation>();
        h.headShotSound = "headshot";
        h.damageMultiplier = 2;
      }
    }
    w.Step();  // Start runs
    return *go->GetComponent<Npc>();
  }
  // The part must exist, since the result of Find is dereferenced unchecked: an NPC built with
  // withHead false has no "Head".
  BodyLocation& part(Npc& n, const char* name) { return *n.transform().Find(name)->gameObject().GetComponent<BodyLocation>(); }
  // Head-shot sounds the world's audio heard, and each one's place (the head's position).
  int headShotSounds() {
    int n = 0;
    for (const auto& e : engine::AudioRecorder::of(w).entries()) n += e.clip == "headshot";
    return n;
  }
};

DamageInfo hit(float amount, float distance, bool explosion = false) {
  DamageInfo d;
  d.amount = amount;
  d.distance = distance;
  d.explosion = explosion;
  return d;
}

TEST(MissionHooks, RegistryListsEnemiesAtStartButNeverFactionOne) {
  HooksWorld h;
  Npc& enemy = h.npc(2, 100);
  Npc& companion = h.npc(1, 100);
  ASSERT_EQ(h.registry->enemies.size(), 1u);
  EXPECT_EQ(h.registry->enemies[0].get(), &enemy);
  for (auto& e : h.registry->enemies) EXPECT_NE(e.get(), &companion);
}

// A head shot needs the killing hit to land on the head, from nearer than 15 and not from an
// explosion. The head doubles damage, so 60 becomes 120 and kills an NPC with 100 hit points,
// while 10 becomes 20 and leaves 80. The 14.9 and 15.0 rows pin the limit as exclusive.
TEST(MissionHooks, KillingHitDecidesTheHeadShot) {
  struct Case {
    const char* where;
    float distance;
    bool explosion;
    float amount;  // before the location's multiplier
    Calls calls;
  };
  const Case cases[] = {
      {"Head", 14.9f, false, 60, {"npcDied", "headShot Head", "enemyRemoved 2", "ragdollActivated"}},
      {"Head", 15.0f, false, 60, {"npcDied", "enemyRemoved 2", "ragdollActivated"}},
      {"Head", 2.0f, true, 60, {"npcDied", "enemyRemoved 2", "ragdollActivated"}},
      {"Body", 2.0f, false, 120, {"npcDied", "enemyRemoved 2", "ragdollActivated"}},
      {"Head", 2.0f, false, 10, {}},  // not killed: no death hooks at all
  };
  for (const Case& c : cases) {
    HooksWorld h;
    Npc& n = h.npc(2, 100);
    h.part(n, c.where).ApplyDamage(hit(c.amount, c.distance, c.explosion));
    EXPECT_EQ(h.rec->calls, c.calls) << c.where << " at " << c.distance << (c.explosion ? " explosion" : "");
    // The empty check must come first, because the row that doesn't kill has no second call to
    // look at.
    bool head = !c.calls.empty() && c.calls[1] == "headShot Head";
    EXPECT_EQ(h.headShotSounds(), head ? 1 : 0) << c.where << " at " << c.distance;
  }
}

TEST(MissionHooks, HeadShotSoundOnlyWhenTheGameHasSoundOn) {
  HooksWorld h;
  h.rec->sound = false;
  Npc& n = h.npc(2, 10);
  h.part(n, "Head").ApplyDamage(hit(50, 3));
  // The hook is still called with sound off; only the audio entry is missing.
  EXPECT_EQ(h.rec->calls[1], "headShot Head");
  EXPECT_EQ(h.headShotSounds(), 0);
}

// The death hooks are the same on each path except for ragdollActivated, which needs more than one
// body part, no replacement body and no ragdoll already active.
TEST(MissionHooks, DeathPathRagdollOrDeadBodyOrPlain) {
  struct Case {
    const char* name;
    bool withHead;        // two body parts, or one
    bool deadBody;        // a replacement template is set
    bool ragdollAlready;
    Calls calls;
  };
  const Case cases[] = {
      {"ragdoll", true, false, false, {"npcDied", "enemyRemoved 2", "ragdollActivated"}},
      {"dead body", true, true, false, {"npcDied", "enemyRemoved 2"}},
      {"one part", false, false, false, {"npcDied", "enemyRemoved 2"}},
      {"ragdoll active", true, false, true, {"npcDied", "enemyRemoved 2"}},
  };
  for (const Case& c : cases) {
    HooksWorld h;
    engine::GameObject& corpse = h.w.CreateTemplate("Corpse");
    Npc& n = h.npc(2, 50, c.withHead);
    if (c.deadBody) n.deadBodyTemplate = &corpse;
    n.ragdollActive = c.ragdollAlready;
    // Hitting the NPC itself bypasses the body locations, so no multiplier applies and no head
    // shot is expected: 80 against 50 kills.
    n.ApplyDamage(hit(80, 5));
    EXPECT_EQ(h.rec->calls, c.calls) << c.name;
    // Checked before the step, so the NPC must leave the registry during the damage call itself,
    // even where its object stays on as a ragdoll.
    EXPECT_TRUE(h.registry->enemies.empty()) << c.name;
    h.w.Step();
    // The template alone must not be found by name; only a copy placed in the world counts.
    EXPECT_EQ(h.w.Find("Corpse") != nullptr, c.deadBody) << c.name;
    // A ragdoll lies there for a while; the others are gone at the end of the frame.
    EXPECT_EQ(h.w.Find("Npc") != nullptr, c.name == std::string("ragdoll")) << c.name;
  }
}

TEST(MissionHooks, EachDeathReportedOnceAndDeadNpcsIgnoreDamage) {
  HooksWorld h;
  Npc& n = h.npc(2, 30);
  n.ApplyDamage(hit(40, 5));
  n.ApplyDamage(hit(40, 5));
  EXPECT_EQ(h.rec->calls, (Calls{"npcDied", "enemyRemoved 2", "ragdollActivated"}));
}

TEST(MissionHooks, CompanionDamageCarriesHitPointsBeforeTheHitAndDeathIsReported) {
  HooksWorld h;
  Npc& c = h.npc(1, 100);
  c.ApplyDamage(hit(30, 5));
  c.ApplyDamage(hit(80, 5));
  // The first hit takes 100 to 70 and the second, of 80, kills. The killing hit reports its damage
  // too, ahead of the death calls.
  EXPECT_EQ(h.rec->calls, (Calls{"companionDamaged 100", "companionDamaged 70", "npcDied", "companionDied",
                                 "enemyRemoved 1", "ragdollActivated"}));
  Npc& enemy = h.npc(2, 100);
  // Drops the companion's lines, so that anything recorded from here on comes from the enemy.
  h.rec->calls.clear();
  enemy.ApplyDamage(hit(30, 5));
  EXPECT_TRUE(h.rec->calls.empty()) << "an enemy's damage is no companion damage";
}

TEST(MissionHooks, PlayerDeathAtOneHitPointReportedOnce) {
  struct Case {
    float damage;
    bool dies;
  };
  // Starting from 100 hit points, 98.9 leaves 1.1 and the player lives, while 99 leaves exactly 1
  // and already counts as death.
  for (Case c : {Case{98.9f, false}, Case{99, true}, Case{150, true}}) {
    HooksWorld h;
    engine::GameObject& go = h.w.CreateGameObject("Player");
    auto& anim = go.AddComponent<engine::Animator>();
    auto& p = go.AddComponent<Player>();
    p.ApplyDamage(c.damage);
    if (c.dies) {
      p.ApplyDamage(5);  // a later hit never reports a second death
      p.ApplyDamage(5);
    }
    Calls want = c.dies ? Calls{"playerDied"} : Calls{};
    EXPECT_EQ(h.rec->calls, want) << c.damage;
    int triggers = 0;
    // Adds one for each match, so a death animation triggered again by the later hits would show
    // up as 2 or more.
    for (auto& t : anim.firedTriggers()) triggers += t == "PlayerDeath";
    EXPECT_EQ(triggers, c.dies ? 1 : 0) << c.damage;
  }
}

TEST(MissionHooks, WeaponPickupReportsTheWeaponTaken) {
  HooksWorld h;
  engine::GameObject& wgo = h.w.CreateGameObject("Weapons");
  auto& weapons = wgo.AddComponent<Weapons>();
  weapons.switchTime = 0;
  // Gives slots 0 to 17, so both 8 and 12 are valid indices, but only slot 8 gets a weapon.
  weapons.weaponOrder.resize(18);
  auto& m64 = h.w.CreateGameObject("M64C", &wgo.transform()).AddComponent<Weapon>();
  m64.weaponNumber = 8;
  m64.haveWeapon = false;
  m64.ammo = 10;
  m64.maxAmmo = 50;
  weapons.weaponOrder[8] = &m64;
  auto& pickup = h.w.CreateGameObject("Pickup").AddComponent<WeaponPickup>();
  pickup.weaponNumber = 8;
  pickup.ammoToAdd = 60;
  EXPECT_TRUE(pickup.PickUpItem(&weapons));
  // The first pickup gave the weapon and filled its ammo, 10 + 60 capped at 50, so the second has
  // nothing to add and must report nothing.
  EXPECT_FALSE(pickup.PickUpItem(&weapons));
  EXPECT_EQ(h.rec->calls, (Calls{"weaponPickedUp 8"}));
  EXPECT_TRUE(m64.haveWeapon);
  EXPECT_EQ(m64.ammo, 50);
  // No frame is stepped in this test, so the switch to the new weapon has to be complete when
  // PickUpItem returns.
  EXPECT_EQ(weapons.currentWeapon, 8);

  auto& nothing = h.w.CreateGameObject("Pickup2").AddComponent<WeaponPickup>();
  nothing.weaponNumber = 12;  // no such weapon on the player
  EXPECT_FALSE(nothing.PickUpItem(&weapons));
  // Still the one line from the first pickup: a refused pickup calls no hook.
  EXPECT_EQ(h.rec->calls.size(), 1u);
}

}  // namespace
}  // namespace fpskit
