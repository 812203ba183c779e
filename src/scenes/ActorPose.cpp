#include "scenes/ActorPose.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Animator.h"
#include "platform/engine/World.h"

namespace scenes {
namespace {

constexpr float kStridesPerUnit = 1.9f;   // radians of stride per unit walked
constexpr float kWalkSwing = 28;          // degrees of leg swing at walking pace
constexpr float kRunSwing = 44;           // at a run
constexpr float kRunSpeed = 3.5f;         // units per second that count as a full run
constexpr float kKickSeconds = 0.12f;     // a shot's kick of the gun arm
constexpr float kFlinchSeconds = 0.3f;

void pitch(engine::Transform* t, float degrees, float roll = 0) {
  if (t) t->localRotation = engine::Quaternion::Euler(degrees, 0, roll);
}

}  // namespace

void ActorPose::LateUpdate() {
  auto* a = GetComponent<engine::Animator>();
  if (!a) return;
  const float dt = world().time().deltaTime, now = float(world().time().time);
  if (a->GetBool("Dead")) {
    // Slack: arms out, legs a little apart.
    pitch(leftArm.get(), 0, -70);
    pitch(rightArm.get(), 0, 70);
    pitch(leftLeg.get(), 0, -12);
    pitch(rightLeg.get(), 0, 12);
    pitch(torso.get(), 0);
    return;
  }
  const float speed = std::max(0.0f, a->GetFloat("Speed"));
  phase = std::fmod(phase + speed * dt * kStridesPerUnit, 6.2831853f);
  const float run = std::clamp(speed / kRunSpeed, 0.0f, 1.0f);
  const float swing = speed > 0.01f ? std::sin(phase) * (kWalkSwing + (kRunSwing - kWalkSwing) * run) : 0.0f;
  const float breath = std::sin(now * 2.2f) * 2.5f;
  pitch(leftLeg.get(), swing);
  pitch(rightLeg.get(), -swing);
  const float flinch = std::clamp(1 - (now - a->GetFloat("Hit")) / kFlinchSeconds, 0.0f, 1.0f);
  pitch(torso.get(), (a->GetFloat("Hit") > 0 ? -14 * flinch : 0) + run * 8);
  if (a->GetBool("Aiming")) {
    // The gun at the shoulder: the right arm points ahead, the left holds the barrel.
    const float kick = std::clamp(1 - (now - a->GetFloat("Fire")) / kKickSeconds, 0.0f, 1.0f);
    pitch(rightArm.get(), -84 - (a->GetFloat("Fire") > 0 ? 14 * kick : 0));
    pitch(leftArm.get(), -70, 28);
  } else {
    pitch(leftArm.get(), -swing * 0.7f + breath, -4);
    pitch(rightArm.get(), swing * 0.7f - 20 + breath, 4);  // the gun carried low
  }
}

void ActorPose::reflect(engine::FieldVisitor& v) {
  v.field("leftLeg", leftLeg);
  v.field("rightLeg", rightLeg);
  v.field("leftArm", leftArm);
  v.field("rightArm", rightArm);
  v.field("torso", torso);
  v.field("phase", phase);
}

}  // namespace scenes
