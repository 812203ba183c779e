#pragma once
// The world's physics: the registry of live colliders and bodies, the queries, and the fixed
// step (integrate dynamic bodies, resolve them against solids, then report contacts).
//
// Poses: queries read each collider's pose as cached at the last sync. A sync happens at the
// first query of each frame and of each fixed step, when colliders come or go, after each
// CharacterController::Move (for that controller) and on SyncTransforms(). A transform moved by
// hand is therefore seen from the next frame or fixed step; call SyncTransforms() to see it at
// once (or set autoSyncTransforms, which syncs before every query, slowly).
//
// Contacts, reported in fixedStep after FixedUpdate, to every enabled component of both objects
// (and of the attached body's object when that differs), passing the other collider:
//  - triggers: OnTriggerEnter once, OnTriggerStay each fixed step, OnTriggerExit when apart or
//    when either collider stops existing (disabled, deactivated, destroyed: reported at once).
//    Only when one side has a Rigidbody or is a CharacterController; two static ones never report.
//  - collisions: OnCollisionEnter once per contact start between two solid colliders when one
//    side has a Rigidbody (dynamic or kinematic) and they are not parts of the same body.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/World.h"
#include "platform/engine/physics/Bounds.h"
#include "platform/engine/physics/ColliderShape.h"
#include "platform/engine/physics/QueryTriggers.h"
#include "platform/engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class Rigidbody;
class CharacterController;
class Transform;

class PhysicsWorld : public WorldSystem {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

  // The world's physics, created and registered on first use.
  static PhysicsWorld& of(World& w);
  // Null when the world has none yet.
  static PhysicsWorld* find(const World& w);

  explicit PhysicsWorld(World& w);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;

  // --- settings ---
  Vector3 gravity{0, -9.81f, 0};  // m/s^2
  float contactOffset = 0.01f;    // metres: solids this close count as touching
  float bounceThreshold = 1.0f;   // m/s: slower impacts do not bounce
  bool autoSyncTransforms = false;

  // --- queries (layerMask: bit n selects GameObject::layer n) ---
  // Nearest hit along the ray (dir need not be unit length).
  bool Raycast(Vector3 origin, Vector3 dir, RaycastHit& hit, float maxDistance = kInfinity,
               uint32_t layerMask = kAllLayers, QueryTriggers q = QueryTriggers::Ignore) const;
  // The same, passing through the colliders on `skip` and its children (a caster's own body): the
  // nearest of the hits RaycastAll lists once those are left out, found without listing them all.
  bool RaycastPast(const Transform& skip, Vector3 origin, Vector3 dir, RaycastHit& hit, float maxDistance = kInfinity,
                   uint32_t layerMask = kAllLayers, QueryTriggers q = QueryTriggers::Ignore) const;
  // Every collider the ray enters, nearest first.
  std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 dir, float maxDistance = kInfinity,
                                     uint32_t layerMask = kAllLayers, QueryTriggers q = QueryTriggers::Ignore) const;
  // Colliders touching or inside the sphere, in no particular order.
  std::vector<Collider*> OverlapSphere(Vector3 c, float r, uint32_t layerMask = kAllLayers,
                                       QueryTriggers q = QueryTriggers::Collide) const;
  // First collider met by a sphere of radius r swept along the ray. Colliders that already
  // overlap the sphere at the start are not reported.
  bool SphereCast(Vector3 origin, float radius, Vector3 dir, RaycastHit& hit, float maxDistance = kInfinity,
                  uint32_t layerMask = kAllLayers, QueryTriggers q = QueryTriggers::Ignore) const;
  // Re-reads every collider's pose from its transform now.
  void SyncTransforms();

  // --- registry (colliders and bodies call these from OnEnable/OnDisable) ---
  void add(Collider& c);
  void remove(Collider& c);
  void add(Rigidbody& b);
  void remove(Rigidbody& b);
  // Live colliders, in registration order up to removals (swap-removed).
  const std::vector<Collider*>& colliders() const;
  // Refreshes one collider's cached pose (after a scripted move of that collider alone).
  void colliderMoved(Collider& c);
  // Solid colliders whose cached box meets `box`, for the character controller.
  void forEachSolidIn(const Bounds& box, const std::function<void(Collider&, const ColliderShape&)>& fn) const;

  // --- the step ---
  void fixedStep(float dt) override;
  void onSceneUnload() override;

  // Statistics for tests and benchmarks.
  std::size_t triggerPairCount() const;
  std::size_t collisionPairCount() const;

 private:
  bool nearestHit(Vector3 origin, Vector3 dir, RaycastHit& hit, float maxDistance, uint32_t layerMask, QueryTriggers q,
                  const Transform* skip) const;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
