/*
 * Passes a contact by an object tagged Player to the pickup beside this trigger, unless that is
 * missing or already used.
 */
#include "scenes/WeaponPickupTrigger.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/physics/Collider.h"
#include "kit/fpskit/WeaponPickup.h"

namespace scenes {

void WeaponPickupTrigger::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  if (auto* pickup = GetComponent<fpskit::WeaponPickup>(); pickup && !pickup->used) pickup->PickUpItem();
}

}  // namespace scenes
