/*
 * Holds the look as a base rotation plus offsets. Each update smooths the mouse axes into the
 * offsets, and apply() writes yaw to the body and pitch to the camera. A new base also clears the
 * smoothing state, so earlier movement does not leak into the new view.
 */
#include "kit/fpskit/LookControl.h"

#include <algorithm>

#include "platform/engine/World.h"
#include "kit/fpskit/Player.h"

namespace fpskit {

void LookControl::Awake() { apply(); }

void LookControl::SetBaseRotation(float pitchDeg, float yawDeg) {
  basePitch = pitchDeg;
  baseYaw = yawDeg;
  pitch = yaw = 0;
  smoothX_ = smoothY_ = 0;
  apply();
}

void LookControl::Update() {
  // The cursor is the look while playing (a window backend turns it into mouse look); a pause,
  // a panel that stops time, or death frees it.
  bool dead = false;
  if (auto* p = GetComponent<Player>()) dead = p->dead;
  world().app().cursorLock = !dead && world().time().timeScale > 0 ? engine::CursorLockMode::Locked : engine::CursorLockMode::None;
  if (dead) return;
  auto& in = world().input();
  float s = std::clamp(smoothing, 0.0f, 0.95f);
  // With smoothing 0.5, an axis held at 1 gives 0.5, then 0.75. The cap of 0.95 above matters
  // because at 1 the input would have no weight at all.
  smoothX_ = smoothX_ * s + in.GetAxis("Mouse X") * (1 - s);
  smoothY_ = smoothY_ * s + in.GetAxis("Mouse Y") * (1 - s);
  yaw += smoothX_ * sensitivity;
  // The limits apply to world pitch, so the base is taken off them: with basePitch 20 and maxPitch
  // 80 the offset stops at 60.
  pitch = std::clamp(pitch - smoothY_ * sensitivity, minPitch - basePitch, maxPitch - basePitch);
  apply();
}

// Update no longer runs once disabled, so the cursor has to be freed here.
void LookControl::OnDisable() { world().app().cursorLock = engine::CursorLockMode::None; }

void LookControl::apply() {
  transform().SetRotation(engine::Quaternion::Euler(0, worldYaw(), 0));
  if (cameraTransform) cameraTransform->localRotation = engine::Quaternion::Euler(worldPitch(), 0, 0);
}

void LookControl::reflect(engine::FieldVisitor& v) {
  v.field("cameraTransform", cameraTransform);
  v.field("basePitch", basePitch);
  v.field("baseYaw", baseYaw);
  v.field("sensitivity", sensitivity);
  v.field("smoothing", smoothing);
  v.field("pitch", pitch);
  v.field("yaw", yaw);
}

}  // namespace fpskit
