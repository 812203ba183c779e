/*
 * Wraps the engine's physics in static calls that keep no state of their own. Rays skip triggers
 * and come back as a RayHit, while sphere queries turn colliders into distinct objects. Pushes go
 * to a rigid body on the object or a parent and are dropped when there is none or it is not
 * dynamic.
 */
#include "kit/fpskit/KitPhysics.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/physics/Rigidbody.h"

namespace fpskit {

namespace {

RayHit toRayHit(const engine::RaycastHit& h) {
  RayHit hit;
  hit.object = &h.gameObject();
  hit.point = h.point;
  hit.normal = h.normal;
  hit.distance = h.distance;
  return hit;
}

}  // namespace

// `hit` is written only when something was struck; on a miss it keeps what the caller had in it.
bool KitPhysics::raycast(engine::World& w, engine::Vector3 origin, engine::Vector3 direction, float maxDistance,
                         int layerMask, RayHit& hit) {
  engine::RaycastHit h;
  // The cast keeps the mask's bits: kAllLayers (~0) becomes 32 set bits.
  if (!engine::PhysicsWorld::of(w).Raycast(origin, direction, h, maxDistance, uint32_t(layerMask),
                                           engine::QueryTriggers::Ignore))
    return false;
  hit = toRayHit(h);
  return true;
}

bool KitPhysics::raycastPast(engine::World& w, const engine::GameObject& self, engine::Vector3 origin,
                             engine::Vector3 direction, float maxDistance, int layerMask, RayHit& hit) {
  engine::RaycastHit h;
  if (!engine::PhysicsWorld::of(w).RaycastPast(self.transform(), origin, direction, h, maxDistance, uint32_t(layerMask),
                                               engine::QueryTriggers::Ignore))
    return false;
  hit = toRayHit(h);
  return true;
}

std::vector<engine::GameObject*> KitPhysics::overlapSphere(engine::World& w, engine::Vector3 centre, float radius,
                                                           int layerMask) {
  std::vector<engine::GameObject*> out;
  for (engine::Collider* c : engine::PhysicsWorld::of(w).OverlapSphere(centre, radius, uint32_t(layerMask))) {
    engine::GameObject* go = &c->gameObject();
    // An object with three colliders in the sphere is listed once. Child objects still count
    // separately, which is why Explosive merges them again by NPC or player.
    if (std::find(out.begin(), out.end(), go) == out.end()) out.push_back(go);
  }
  return out;
}

void KitPhysics::addExplosionForce(engine::GameObject& go, float force, engine::Vector3 centre, float radius) {
  if (auto* rb = go.GetComponentInParent<engine::Rigidbody>(); rb && rb->isDynamic())
    rb->AddExplosionForce(force, centre, radius, 0, engine::ForceMode::Impulse);
}

void KitPhysics::addImpulse(engine::GameObject& go, engine::Vector3 impulse) {
  if (auto* rb = go.GetComponentInParent<engine::Rigidbody>(); rb && rb->isDynamic())
    rb->AddForce(impulse, engine::ForceMode::Impulse);
}

// Changes the body in place and keeps no record of the earlier settings, so nothing here can undo
// it.
void KitPhysics::activateRagdoll(engine::GameObject& root) {
  for (auto* rb : root.GetComponentsInChildren<engine::Rigidbody>(true)) {
    rb->isKinematic = false;
    rb->useGravity = true;
  }
  for (auto* c : root.GetComponentsInChildren<engine::Collider>(true)) {
    // On the debris layer the parts fall outside kPlayerShotMask and kSightMask, so a fallen body
    // stops neither the player's shots nor rays cast for sight.
    c->gameObject().layer = kDebrisLayer;
    c->isTrigger = false;
  }
}

int KitPhysics::rigidbodyCount(const engine::GameObject& root) {
  return int(root.GetComponentsInChildren<engine::Rigidbody>(true).size());
}

}  // namespace fpskit
