#include "kit/fpskit/PlayerCamera.h"

#include "platform/engine/World.h"
#include "kit/fpskit/Player.h"

namespace fpskit {

PlayerCamera* PlayerCamera::main(engine::World& w) { return w.FindObjectOfType<PlayerCamera>(); }

void PlayerCamera::reflect(engine::FieldVisitor& v) {
  v.field("player", player);
  v.field("weaponObject", weaponObject);
  v.field("camera", camera);
  v.field("thirdPerson", thirdPerson);
  v.field("thirdPersonDistance", thirdPersonDistance);
}

}  // namespace fpskit
