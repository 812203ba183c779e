#pragma once
#include "platform/engine/physics/Collider.h"

namespace engine {

// A capsule along one local axis: `height` is the full length, caps included.
class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;  // metres, local
  float height = 2;     // metres, local, end to end (never shorter than 2 * radius)
  int direction = 1;    // local axis: 0 x, 1 y, 2 z

  ColliderShape worldShape() const override;
  bool shapeInputs(ShapeInputs& out) const override;
  void reflect(FieldVisitor& v) override;
};

}  // namespace engine
