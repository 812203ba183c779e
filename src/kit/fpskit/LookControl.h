#pragma once
// Mouse and touch look: "Mouse X" turns the body (yaw), "Mouse Y" tilts the camera (pitch),
// both around a base rotation that spawns set. Axis values are scaled by `sensitivity` (degrees
// per unit); the touch look pad's jitter is smoothed by `smoothing` (0 off, towards 1 heavier).
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace fpskit {

class LookControl : public engine::Component {
 public:
  engine::Ref<engine::Transform> cameraTransform;  // pitched; the own transform is yawed
  float basePitch = 0;       // degrees
  float baseYaw = 0;         // degrees
  float sensitivity = 1;     // degrees per axis unit
  float smoothing = 0;       // 0..0.95
  float minPitch = -80, maxPitch = 80;

  float pitch = 0;           // degrees relative to basePitch
  float yaw = 0;             // degrees relative to baseYaw

  // A new base (spawn point's pitch and yaw); the look offsets start again from zero.
  void SetBaseRotation(float pitchDeg, float yawDeg);
  float worldYaw() const { return baseYaw + yaw; }
  float worldPitch() const { return basePitch + pitch; }

  void Awake() override;
  void Update() override;
  void OnDisable() override;

  void reflect(engine::FieldVisitor& v) override;

 private:
  void apply();
  float smoothX_ = 0, smoothY_ = 0;
};

}  // namespace fpskit
