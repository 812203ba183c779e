#include "actors/BulletsAllpickup.h"

#include <string>

#include "actors/PickupCoins.h"
#include "platform/engine/World.h"
#include "kit/fpskit/ObjectPool.h"
#include "kit/fpskit/PlayerCamera.h"
#include "kit/fpskit/Weapon.h"
#include "kit/fpskit/Weapons.h"

namespace game {

void BulletsAllpickup::OnEnable() {
  collected = false;
  // Handed out again by the pool: a fresh five seconds, and the wait of its earlier life must not
  // take it away early. The first time, Start schedules it.
  if (started_) scheduleDisable();
}

void BulletsAllpickup::Start() {
  myTransform = &transform();
  if (!weaponObj)
    if (auto* cam = fpskit::PlayerCamera::main(world())) weaponObj = cam->weaponObject;
  if (!weapons && weaponObj) weapons = weaponObj->GetComponentInChildren<fpskit::Weapons>(true);
  started_ = true;
  scheduleDisable();
}

void BulletsAllpickup::scheduleDisable() {
  CancelInvoke("DisablePickup");
  Invoke("DisablePickup", kLifetime, [this] { gameObject().SetActive(false); });
}

void BulletsAllpickup::PickUpItem() {
  // A pickup goes at the end of the frame (or back to its pool); a second contact before then
  // must not add its rounds again.
  if (collected) return;
  collected = true;
  weapon = weapons ? weapons->current() : nullptr;
  if (weapon) {
    fpskit::Weapon& w = *weapon;
    if (w.ammo + ammoToAdd > w.maxAmmo) {
      w.ammo = w.maxAmmo;
      ShowCollectedText("Max Ammo");
    } else {
      w.ammo += ammoToAdd;
      ShowCollectedText("Ammo Added+" + std::to_string(ammoToAdd));
    }
  }
  PlayPickupSound(*this, pickupSound, myTransform ? myTransform->position() : transform().position());
  if (weapon && !weapon->reloading && !weapon->haveWeapon && !weapon->nonReloading) {
    weapon->haveWeapon = true;
    weapons->SelectWeapon(weapon->weaponNumber, false);
  }
  // A pooled pickup goes back to its pool instead of being destroyed, so the pool keeps it.
  bool recycled = false;
  if (removeOnUse) {
    FreePooledObjects();
    if (objectPoolIndex != 0)
      if (auto* pool = fpskit::ObjectPool::find(world())) recycled = pool->Recycle(objectPoolIndex, gameObject());
  }
  if (!recycled) world().Destroy(&gameObject());
}

void BulletsAllpickup::FreePooledObjects() { ReleaseAttachedObjects(*this); }

void BulletsAllpickup::reflect(engine::FieldVisitor& v) {
  v.field("weaponObj", weaponObj);
  v.field("weapons", weapons);
  v.field("weapon", weapon);
  v.field("myTransform", myTransform);
  v.field("weaponNumber", weaponNumber);
  v.field("objectPoolIndex", objectPoolIndex);
  v.field("removeOnUse", removeOnUse);
  v.field("pickupSound", pickupSound);
  v.field("fullSound", fullSound);
  v.field("ammoPickupReticle", ammoPickupReticle);
  v.field("ammoToAdd", ammoToAdd);
  v.field("collected", collected);
}

void BulletsAllpickup::operations(engine::OperationList& ops) {
  ops.add("PickUpItem", [this](const engine::OperationArg&) { PickUpItem(); });
}

}  // namespace game
