/*
 * Hands a weapon and its rounds to the player once, then removes its own object.
 */
#include "kit/fpskit/WeaponPickup.h"

#include <algorithm>

#include "platform/engine/World.h"
#include "kit/fpskit/MissionHooks.h"
#include "kit/fpskit/Weapon.h"
#include "kit/fpskit/Weapons.h"

namespace fpskit {

bool WeaponPickup::PickUpItem(Weapons* weapons) {
  if (used) return false;
  if (!weapons) weapons = world().FindObjectOfType<Weapons>(true);
  Weapon* w = weapons ? weapons->weapon(weaponNumber) : nullptr;
  if (!w) return false;
  // Set only once a weapon is found, so a failed try can be repeated, and before the calls below,
  // so a repeated call gets nothing.
  used = true;
  w->haveWeapon = true;
  w->ammo = std::min(w->maxAmmo, w->ammo + ammoToAdd);
  // haveWeapon must already be true here, because SelectWeapon refuses a weapon that is not
  // carried.
  weapons->SelectWeapon(weaponNumber);
  if (auto* hooks = MissionHooks::of(world())) hooks->weaponPickedUp(*w);
  world().Destroy(&gameObject());
  return true;
}

void WeaponPickup::reflect(engine::FieldVisitor& v) {
  v.field("weaponNumber", weaponNumber);
  v.field("ammoToAdd", ammoToAdd);
  v.field("used", used);
}

}  // namespace fpskit
