/*
 * Ties a collider's place in the physics world to its enabled state and answers queries against
 * this one shape. Those queries rebuild the shape from the current transform on each call, so they
 * do not depend on the physics world's last sync.
 */
#include "platform/engine/physics/Collider.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/physics/ShapeGeometry.h"

namespace engine {

Collider::~Collider() {
  // Normally OnDisable has unregistered us; this covers a component torn down without it.
  if (slot_ >= 0)
    if (auto* pw = PhysicsWorld::find(world())) pw->remove(*this);
}

Bounds Collider::bounds() const { return worldShape().aabb(); }

Rigidbody* Collider::attachedRigidbody() const { return GetComponentInParent<Rigidbody>(); }

bool Collider::Raycast(Vector3 origin, Vector3 dir, float maxDistance, RaycastHit& hit) const {
  Vector3 d = dir.normalized();
  if (d.sqrMagnitude() == 0) return false;
  float t;
  Vector3 n;
  if (!ShapeGeometry::Raycast(worldShape(), origin, d, maxDistance, t, n)) return false;
  // The query is const but the hit hands out a mutable collider.
  hit.collider = const_cast<Collider*>(this);
  hit.distance = t;
  hit.point = origin + d * t;
  hit.normal = n;
  return true;
}

Vector3 Collider::ClosestPoint(Vector3 p) const { return ShapeGeometry::ClosestPoint(worldShape(), p); }

void Collider::OnEnable() { PhysicsWorld::of(world()).add(*this); }

void Collider::OnDisable() {
  // Leaving goes through find, not of, so that disabling a collider during teardown does not
  // create a physics world just to leave it.
  if (auto* pw = PhysicsWorld::find(world())) pw->remove(*this);
}

void Collider::reflect(FieldVisitor& v) {
  v.field("isTrigger", isTrigger);
  v.field("center.x", center.x);
  v.field("center.y", center.y);
  v.field("center.z", center.z);
}

bool Collider::shapeInputs(ShapeInputs& out) const {
  out = {};
  return false;
}

}  // namespace engine
