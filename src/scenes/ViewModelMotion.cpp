/*
 * Each LateUpdate turns the weapon's shot count, its reload time and the walking axes into one
 * offset and tilt from the rest pose, written whole, so nothing accumulates in the transform.
 */
#include "scenes/ViewModelMotion.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/World.h"

namespace scenes {

void ViewModelMotion::LateUpdate() {
  auto* w = weapon.get();
  auto* m = model.get();
  if (!w || !m) return;
  const float dt = world().time().deltaTime;
  // The first frame only records the count, as -1 means none seen yet; several shots within one
  // frame give a single kick.
  if (seenShots_ >= 0 && w->shotsFired != seenShots_) recoil = 1;
  seenShots_ = w->shotsFired;
  recoil = std::max(0.0f, recoil - dt * 9);
  // A reload: down and turned over the first third, held, back up over the last third.
  float dip = 0;
  if (w->reloading && w->reloadTime > 0) {
    // With reloadTime 2 and 1.5 remaining, done is 0.25 and dip about 0.76.
    float done = 1 - std::clamp(w->reloadRemaining() / w->reloadTime, 0.0f, 1.0f);
    dip = done < 0.33f ? done / 0.33f : done > 0.67f ? (1 - done) / 0.33f : 1;
  }
  const float moving = std::min(1.0f, std::fabs(world().input().GetAxis("Vertical")) + std::fabs(world().input().GetAxis("Horizontal")));
  walk_ = std::fmod(walk_ + dt * 9 * moving, 6.2831853f);
  const float ease = recoil * recoil;
  m->localPosition = rest + engine::Vector3{std::sin(walk_) * 0.012f * moving, -std::fabs(std::cos(walk_)) * 0.01f * moving - dip * 0.16f,
                                            -kickBack * ease};
  m->localRotation = engine::Quaternion::Euler(-kickUp * ease + dip * 35, 0, dip * 25);
}

void ViewModelMotion::reflect(engine::FieldVisitor& v) {
  v.field("weapon", weapon);
  v.field("model", model);
  v.field("rest", rest);
  v.field("kickBack", kickBack);
  v.field("kickUp", kickUp);
  v.field("recoil", recoil);
}

}  // namespace scenes
