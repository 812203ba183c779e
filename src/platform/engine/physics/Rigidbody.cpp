/*
 * Collects pushes and move requests for a body and keeps it registered with the world's physics
 * while enabled. Continuous forces and move targets are only stored here, for the fixed step to
 * use; impulses change velocity at once. Explosions are reduced to one push through AddForce.
 */
#include "platform/engine/physics/Rigidbody.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/PhysicsWorld.h"

namespace engine {

// Pending force, move targets and slot_ are not copied, so a copy starts unregistered with slot_
// at -1.
Rigidbody::Rigidbody(const Rigidbody& o)
    : Component(o), velocity(o.velocity), angularVelocity(o.angularVelocity), mass(o.mass), drag(o.drag),
      angularDrag(o.angularDrag), useGravity(o.useGravity), isKinematic(o.isKinematic), restitution(o.restitution),
      friction(o.friction) {}

Rigidbody::~Rigidbody() {
  if (slot_ >= 0)
    if (auto* pw = PhysicsWorld::find(world())) pw->remove(*this);
}

void Rigidbody::AddForce(Vector3 f, ForceMode m) {
  // Zero or negative mass gives 0, so an Impulse then changes nothing instead of dividing by zero.
  float invMass = mass > 0 ? 1.0f / mass : 0.0f;
  switch (m) {
    case ForceMode::Force: force_ += f; break;
    // Scaled by mass because force_ is in newtons: 3 m/s^2 on 2 kg adds 6 N.
    case ForceMode::Acceleration: force_ += f * mass; break;
    case ForceMode::Impulse: velocity += f * invMass; break;
    case ForceMode::VelocityChange: velocity += f; break;
  }
}

void Rigidbody::AddExplosionForce(float force, Vector3 pos, float radius, float upwards, ForceMode m) {
  // Distance to the nearest point of the body's colliders (its position when it has none).
  Vector3 bodyPos = position();
  Vector3 nearest = bodyPos;
  float best = (bodyPos - pos).magnitude();
  for (Collider* c : gameObject().GetComponentsInChildren<Collider>()) {
    // A child collider belonging to another body must not bring this one into range.
    if (c->attachedRigidbody() != this) continue;
    Vector3 p = c->ClosestPoint(pos);
    float d = (p - pos).magnitude();
    if (d < best) { best = d; nearest = p; }
  }
  if (radius > 0 && best > radius) return;
  Vector3 origin = pos - Vector3{0, upwards, 0};
  Vector3 dir = (nearest - origin).normalized();
  // A push origin exactly at the nearest point gives no direction, so push straight up.
  if (dir.sqrMagnitude() == 0) dir = Vector3::up();
  // Uses the distance from pos, not the lowered origin: radius 10 and best 4 give 0.6. A radius of
  // 0 or less means no limit and full force.
  float falloff = radius > 0 ? 1.0f - best / radius : 1.0f;
  AddForce(dir * (force * falloff), m);
}

void Rigidbody::MovePosition(Vector3 p) { targetPosition_ = p; hasTargetPosition_ = true; }
void Rigidbody::MoveRotation(Quaternion q) { targetRotation_ = q; hasTargetRotation_ = true; }
Vector3 Rigidbody::position() const { return transform().position(); }

void Rigidbody::OnEnable() { PhysicsWorld::of(world()).add(*this); }

void Rigidbody::OnDisable() {
  if (auto* pw = PhysicsWorld::find(world())) pw->remove(*this);
}

void Rigidbody::reflect(FieldVisitor& v) {
  v.field("mass", mass);
  v.field("drag", drag);
  v.field("angularDrag", angularDrag);
  v.field("useGravity", useGravity);
  v.field("isKinematic", isKinematic);
  v.field("restitution", restitution);
  v.field("friction", friction);
  v.field("velocity.x", velocity.x);
  v.field("velocity.y", velocity.y);
  v.field("velocity.z", velocity.z);
}

}  // namespace engine
