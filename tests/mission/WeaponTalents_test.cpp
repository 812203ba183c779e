// Ammunition, fire-rate and reload talents on the player's weapons, applied once at start.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "mission/WeaponTalents.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/World.h"
#include "kit/fpskit/Weapon.h"
#include "kit/fpskit/Weapons.h"

using game::WeaponTalents;

namespace {

// Checks how stored talent levels change the numbers on a player's guns. Each test writes talents
// into the world's preferences, builds a small weapon rig, steps the world and reads the guns
// back. The store calls come before the build, and the changes are expected only once the world
// has stepped. Expected results are counted from the starting values the rig gives its guns.
struct Talent {
  int unlocked;
  int level;
};

// The player's weapon object: weapon 1 in hand, weapon 2 put away (inactive), and the grenade.
struct Arsenal {
  engine::World w;
  fpskit::Weapon* gun1 = nullptr;
  fpskit::Weapon* gun2 = nullptr;
  fpskit::Weapon* grenade = nullptr;
  WeaponTalents* talents = nullptr;

  // A talent is two integers under one index: store(2, {1, 3}) writes ItemUnlocked_2 = 1 and
  // ItemUnlocked_2_LvlNumber_ = 3. The tests use index 2 for ammunition, 3 for fire rate and 4 for
  // reload.
  void store(int index, Talent t) {
    w.prefs().SetInt("ItemUnlocked_" + std::to_string(index), t.unlocked);
    w.prefs().SetInt("ItemUnlocked_" + std::to_string(index) + "_LvlNumber_", t.level);
  }
  fpskit::Weapon& gun(engine::GameObject& parent, const char* name, int number) {
    auto& g = w.CreateGameObject(name, &parent.transform()).AddComponent<fpskit::Weapon>();
    g.weaponNumber = number;
    // The ammunition cases are counted from these two numbers, so changing them means changing the
    // expected values too.
    g.ammo = 150;
    g.maxAmmo = 300;
    g.fireRate = 0.1f;
    g.reloadTime = 2.0f;
    return g;
  }
  void build() {
    engine::World::BuildScope scope(w);
    auto& root = w.CreateGameObject("WeaponObject");
    auto& weapons = root.AddComponent<fpskit::Weapons>();
    gun1 = &gun(root, "Gun1", 1);
    gun2 = &gun(root, "Gun2", 2);
    grenade = &gun(root, "Grenade", 0);
    grenade->isGrenade = true;
    grenade->nonReloading = true;
    // Replaces the 150 and 300 that gun() has just set.
    grenade->ammo = 3;
    grenade->maxAmmo = 10;
    // Slots are indexed by weaponNumber; 0 and 3 to 17 stay unfilled, and the grenade is reachable
    // only through grenadeWeapon.
    weapons.weaponOrder.resize(18);
    weapons.weaponOrder[1] = gun1;
    weapons.weaponOrder[2] = gun2;
    weapons.grenadeWeapon = grenade;
    weapons.currentWeapon = 1;
    talents = &root.AddComponent<WeaponTalents>();
  }
};

struct AmmoCase {
  Talent talent;
  int ammo, maxAmmo;
};

class AmmoTalentTest : public ::testing::TestWithParam<AmmoCase> {};

TEST_P(AmmoTalentTest, AddsToReserveAndMaximumOfEveryGunButNotToGrenades) {
  const AmmoCase c = GetParam();
  Arsenal a;
  a.store(2, c.talent);
  a.build();
  a.w.Step();
  for (auto* g : {a.gun1, a.gun2}) {
    EXPECT_EQ(g->ammo, c.ammo) << g->gameObject().name;
    EXPECT_EQ(g->maxAmmo, c.maxAmmo) << g->gameObject().name;
  }
  EXPECT_FALSE(a.gun2->gameObject().activeSelf()) << "the bonus reaches weapons not in hand";
  EXPECT_EQ(a.grenade->ammo, 3);
  EXPECT_EQ(a.grenade->maxAmmo, 10);
}

// Each level adds 15 to both numbers: level 3 gives 150 + 45 = 195 and 300 + 45 = 345.
INSTANTIATE_TEST_SUITE_P(Levels, AmmoTalentTest,
                         ::testing::Values(AmmoCase{{1, 1}, 165, 315}, AmmoCase{{1, 3}, 195, 345},
                                           AmmoCase{{1, 4}, 210, 360}, AmmoCase{{1, 0}, 150, 300},
                                           AmmoCase{{1, 5}, 150, 300},  // no level beyond 4
                                           AmmoCase{{2, 4}, 150, 300},  // not exactly 1: not in force
                                           AmmoCase{{0, 4}, 150, 300}));

struct TimeCase {
  Talent fireRate, reload;
  float sceneFireRate, sceneReload;
  float fireRateAfter, reloadAfter;
};

class TimeTalentTest : public ::testing::TestWithParam<TimeCase> {};

TEST_P(TimeTalentTest, ShortensTimesNeverBelowTheFloor) {
  const TimeCase c = GetParam();
  Arsenal a;
  a.store(3, c.fireRate);
  a.store(4, c.reload);
  a.build();
  // Set after build() and before the first step, so these scene values replace those from gun()
  // and are what the talents shorten.
  a.gun1->fireRate = a.gun2->fireRate = c.sceneFireRate;
  a.gun1->reloadTime = a.gun2->reloadTime = c.sceneReload;
  a.w.Step();
  for (auto* g : {a.gun1, a.gun2}) {
    EXPECT_NEAR(g->fireRate, c.fireRateAfter, 1e-5f) << g->gameObject().name;
    EXPECT_NEAR(g->reloadTime, c.reloadAfter, 1e-5f) << g->gameObject().name;
    // The bound is the smaller of the scene's time and the floor, because a time that starts under
    // the floor, such as 0.005, must stay as it is and not be raised.
    EXPECT_GE(g->fireRate, std::min(c.sceneFireRate, WeaponTalents::kMinimumTime));
    EXPECT_GE(g->reloadTime, std::min(c.sceneReload, WeaponTalents::kMinimumTime));
  }
}

// Reload loses 0.5 per level, while fire rate loses 0.01, 0.015, 0.03 and 0.09, which is not
// linear. In the fifth case 0.05 - 0.09 and 1.2 - 2.0 are negative, so both end at 0.01.
INSTANTIATE_TEST_SUITE_P(
    Levels, TimeTalentTest,
    ::testing::Values(TimeCase{{1, 1}, {1, 1}, 0.1f, 2.0f, 0.09f, 1.5f},
                      TimeCase{{1, 2}, {1, 2}, 0.1f, 2.0f, 0.085f, 1.0f},
                      TimeCase{{1, 3}, {1, 3}, 0.1f, 2.0f, 0.07f, 0.5f},
                      TimeCase{{1, 4}, {1, 4}, 0.1f, 2.0f, 0.01f, 0.01f},    // 0.1 - 0.09; 2.0 - 2.0 floored
                      TimeCase{{1, 4}, {1, 4}, 0.05f, 1.2f, 0.01f, 0.01f},   // would go negative
                      TimeCase{{1, 4}, {1, 4}, 0.005f, 0.0f, 0.005f, 0.0f},  // already below: left alone
                      TimeCase{{0, 4}, {3, 4}, 0.1f, 2.0f, 0.1f, 2.0f}));    // not in force

TEST(WeaponTalentsTest, LogsEachTalentInForceWithItsLevelOnce) {
  Arsenal a;
  a.store(2, {1, 3});
  // Level 0 with the unlocked value at 1 still counts as in force and is logged, whereas the
  // reload talent below has a level but is not unlocked, so its level reads back as 0.
  a.store(3, {1, 0});
  a.store(4, {0, 2});
  a.build();
  // Three frames expose repeated work: adding 45 in each would leave 285 rounds instead of 195,
  // and the log line would appear three times.
  a.w.StepFrames(3);
  int ammoLines = 0;
  for (auto& l : a.w.log().lines()) ammoLines += l.text == "Ammo Lvl : 3";
  EXPECT_EQ(ammoLines, 1);
  EXPECT_TRUE(a.w.log().contains("Fire Rate Lvl : 0"));
  EXPECT_FALSE(a.w.log().contains("Reload Lvl"));
  EXPECT_EQ(a.talents->ammoLvl, 3);
  EXPECT_EQ(a.talents->fireRateLvl, 0);
  EXPECT_EQ(a.talents->reloadLvl, 0);
  EXPECT_EQ(a.gun1->ammo, 195) << "applied once, not every frame";
}

}  // namespace
