#include "platform/engine/physics/BoxCollider.h"

#include "platform/engine/Transform.h"

namespace engine {

ColliderShape BoxCollider::worldShape() const {
  const Transform& t = transform();
  Vector3 s = t.lossyScale();
  Vector3 h = Vector3::Scale(size, s) * 0.5f;
  return ColliderShape::Box(t.TransformPoint(center), t.rotation(), {std::fabs(h.x), std::fabs(h.y), std::fabs(h.z)});
}

void BoxCollider::reflect(FieldVisitor& v) {
  Collider::reflect(v);
  v.field("size.x", size.x);
  v.field("size.y", size.y);
  v.field("size.z", size.z);
}

}  // namespace engine
