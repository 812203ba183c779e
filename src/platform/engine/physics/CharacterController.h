#pragma once
// A capsule standing upright (+y), moved only by Move: it collides with solid colliders and
// slides along them, climbs steps up to stepOffset, and stands on slopes up to slopeLimit.
// It is itself a collider (a solid capsule): rays hit it, triggers see it (the player walks
// into pickups), other controllers and bodies are blocked by it. Its own object and children
// (hit boxes of the same character) never block it.
#include "platform/engine/physics/Collider.h"

namespace engine {

enum class CollisionFlags : unsigned { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) { return CollisionFlags(unsigned(a) | unsigned(b)); }
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) { return CollisionFlags(unsigned(a) & unsigned(b)); }
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) { return a = a | b; }
constexpr bool Has(CollisionFlags f, CollisionFlags bit) { return (unsigned(f) & unsigned(bit)) != 0; }

class CharacterController : public Collider {
 public:
  // --- editor fields (center is the Collider's) ---
  float radius = 0.5f;      // metres
  float height = 2;         // metres, end to end
  float stepOffset = 0.3f;  // metres: highest ledge walked onto
  float slopeLimit = 45;    // degrees: steeper ground counts as a wall
  float skinWidth = 0.02f;  // metres: contacts this close still count for the flags

  // Moves by `motion` (metres, world) and reports what it touched. Same frame: the transform
  // and the physics world see the new position at once.
  CollisionFlags Move(Vector3 motion);
  // Moves at `speed` (m/s, y ignored) for this frame's deltaTime with gravity; true when grounded.
  bool SimpleMove(Vector3 speed);
  bool isGrounded() const { return Has(flags_, CollisionFlags::Below); }
  CollisionFlags collisionFlags() const { return flags_; }
  Vector3 velocity() const { return velocity_; }  // m/s: the last Move's displacement over deltaTime

  ColliderShape worldShape() const override;
  void reflect(FieldVisitor& v) override;

 private:
  CollisionFlags flags_ = CollisionFlags::None;
  Vector3 velocity_;
  float fallSpeed_ = 0;  // m/s, SimpleMove's accumulated gravity
};

}  // namespace engine
