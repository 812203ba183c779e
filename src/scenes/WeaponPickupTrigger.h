#pragma once
// Lets the player take a weapon lying in the level by walking into it: the first contact of the
// player's body with this trigger calls the kit's WeaponPickup on the same object.
#include "platform/engine/Component.h"

namespace scenes {

class WeaponPickupTrigger : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace scenes
