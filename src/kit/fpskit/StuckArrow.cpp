/*
 * Turns an embedded arrow into a loose physics object on release, skipping the rigid body or box
 * collider step when that component is absent.
 */
#include "kit/fpskit/StuckArrow.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/Rigidbody.h"

namespace fpskit {

void StuckArrow::Release() {
  transform().SetParent(nullptr);
  if (auto* rb = GetComponent<engine::Rigidbody>()) {
    rb->isKinematic = false;
    rb->useGravity = true;
  }
  if (auto* box = GetComponent<engine::BoxCollider>()) box->isTrigger = false;
  gameObject().tag = "Usable";
  falling = true;
}

}  // namespace fpskit
