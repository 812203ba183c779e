#include "kit/fpskit/Weapon.h"

#include <gtest/gtest.h>

#include "platform/engine/World.h"
#include "kit/fpskit/Weapons.h"

namespace fpskit {
namespace {

// A weapon on its own object; nothing to hit, so only the ammunition logic shows.
struct Gun {
  engine::World w;
  Weapon* gun;
  explicit Gun(int clip = 5, int reserve = 7, float rate = 0.1f, float reload = 1.0f) {
    gun = &w.CreateGameObject("Gun").AddComponent<Weapon>();
    gun->roundsPerClip = clip;
    gun->bulletsLeft = clip;
    gun->ammo = reserve;
    gun->maxAmmo = 100;
    gun->fireRate = rate;
    gun->reloadTime = reload;
  }
  void holdFire(double seconds) {
    w.input().setButton("Fire", true);
    w.StepSeconds(seconds);
    w.input().setButton("Fire", false);
  }
};

TEST(Weapon, HeldTriggerFiresAtTheFireRate) {
  struct Case {
    float rate;
    double seconds;
    int shots;
  };
  for (Case c : {Case{0.1f, 1.0, 10}, Case{0.25f, 1.0, 4}, Case{0.5f, 2.0, 4}}) {
    Gun g(1000, 0, c.rate);
    g.holdFire(c.seconds);
    // The first shot goes at once; each later one after one interval.
    EXPECT_NEAR(g.gun->shotsFired, c.shots, 1) << c.rate;
    EXPECT_EQ(g.gun->bulletsLeft, 1000 - g.gun->shotsFired);
  }
}

TEST(Weapon, EmptyClipReloadsFromTheReserveAfterTheReloadTime) {
  Gun g(5, 7, 0.01f, 1.0f);
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(g.gun->Fire());
    g.w.Step();
  }
  EXPECT_EQ(g.gun->bulletsLeft, 0);
  EXPECT_TRUE(g.gun->reloading);
  EXPECT_FALSE(g.gun->Fire()) << "no shot while reloading";
  g.w.StepSeconds(0.9);
  EXPECT_TRUE(g.gun->reloading);
  EXPECT_EQ(g.gun->bulletsLeft, 0);
  g.w.StepSeconds(0.15);
  EXPECT_FALSE(g.gun->reloading);
  EXPECT_EQ(g.gun->bulletsLeft, 5);
  EXPECT_EQ(g.gun->ammo, 2);
  // The next empty clip takes what is left of the reserve.
  for (int i = 0; i < 5; ++i) {
    g.gun->Fire();
    g.w.Step();
  }
  g.w.StepSeconds(1.1);
  EXPECT_EQ(g.gun->bulletsLeft, 2);
  EXPECT_EQ(g.gun->ammo, 0);
  g.gun->Fire();
  g.w.Step();
  g.gun->Fire();
  g.w.Step();
  EXPECT_FALSE(g.gun->Fire());
  EXPECT_FALSE(g.gun->reloading) << "nothing left to reload";
}

TEST(Weapon, ReloadKeyAndPuttingTheWeaponAway) {
  Gun g(5, 7, 0.01f, 1.0f);
  g.gun->Fire();
  g.w.Step();
  g.w.input().queueButton("Reload", true);
  g.w.Step();
  EXPECT_TRUE(g.gun->reloading);
  g.gun->gameObject().SetActive(false);  // switched away mid-reload
  EXPECT_FALSE(g.gun->reloading);
  EXPECT_EQ(g.gun->bulletsLeft, 4);
  EXPECT_EQ(g.gun->ammo, 7);
  EXPECT_FALSE(g.gun->Reload() && g.gun->bulletsLeft == 5) << "a reload is never instant";
}

// Asked for on a full clip (by the key or the call), a reload is refused: none starts, nothing
// moves between clip and reserve, and the gun fires on the next frame.
TEST(Weapon, AReloadAskedForOnAFullClipIsRefused) {
  Gun g(5, 7, 0.01f, 1.0f);
  g.w.Step();
  EXPECT_FALSE(g.gun->Reload());
  g.w.input().queueButton("Reload", true);
  g.w.Step();
  EXPECT_FALSE(g.gun->reloading);
  EXPECT_EQ(g.gun->reloadRemaining(), 0.0f);
  EXPECT_EQ(g.gun->bulletsLeft, 5);
  EXPECT_EQ(g.gun->ammo, 7);
  g.w.input().setButton("Fire", true);
  g.w.Step();
  EXPECT_EQ(g.gun->shotsFired, 1);
  EXPECT_EQ(g.gun->bulletsLeft, 4);
}

TEST(Weapon, NotCarriedNeverFiresAndNonReloadingFiresFromTheReserve) {
  Gun g(5, 3, 0.01f);
  g.gun->haveWeapon = false;
  EXPECT_FALSE(g.gun->Fire());
  g.gun->haveWeapon = true;
  g.gun->nonReloading = true;
  g.gun->bulletsLeft = 0;
  int fired = 0;
  for (int i = 0; i < 6; ++i) {
    fired += g.gun->Fire();
    g.w.Step();
  }
  EXPECT_EQ(fired, 3);
  EXPECT_EQ(g.gun->ammo, 0);
  EXPECT_FALSE(g.gun->reloading);
}

TEST(Weapons, SelectionIgnoresWeaponsNotCarried) {
  engine::World w;
  engine::GameObject& root = w.CreateGameObject("Weapons");
  auto& ws = root.AddComponent<Weapons>();
  ws.switchTime = 0.25f;
  ws.weaponOrder.resize(18);
  for (int n : {1, 5, 8}) {
    auto& wp = w.CreateGameObject("W" + std::to_string(n), &root.transform()).AddComponent<Weapon>();
    wp.weaponNumber = n;
    wp.haveWeapon = n != 5;
    ws.weaponOrder[std::size_t(n)] = &wp;
    wp.gameObject().SetActive(false);  // only the weapon in hand is out
  }
  ASSERT_TRUE(ws.SelectWeapon(1));
  w.StepSeconds(0.3);
  EXPECT_EQ(ws.currentWeapon, 1);
  EXPECT_TRUE(ws.weapon(1)->gameObject().activeSelf());

  for (int n : {5, 0, 12, 18, -1}) {
    EXPECT_FALSE(ws.SelectWeapon(n)) << n;
    EXPECT_EQ(ws.currentWeapon, 1) << n;
    EXPECT_TRUE(ws.weapon(1)->gameObject().activeSelf()) << n;
  }

  ASSERT_TRUE(ws.SelectWeapon(8));
  EXPECT_FALSE(ws.weapon(1)->gameObject().activeSelf());
  EXPECT_FALSE(ws.weapon(8)->gameObject().activeSelf()) << "raised only after the switch time";
  w.StepSeconds(0.3);
  EXPECT_TRUE(ws.weapon(8)->gameObject().activeSelf());
  // Cycling skips the weapon that is not carried: 8 -> 1 -> 8.
  ASSERT_TRUE(ws.CycleWeapon(1));
  w.StepSeconds(0.3);
  EXPECT_EQ(ws.currentWeapon, 1);
  ASSERT_TRUE(ws.CycleWeapon(1));
  w.StepSeconds(0.3);
  EXPECT_EQ(ws.currentWeapon, 8);
}

}  // namespace
}  // namespace fpskit
