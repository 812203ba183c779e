// The rocket launcher: one missile per press, fire buttons locked through the reload, auto-fire
// off while in hand and restored from the stored preference when put away.
#include <gtest/gtest.h>

#include "actors/RocketLauncher.h"
#include "mission/PlayerTalents.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/World.h"
#include "kit/fpskit/Player.h"
#include "kit/fpskit/Weapon.h"
#include "kit/kits/TouchControls.h"

using game::RocketLauncher;

namespace {

// A missile template with nothing but a marker, so copies can be counted by name.
class MissileMarker : public engine::Component {};

// Fixture for a player holding the launcher. Building is a separate call, not part of SetUp(), so
// that a test can store preferences before any component wakes and reads them.
class RocketLauncherTest : public ::testing::Test {
 protected:
  void build() {
    engine::World::BuildScope scope(w);
    touch = &w.CreateGameObject("TouchControls").AddComponent<kits::TouchControls>();
    // These names have to match what locked() asks for, and "Fire" is also the input button that
    // press() and release() drive.
    touch->add("Fire");
    touch->add("LeftFire");
    auto& playerGo = w.CreateGameObject("Player");
    player = &playerGo.AddComponent<fpskit::Player>();
    talents = &playerGo.AddComponent<game::PlayerTalents>();
    launcherGo = &w.CreateGameObject("Launcher", &playerGo.transform());
    weapon = &launcherGo->AddComponent<fpskit::Weapon>();
    weapon->weaponNumber = 17;
    weapon->ammo = 5;
    weapon->player = player;
    auto& tpl = w.CreateTemplate("Missile");
    tpl.AddComponent<MissileMarker>();
    auto& spawn = w.CreateGameObject("SpawnPoint", &launcherGo->transform());
    spawn.transform().SetPosition({1, 2, 3});
    spawn.transform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
    autoFireBtn = &w.CreateGameObject("AutoFireBtn");
    dummy = &w.CreateGameObject("DummyFireButton");
    dust = &w.CreateGameObject("Dust").AddComponent<engine::ParticleSystem>();
    dust->playOnAwake = false;
    anim = &w.CreateGameObject("LauncherModel").AddComponent<engine::Animator>();
    launcher = &launcherGo->AddComponent<RocketLauncher>();
    launcher->touchControls = touch;
    launcher->missile = &tpl;
    launcher->spawnPoint = &spawn.transform();
    launcher->rocketLauncherWeaponBehaviour = weapon;
    launcher->rocketLauncherAnim = anim;
    launcher->AutoFireBtn = autoFireBtn;
    launcher->dummyFireButton = dummy;
    launcher->dustParticleSystem = dust;
    launcher->nextFireTime = 1.5f;
  }
  // Queues the button and runs one frame so that the launcher sees it go down. The button then
  // stays down, so a second launch needs release() first.
  void press() {
    w.input().queueButton("Fire", true);
    w.Step();
  }
  void release() {
    w.input().queueButton("Fire", false);
    w.Step();
  }
  // Counts launched copies only: the template carries the marker too but is not part of the scene,
  // hence 1 after one press.
  int missiles() const { return int(w.FindObjectsOfType<MissileMarker>().size()); }
  bool locked(const char* name) { return touch->button(name)->locked; }

