#pragma once
// Handed to OnCollisionEnter: describes the OTHER side of the contact as seen by the receiver.
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {

class Collider;
class GameObject;

struct Collision {
  Ref<Collider> collider;           // the other collider
  GameObject* gameObject = nullptr; // the other collider's object (valid during the callback)
  Vector3 point;                    // contact point, world space
  Vector3 normal;                   // unit, from the other collider toward the receiver
  Vector3 relativeVelocity;         // receiver's velocity minus the other's, m/s
};

}  // namespace engine
