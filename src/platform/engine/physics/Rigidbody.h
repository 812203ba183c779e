#pragma once
// A body moved by the physics step. Dynamic bodies (not kinematic) get gravity, drag, forces and
// their velocity, then are pushed out of solid colliders they ran into (bouncing by restitution).
// Kinematic bodies move only by MovePosition/MoveRotation or their transform, never by gravity.
// The colliders on this object and its children (without a body of their own) belong to it.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };

class Rigidbody : public Component {
 public:
  // --- motion ---
  Vector3 velocity;         // m/s, world
  Vector3 angularVelocity;  // rad/s, world axis
  // --- editor fields ---
  float mass = 1;           // kg
  float drag = 0;           // 1/s, linear damping
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  float restitution = 0;    // 0 dead stop .. 1 full bounce, normal speed kept on impact (grenades)
  float friction = 0.2f;    // share of the sliding speed lost per contact step, 0..1

  ~Rigidbody() override;

  // Force and Acceleration act over the next fixed step; Impulse and VelocityChange at once.
  void AddForce(Vector3 f, ForceMode m = ForceMode::Force);
  // Pushes away from `pos`, falling off linearly to nothing at `radius` (metres, measured to the
  // body's nearest collider point). `upwards` lowers the push origin by that many metres so the
  // body is also lifted. Bodies beyond the radius are untouched.
  void AddExplosionForce(float force, Vector3 pos, float radius, float upwards = 0, ForceMode m = ForceMode::Force);
  // Moves the body to p (rotation to q) at the next fixed step; a kinematic body so moved counts
  // as running into what it meets there.
  void MovePosition(Vector3 p);
  void MoveRotation(Quaternion q);
  Vector3 position() const;
  bool isDynamic() const { return !isKinematic; }

  void OnEnable() override;
  void OnDisable() override;
  void reflect(FieldVisitor& v) override;

  Rigidbody() = default;
  Rigidbody(const Rigidbody& o);

 private:
  friend class PhysicsWorld;
  Vector3 force_;            // N, accumulated for the next step
  Vector3 targetPosition_;
  Quaternion targetRotation_;
  bool hasTargetPosition_ = false;
  bool hasTargetRotation_ = false;
  int slot_ = -1;            // index in the physics world's body table while registered
};

}  // namespace engine
