/*
 * Resolves a hit's owners through its collider on each call; gameObject() and transform() need a
 * non-null collider, while rigidbody() returns null without one.
 */
#include "platform/engine/physics/RaycastHit.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Rigidbody.h"

namespace engine {

GameObject& RaycastHit::gameObject() const { return collider->gameObject(); }
Transform& RaycastHit::transform() const { return collider->transform(); }
Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

}  // namespace engine
