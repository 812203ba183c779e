/*
 * Turns the box's local centre and size into an oriented box in world space, and hands out those
 * same six floats for the unchanged-shape check.
 */
#include "platform/engine/physics/BoxCollider.h"

#include "platform/engine/Transform.h"

namespace engine {

ColliderShape BoxCollider::worldShape() const {
  Vector3 p, s;
  Quaternion q;
  transform().worldPose(p, q, s);
  Vector3 h = Vector3::Scale(size, s) * 0.5f;
  // Absolute values keep the half-sizes non-negative under a mirrored scale: size 2 with scale -3
  // gives 3.
  return ColliderShape::Box(p + q * Vector3::Scale(s, center), q, {std::fabs(h.x), std::fabs(h.y), std::fabs(h.z)});
}

bool BoxCollider::shapeInputs(ShapeInputs& out) const {
  out = {};
  out.v[0] = center.x;
  out.v[1] = center.y;
  out.v[2] = center.z;
  out.v[3] = size.x;
  out.v[4] = size.y;
  out.v[5] = size.z;
  return true;
}

void BoxCollider::reflect(FieldVisitor& v) {
  Collider::reflect(v);
  v.field("size.x", size.x);
  v.field("size.y", size.y);
  v.field("size.z", size.z);
}

}  // namespace engine
