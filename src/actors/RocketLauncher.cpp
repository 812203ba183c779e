/*
 * Fires one rocket at a time and keeps the fire buttons locked until the reload ends. Update
 * starts a launch by setting isFire, locking the buttons and starting the Wait coroutine. Wait
 * ends it normally, while OnDisable ends it early, so the two undo the same state and must be kept
 * in step.
 */
#include "actors/RocketLauncher.h"

#include "platform/engine/World.h"
#include "kit/fpskit/Player.h"
#include "kit/fpskit/Weapon.h"
#include "kit/kits/TouchControls.h"
#include "roles/AutoFireSwitchRole.h"
#include "progress/GameConfiguration.h"

namespace game {

// Looked up on first need and then kept. With none in the scene it returns null, and Update then
// never fires.
kits::TouchControls* RocketLauncher::controls() {
  if (!touchControls) touchControls = kits::TouchControls::find(world());
  return touchControls.get();
}

void RocketLauncher::lockFireButtons(bool locked) {
  if (auto* tc = controls()) {
    tc->SetLocked(fireButton, locked);
    tc->SetLocked(leftSideFireButton, locked);
  }
}

// The wait is copied once, so a later change to nextFireTime does not alter the reload.
void RocketLauncher::Start() { wfs = nextFireTime; }

void RocketLauncher::OnEnable() {
  if (AutoFireBtn) AutoFireBtn->SetActive(false);
  if (rocketLauncherWeaponBehaviour && rocketLauncherWeaponBehaviour->player)
    setAutoFireSwitch(*rocketLauncherWeaponBehaviour->player, false);
}

void RocketLauncher::OnDisable() {
  isFire = false;
  // Stopped because this method does the cleanup itself; a leftover Wait could otherwise clear
  // isFire and unlock the buttons in the middle of a later launch.
  reload_.stop();
  lockFireButtons(false);
  if (dummyFireButton) dummyFireButton->SetActive(false);
  if (AutoFireBtn) AutoFireBtn->SetActive(true);
  if (rocketLauncherWeaponBehaviour && rocketLauncherWeaponBehaviour->player)
    setAutoFireSwitch(*rocketLauncherWeaponBehaviour->player, GameConfiguration::GetAutoFirePref() == 1);
  if (dustParticleSystem) dustParticleSystem->Stop();
}

void RocketLauncher::Update() {
  if (!rocketLauncherWeaponBehaviour || rocketLauncherWeaponBehaviour->ammo < 1) return;
  kits::TouchControls* tc = controls();
  // A press during the reload is dropped, not queued.
  if (!tc || !tc->GetButtonDown("Fire") || isFire) return;
  isFire = true;
  lockFireButtons(true);
  if (dustParticleSystem) dustParticleSystem->Play();
  if (missile && spawnPoint) {
    engine::GameObject& m = world().Instantiate(*missile, spawnPoint.get());
    // The pose is set while the missile is still a child of spawnPoint, so it is relative to the
    // muzzle. Detaching comes last, so the missile stops following the launcher.
    m.transform().localPosition = engine::Vector3::zero();
    m.transform().localRotation = engine::Quaternion::Euler(90, 0, 0);
    m.transform().SetParent(nullptr);
    ++launches;
  }
  if (rocketLauncherAnim) rocketLauncherAnim->SetTrigger("Reload");
  reload_ = StartCoroutine(Wait());
}

engine::Routine RocketLauncher::Wait() {
  co_await engine::WaitForSeconds{wfs};
  isFire = false;
  lockFireButtons(false);
  if (dummyFireButton) dummyFireButton->SetActive(false);
  if (dustParticleSystem) dustParticleSystem->Stop();
}

void RocketLauncher::reflect(engine::FieldVisitor& v) {
  v.field("fireButton", fireButton);
  v.field("leftSideFireButton", leftSideFireButton);
  v.field("touchControls", touchControls);
  v.field("dummyFireButton", dummyFireButton);
  v.field("AutoFireBtn", AutoFireBtn);
  v.field("dustParticleSystem", dustParticleSystem);
  v.required("missile", missile);
  v.required("spawnPoint", spawnPoint);
  v.required("rocketLauncherWeaponBehaviour", rocketLauncherWeaponBehaviour);
  v.field("rocketLauncherAnim", rocketLauncherAnim);
  v.field("nextFireTime", nextFireTime);
  v.field("isFire", isFire);
  v.field("wfs", wfs);
  v.field("launches", launches);
}

}  // namespace game
