#include "platform/engine/physics/SphereCollider.h"

#include "platform/engine/Transform.h"

namespace engine {

ColliderShape SphereCollider::worldShape() const {
  const Transform& t = transform();
  Vector3 s = t.lossyScale();
  float k = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
  return ColliderShape::Sphere(t.TransformPoint(center), radius * k);
}

void SphereCollider::reflect(FieldVisitor& v) {
  Collider::reflect(v);
  v.field("radius", radius);
}

}  // namespace engine
