#include "platform/engine/physics/SphereCollider.h"

#include "platform/engine/Transform.h"

namespace engine {

ColliderShape SphereCollider::worldShape() const {
  Vector3 p, s;
  Quaternion q;
  transform().worldPose(p, q, s);
  float k = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
  return ColliderShape::Sphere(p + q * Vector3::Scale(s, center), radius * k);
}

void SphereCollider::reflect(FieldVisitor& v) {
  Collider::reflect(v);
  v.field("radius", radius);
}

}  // namespace engine
