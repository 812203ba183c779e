#pragma once
#include "platform/engine/physics/Collider.h"

namespace engine {

// A sphere; the radius grows with the largest axis of the transform's scale.
class SphereCollider : public Collider {
 public:
  float radius = 0.5f;  // metres, local

  ColliderShape worldShape() const override;
  bool shapeInputs(ShapeInputs& out) const override;
  void reflect(FieldVisitor& v) override;
};

}  // namespace engine
