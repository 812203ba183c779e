/*
 * Heals one player and removes the pack; `used` is set only once a player is found, so a call that
 * finds none leaves the pack usable.
 */
#include "kit/fpskit/HealthPickup.h"

#include "platform/engine/World.h"
#include "kit/fpskit/Player.h"

namespace fpskit {

void HealthPickup::PickUpItem(Player* player) {
  if (used) return;
  if (!player) player = world().FindObjectOfType<Player>();
  if (!player) return;
  used = true;
  player->Heal(healAmount);
  world().Destroy(&gameObject());
}

void HealthPickup::reflect(engine::FieldVisitor& v) {
  v.field("healAmount", healAmount);
  v.field("used", used);
}

}  // namespace fpskit
