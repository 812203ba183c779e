#pragma once
// A weapon lying in the level. Taking it (PickUpItem) marks the player's weapon of that number
// as carried, adds `ammoToAdd` rounds to its reserve (capped at its maximum), selects it, tells
// the mission (MissionHooks::weaponPickedUp) and removes the pickup.
#include "platform/engine/Component.h"

namespace fpskit {

class Weapons;

class WeaponPickup : public engine::Component {
 public:
  int weaponNumber = 8;
  int ammoToAdd = 60;
  bool used = false;

  // With null, the scene's weapons component. Returns false (and stays) when there is no
  // weapon of that number to take.
  bool PickUpItem(Weapons* weapons = nullptr);

  void reflect(engine::FieldVisitor& v) override;
};

}  // namespace fpskit
