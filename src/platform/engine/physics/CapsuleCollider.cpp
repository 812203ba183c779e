/*
 * Builds the world-space capsule from the local radius, height and axis, and reports those values
 * with the centre as the inputs the shape depends on.
 */
#include "platform/engine/physics/CapsuleCollider.h"

#include "platform/engine/Transform.h"

namespace engine {

ColliderShape CapsuleCollider::worldShape() const {
  Vector3 p, s;
  Quaternion q;
  transform().worldPose(p, q, s);
  float sc[3] = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
  int axis = Mathf::Clamp(direction, 0, 2);
  float along = sc[axis], across = 0;
  for (int i = 0; i < 3; ++i)
    if (i != axis) across = std::max(across, sc[i]);
  float r = radius * across;
  // The cap is taken off the half length: height 2, radius 0.5 and scale (1, 2, 1) along y give 2
  // - 0.5 = 1.5. When the caps use up the whole height, the core shrinks to a point.
  float halfCore = std::max(height * along * 0.5f - r, 0.0f);
  Vector3 local = axis == 0 ? Vector3::right() : (axis == 1 ? Vector3::up() : Vector3::forward());
  Vector3 dir = q * local;
  Vector3 c = p + q * Vector3::Scale(s, center);
  return ColliderShape::Capsule(c - dir * halfCore, c + dir * halfCore, r);
}

bool CapsuleCollider::shapeInputs(ShapeInputs& out) const {
  out = {};
  out.v[0] = center.x;
  out.v[1] = center.y;
  out.v[2] = center.z;
  out.v[3] = radius;
  out.v[4] = height;
  out.v[5] = float(direction);
  return true;
}

void CapsuleCollider::reflect(FieldVisitor& v) {
  Collider::reflect(v);
  v.field("radius", radius);
  v.field("height", height);
  v.field("direction", direction);
}

}  // namespace engine
