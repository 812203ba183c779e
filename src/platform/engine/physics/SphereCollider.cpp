/*
 * Builds the world sphere from the local centre and radius, and exposes those values to shape
 * inputs and reflection.
 */
#include "platform/engine/physics/SphereCollider.h"

#include "platform/engine/Transform.h"

namespace engine {

ColliderShape SphereCollider::worldShape() const {
  Vector3 p, s;
  Quaternion q;
  transform().worldPose(p, q, s);
  // Absolute values keep mirrored scales positive: scale (1, -3, 2) turns radius 0.5 into 1.5.
  float k = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
  return ColliderShape::Sphere(p + q * Vector3::Scale(s, center), radius * k);
}

bool SphereCollider::shapeInputs(ShapeInputs& out) const {
  out = {};
  out.v[0] = center.x;
  out.v[1] = center.y;
  out.v[2] = center.z;
  out.v[3] = radius;
  return true;
}

void SphereCollider::reflect(FieldVisitor& v) {
  Collider::reflect(v);
  v.field("radius", radius);
}

}  // namespace engine
