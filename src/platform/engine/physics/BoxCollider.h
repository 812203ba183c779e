#pragma once
#include "platform/engine/physics/Collider.h"

namespace engine {

// A box oriented and scaled by its transform.
class BoxCollider : public Collider {
 public:
  Vector3 size{1, 1, 1};  // metres, local space (before the transform's scale)

  ColliderShape worldShape() const override;
  bool shapeInputs(ShapeInputs& out) const override;
  void reflect(FieldVisitor& v) override;
};

}  // namespace engine