  engine::World w;
  kits::TouchControls* touch = nullptr;
  fpskit::Player* player = nullptr;
  game::PlayerTalents* talents = nullptr;
  engine::GameObject* launcherGo = nullptr;
  fpskit::Weapon* weapon = nullptr;
  engine::GameObject* autoFireBtn = nullptr;
  engine::GameObject* dummy = nullptr;
  engine::ParticleSystem* dust = nullptr;
  engine::Animator* anim = nullptr;
  RocketLauncher* launcher = nullptr;
};

TEST_F(RocketLauncherTest, InHandAutoFireIsOffAndItsButtonHidden) {
  build();
  w.Step();
  EXPECT_FALSE(autoFireBtn->activeSelf());
  EXPECT_FALSE(player->autoFire);
  EXPECT_FALSE(talents->TurnAutoFire);
  // Reads with a default of 1, so an untouched store passes and only a written 0 fails. Auto-fire
  // is switched off on the player and talents alone, which lets putting away restore the player's
  // choice.
  EXPECT_EQ(w.prefs().GetInt("AutoFire", 1), 1) << "the preference stays as stored";
}

TEST_F(RocketLauncherTest, PressLaunchesOneMissileAtTheSpawnPointAndLocksUntilReloaded) {
  build();
  w.Step();
  press();
  ASSERT_EQ(missiles(), 1);
  auto* m = w.FindObjectOfType<MissileMarker>();
  // Without a parent the missile does not follow the player's later movement.
  EXPECT_EQ(m->transform().parent(), nullptr);
  engine::Vector3 p = m->transform().position();
  EXPECT_NEAR(p.x, 1, 1e-4f);
  EXPECT_NEAR(p.y, 2, 1e-4f);
  EXPECT_NEAR(p.z, 3, 1e-4f);
  // The order matters: the spawn point's quarter turn about up comes first, then the missile is
  // tipped 90 degrees about its own x axis. Swapping the factors gives a different heading.
  engine::Quaternion expected = engine::Quaternion::Euler(0, 90, 0) * engine::Quaternion::Euler(90, 0, 0);
  EXPECT_LT(engine::Quaternion::Angle(m->transform().rotation(), expected), 0.1f);
  EXPECT_TRUE(launcher->isFire);
  EXPECT_TRUE(locked("Fire"));
  EXPECT_TRUE(locked("LeftFire"));
  EXPECT_TRUE(dust->isPlaying());
  ASSERT_EQ(anim->firedTriggers().size(), 1u);
  EXPECT_EQ(anim->firedTriggers()[0], "Reload");

  // Holding on, or pressing again during the reload, launches nothing.
  w.StepSeconds(0.5);
  release();
  press();
  EXPECT_EQ(missiles(), 1);

  // With the 0.5 s above this makes a little over 1.6 s since the launch, past the reload of 1.5
  // s. The button is still down from the second press, so isFire being false also shows that
  // holding it does not launch.
  w.StepSeconds(1.1);
  EXPECT_FALSE(launcher->isFire);
  EXPECT_FALSE(locked("Fire"));
  EXPECT_FALSE(locked("LeftFire"));
  EXPECT_FALSE(dummy->activeSelf());
  EXPECT_FALSE(dust->isPlaying());
  release();
  press();
  EXPECT_EQ(missiles(), 2);
}

TEST_F(RocketLauncherTest, ReloadTakesNextFireTimeOfGameTime) {
  build();
  w.Step();
  press();
  // 1.4 s and then 1.55 s enclose the reload time of 1.5 s.
  w.StepSeconds(1.4);
  EXPECT_TRUE(launcher->isFire);
  w.StepSeconds(0.15);
  EXPECT_FALSE(launcher->isFire);
}

TEST_F(RocketLauncherTest, EmptyReserveLaunchesNothing) {
  build();
  weapon->ammo = 0;
  w.Step();
  press();
  EXPECT_EQ(missiles(), 0);
  // With no ammunition the reload must not begin either, or the fire buttons would be locked for a
  // missile that never left.
  EXPECT_FALSE(launcher->isFire);
  EXPECT_FALSE(locked("Fire"));
}

// The parameter is the stored auto-fire preference, 1 for on and 0 for off.
class PutAwayTest : public RocketLauncherTest, public ::testing::WithParamInterface<int> {};

TEST_P(PutAwayTest, PuttingAwayDuringTheReloadRestoresButtonsAndAutoFireAtOnce) {
  const int pref = GetParam();
  // Stored before build(), so the launcher meets the preference from its first frame.
  w.prefs().SetInt("AutoFire", pref);
  build();
  w.Step();
  press();
  ASSERT_TRUE(locked("Fire"));
  // Switched on by hand so that finding it hidden below is the work of putting the launcher away.
  dummy->SetActive(true);
  // No step follows before the checks: everything has to be restored inside this call, because an
  // inactive launcher gets no more updates to finish its reload.
  launcherGo->SetActive(false);
  EXPECT_FALSE(launcher->isFire);
  EXPECT_FALSE(locked("Fire"));
  EXPECT_FALSE(locked("LeftFire"));
  EXPECT_FALSE(dummy->activeSelf());
  EXPECT_TRUE(autoFireBtn->activeSelf());
  EXPECT_EQ(player->autoFire, pref == 1);
  EXPECT_EQ(talents->TurnAutoFire, pref == 1);
  EXPECT_FALSE(dust->isPlaying());

  // Back in hand, it fires at once: the abandoned reload holds nothing up.
  launcherGo->SetActive(true);
  w.Step();
  // The button has been down since the first press, so it must come up before a new press can
  // register.
  release();
  press();
  // One missile from before and one now. Only a few frames have passed, far less than 1.5 s, so a
  // reload still running would have blocked the second.
  EXPECT_EQ(missiles(), 2);
}

INSTANTIATE_TEST_SUITE_P(Preference, PutAwayTest, ::testing::Values(1, 0));

}  // namespace
