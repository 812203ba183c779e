/*
 * Runs a weapon's cycle from input through ammunition and timing to a ray cast or a thrown
 * grenade. Update advances a running reload before it reads input, so a reload that ends this
 * frame allows a shot in the same frame. Fire takes the round and sets the next due time before it
 * calls castShot or throwGrenade, and it starts a reload itself when the clip runs out. Reload
 * starts a timer, and the rounds move from reserve to clip in finishReload.
 */
#include "kit/fpskit/Weapon.h"

#include <algorithm>

#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/engine/audio/AudioSource.h"
#include "kit/fpskit/DamageRouter.h"
#include "kit/fpskit/Grenade.h"
#include "kit/fpskit/KitPhysics.h"
#include "kit/fpskit/MissionHooks.h"
#include "kit/fpskit/Player.h"

namespace fpskit {

void Weapon::Awake() {
  if (!player) player = GetComponentInParent<Player>();
}

void Weapon::applyStats(const WeaponStats& s) {
  weaponNumber = s.number;
  weaponName = s.name;
  damage = s.damage;
  range = s.range;
  spread = s.spread;
  pellets = s.pellets;
  force = s.force;
  roundsPerClip = s.roundsPerClip;
  maxAmmo = s.maxAmmo;
  fireRate = s.fireRate;
  reloadTime = s.reloadTime;
  // The full clip comes on top of the reserve: 30 per clip and 150 ammo make 180 rounds.
  bulletsLeft = s.roundsPerClip;
  ammo = s.ammo;
}

void Weapon::applyGrenadeStats(const GrenadeStats& g) {
  weaponNumber = 0;
  weaponName = "Grenade";
  isGrenade = true;
  // Sends Fire to its reserve branch, so the clip size of 0 set below never blocks a throw.
  nonReloading = true;
  cycleSelect = false;
  damage = g.damage;
  range = g.radius;
  force = g.force;
  fireRate = g.fireRate;
  throwSpeed = g.throwSpeed;
  maxAmmo = g.maxAmmo;
  ammo = g.ammo;
  roundsPerClip = 0;
  bulletsLeft = 0;
}

void Weapon::Update() {
  float dt = world().time().deltaTime;
  // Runs ahead of the check for a dead player, so a reload in progress still completes after
  // death.
  if (reloading) {
    reloadLeft_ -= dt;
    if (reloadLeft_ <= 0) finishReload();
  }
  if (player && player->dead) return;
  auto& in = world().input();
  if (in.GetButtonDown("Reload")) Reload();
  // A grenade ignores the held button here; Weapons::ThrowGrenade calls Fire on it directly.
  if (!isGrenade && in.GetButton("Fire")) Fire();
}

void Weapon::OnDisable() {
  // Putting the weapon away abandons a reload; the rounds stay in the reserve.
  reloading = false;
  reloadLeft_ = 0;
}

bool Weapon::Fire() {
  if (!haveWeapon || reloading) return false;
  if (player && player->dead) return false;
  double now = world().time().time;
  if (now < nextFireTime_) return false;
  if (nonReloading) {
    if (ammo <= 0) return false;
    --ammo;
  } else {
    // The clip can still be empty here when OnDisable abandoned the earlier reload or the reserve
    // had run out, so this tries again.
    if (bulletsLeft <= 0) {
      Reload();
      return false;
    }
    --bulletsLeft;
  }
  // Keep the cadence exact when the trigger is held: the next shot is due one interval after
  // this one was due, not after the frame that happened to fire it.
  double due = now - nextFireTime_ < world().time().deltaTime ? nextFireTime_ : now;
  // With fireRate 0.1, a shot due at 1.00 and fired at 1.01 in a 0.016 s frame makes the next one
  // due at 1.10, not 1.11. After a longer pause the count starts from now, so idle time does not
  // store up extra shots.
  nextFireTime_ = due + std::max(fireRate, 0.0f);
  ++shotsFired;
  if (!fireSound.empty())
    if (auto* source = GetComponent<engine::AudioSource>()) {
      MissionHooks* hooks = MissionHooks::of(world());
      if (!hooks || hooks->soundOn()) source->PlayOneShot(fireSound);
    }
  if (isGrenade) throwGrenade();
  else castShot();
  // Firing the last round starts the reload at once. With no reserve, Reload returns false and the
  // clip stays at 0.
  if (!nonReloading && bulletsLeft == 0) Reload();
  return true;
}

bool Weapon::Reload() {
  if (nonReloading || reloading || !haveWeapon) return false;
  if (bulletsLeft >= roundsPerClip || ammo <= 0) return false;
  reloading = true;
  reloadLeft_ = std::max(reloadTime, 0.0f);
  // A zero or negative reload time fills the clip within this call, without waiting for Update.
  if (reloadLeft_ == 0) finishReload();
  return true;
}

void Weapon::finishReload() {
  // With 30 per clip, 12 left and 10 in reserve, take is min(18, 10) = 10: the clip ends at 22 and
  // the reserve at 0.
  int take = std::min(roundsPerClip - bulletsLeft, ammo);
  bulletsLeft += take;
  ammo -= take;
  reloading = false;
  reloadLeft_ = 0;
}

void Weapon::castShot() {
  engine::Transform* eye = player && player->cameraTransform ? player->cameraTransform.get() : &transform();
  engine::Vector3 origin = eye->position();
  engine::Quaternion aim = eye->rotation();
  auto& rnd = world().random();
  for (int i = 0; i < std::max(pellets, 1); ++i) {
    // Drawn anew for each pellet, up to `spread` degrees either way in pitch and in yaw.
    // Multiplying it on the right of `aim` applies it in the eye's own frame, so the pellets
    // scatter around the view direction.
    engine::Quaternion off = spread > 0 ? engine::Quaternion::Euler(rnd.Range(-spread, spread), rnd.Range(-spread, spread), 0)
                                        : engine::Quaternion::identity();
    engine::Vector3 dir = (aim * off) * engine::Vector3::forward();
    RayHit hit;
    if (!KitPhysics::raycast(world(), origin, dir, range, layerMask, hit)) continue;
    DamageInfo info;
    info.amount = damage;
    info.distance = hit.distance;
    info.point = hit.point;
    info.direction = dir;
    info.attackerFaction = 1;
    // The push is given whether or not the object takes damage.
    KitPhysics::addImpulse(*hit.object, dir * force);
    if (DamageRouter::apply(*hit.object, info)) {
      // Counts pellets, not shots: one shot of 8 pellets can add 8. A ray that meets nothing adds
      // to neither counter.
      ++hits;
    } else {
      ++impacts;
      lastImpact = hit.point;
    }
  }
}

void Weapon::throwGrenade() {
  if (!grenadeTemplate) return;
  engine::Transform* eye = player && player->cameraTransform ? player->cameraTransform.get() : &transform();
  engine::Vector3 fwd = eye->forward();
  engine::GameObject& g = world().Instantiate(*grenadeTemplate, eye->position() + fwd * 0.8f, eye->rotation());
  // The extra 3 on y is added after the aim is scaled, so it does not turn with the eye.
  if (auto* gr = g.GetComponent<Grenade>()) gr->launch(fwd * throwSpeed + engine::Vector3{0, 3, 0});
}

void Weapon::reflect(engine::FieldVisitor& v) {
  v.field("weaponNumber", weaponNumber);
  v.field("weaponName", weaponName);
  v.field("damage", damage);
  v.field("range", range);
  v.field("spread", spread);
  v.field("pellets", pellets);
  v.field("force", force);
  v.field("roundsPerClip", roundsPerClip);
  v.field("maxAmmo", maxAmmo);
  v.field("fireRate", fireRate);
  v.field("reloadTime", reloadTime);
  v.field("bulletsLeft", bulletsLeft);
  v.field("ammo", ammo);
  v.field("haveWeapon", haveWeapon);
  v.field("cycleSelect", cycleSelect);
  v.field("nonReloading", nonReloading);
  v.field("reloading", reloading);
  v.field("player", player);
  v.field("layerMask", layerMask);
  v.field("isGrenade", isGrenade);
  v.field("grenadeTemplate", grenadeTemplate);
  v.field("throwSpeed", throwSpeed);
  v.field("fireSound", fireSound);
  v.field("shotsFired", shotsFired);
  v.field("hits", hits);
  v.field("impacts", impacts);
}

void Weapon::operations(engine::OperationList& ops) {
  // Fire's result is dropped here; shotsFired shows whether a shot went off.
  ops.add("Fire", [this](const engine::OperationArg&) { Fire(); });
  ops.add("Reload", [this](const engine::OperationArg&) { Reload(); });
}

}  // namespace fpskit
