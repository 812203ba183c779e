/*
 * Moves its object along a list of points by elapsed time and turns it towards the target;
 * enabling and each late update both go through place().
 */
#include "scenes/CameraPath.h"

#include <algorithm>

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace scenes {

void CameraPath::OnEnable() {
  elapsed_ = 0;
  place(0);
}

void CameraPath::LateUpdate() {
  elapsed_ += engine::Time::deltaTime();
  place(elapsed_);
}

engine::Vector3 CameraPath::PositionAt(float t) const {
  if (points.empty()) return transform().position();
  if (points.size() == 1) return points.front();
  if (duration <= 0) return points.back();
  // Equal time on each leg of the path.
  const float legs = float(points.size() - 1);
  const float along = std::clamp(t / duration, 0.0f, 1.0f) * legs;
  // At the end `along` equals the leg count; the cap keeps leg + 1 in range. Three points,
  // halfway: along 1, leg 1, the middle point.
  const std::size_t leg = std::min(std::size_t(along), points.size() - 2);
  return engine::Vector3::Lerp(points[leg], points[leg + 1], along - float(leg));
}

void CameraPath::place(float t) {
  const engine::Vector3 at = PositionAt(t);
  transform().SetPosition(at);
  const engine::Vector3 look = target - at;
  // On the target there is no direction, so the last rotation stays.
  if (look.sqrMagnitude() > 1e-6f) transform().SetRotation(engine::Quaternion::LookRotation(look));
}

}  // namespace scenes
