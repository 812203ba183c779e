#pragma once
// Base of the physics shapes. A collider exists for queries and contacts only while it is
// enabled and its object is active in the hierarchy: it registers with the world's PhysicsWorld
// in OnEnable and leaves it in OnDisable (which also runs on deactivation and before destruction).
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/physics/Bounds.h"
#include "platform/engine/physics/ColliderShape.h"
#include "platform/engine/physics/RaycastHit.h"

namespace engine {

class Rigidbody;

class Collider : public Component {
 public:
  ~Collider() override;

  // --- editor fields ---
  bool isTrigger = false;  // triggers report overlaps and never block
  Vector3 center;          // shape centre in the object's local space

  // World-space box around the shape, from the current transform.
  Bounds bounds() const;
  // The rigid body on this object or the nearest parent, or null (a static collider).
  Rigidbody* attachedRigidbody() const;
  // This collider alone, ignoring layers and its trigger flag; dir need not be unit length.
  bool Raycast(Vector3 origin, Vector3 dir, float maxDistance, RaycastHit& hit) const;
  // Nearest point of the shape to p, world space; p itself when p is inside.
  Vector3 ClosestPoint(Vector3 p) const;
  // The shape in world space from the current transform (scale included).
  virtual ColliderShape worldShape() const = 0;
  // Every value worldShape() reads besides the transforms of the object and its parents (the
  // centre, sizes, radius...), so the physics world can tell an unchanged shape without rebuilding
  // it. False (the default) when the shape depends on more: it is then rebuilt at every sync.
  struct ShapeInputs {
    float v[6] = {};
  };
  virtual bool shapeInputs(ShapeInputs& out) const;

  void OnEnable() override;
  void OnDisable() override;
  void reflect(FieldVisitor& v) override;

 protected:
  Collider() = default;
  Collider(const Collider& o) : Component(o), isTrigger(o.isTrigger), center(o.center) {}

 private:
  friend class PhysicsWorld;
  int slot_ = -1;  // index in the physics world's table while registered
};

}  // namespace engine
