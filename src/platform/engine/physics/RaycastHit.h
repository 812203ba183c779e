#pragma once
// What a ray or sweep met. Valid until the collider's object is destroyed (hold a Ref to keep it).
#include "platform/engine/Math.h"

namespace engine {

class Collider;
class GameObject;
class Transform;
class Rigidbody;

struct RaycastHit {
  Collider* collider = nullptr;
  Vector3 point;     // world space, on the collider's surface
  Vector3 normal;    // world space, unit, facing the ray
  float distance = 0;  // metres from the ray origin along its direction

  GameObject& gameObject() const;
  Transform& transform() const;
  Rigidbody* rigidbody() const;  // the collider's attached body, or null
};

}  // namespace engine
