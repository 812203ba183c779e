/*
 * Creates the third-person view on first demand as a child of this object, then keeps its position
 * and active state in step with the public fields each frame. The eyes' camera keeps its own
 * settings, which the new one copies once.
 */
#include "kit/fpskit/PlayerCamera.h"

#include "platform/engine/World.h"
#include "kit/fpskit/Player.h"

namespace fpskit {

PlayerCamera* PlayerCamera::main(engine::World& w) { return w.FindObjectOfType<PlayerCamera>(); }

void PlayerCamera::LateUpdate() {
  // Once the view exists this must go on running, since clearing the flag is what deactivates it
  // below.
  if (!thirdPerson && !thirdPersonView_) return;
  if (!thirdPersonView_) {
    engine::GameObject& view = world().CreateGameObject("ThirdPersonView", &transform());
    auto& cam = view.AddComponent<engine::Camera>();
    if (camera) {
      cam.depth = camera->depth + 0.5f;  // over the eyes', under any camera drawn over those
      cam.fieldOfView = camera->fieldOfView;
      cam.nearClipPlane = camera->nearClipPlane;
      cam.farClipPlane = camera->farClipPlane;
    }
    thirdPersonView_ = &view;
  }
  // Local to this object, so the view turns with the eyes; rewritten each frame so changed
  // distances take effect.
  thirdPersonView_->transform().localPosition = {0, thirdPersonHeight, -thirdPersonDistance};
  if (thirdPersonView_->activeSelf() != thirdPerson) thirdPersonView_->SetActive(thirdPerson);
}

void PlayerCamera::reflect(engine::FieldVisitor& v) {
  v.field("player", player);
  v.field("weaponObject", weaponObject);
  v.field("camera", camera);
  v.field("thirdPerson", thirdPerson);
  v.field("thirdPersonDistance", thirdPersonDistance);
  v.field("thirdPersonHeight", thirdPersonHeight);
}

}  // namespace fpskit
