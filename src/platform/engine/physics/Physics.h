/*
 * Gives callers ray, overlap and sphere-cast queries, access to gravity and a manual transform
 * sync without holding a PhysicsWorld.
 */
#pragma once
// Static facade over the current world's PhysicsWorld (World::current()).
#include <cstdint>
#include <vector>

#include "platform/engine/physics/PhysicsWorld.h"

namespace engine {

struct Physics {
  static constexpr float kInfinity = PhysicsWorld::kInfinity;
  static constexpr uint32_t kAllLayers = PhysicsWorld::kAllLayers;

  static bool Raycast(Vector3 origin, Vector3 dir, RaycastHit& hit, float maxDistance = kInfinity,
                      uint32_t layerMask = kAllLayers, QueryTriggers q = QueryTriggers::Ignore);
  static bool Raycast(Vector3 origin, Vector3 dir, float maxDistance = kInfinity, uint32_t layerMask = kAllLayers,
                      QueryTriggers q = QueryTriggers::Ignore);
  static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 dir, float maxDistance = kInfinity,
                                            uint32_t layerMask = kAllLayers, QueryTriggers q = QueryTriggers::Ignore);
  // Triggers are included by default here, while the ray and sphere casts leave them out unless
  // asked.
  static std::vector<Collider*> OverlapSphere(Vector3 c, float r, uint32_t layerMask = kAllLayers,
                                              QueryTriggers q = QueryTriggers::Collide);
  // Colliders that the sphere already touches at its origin are skipped, not reported at distance
  // 0.
  static bool SphereCast(Vector3 origin, float radius, Vector3 dir, RaycastHit& hit, float maxDistance = kInfinity,
                         uint32_t layerMask = kAllLayers, QueryTriggers q = QueryTriggers::Ignore);
  static Vector3 gravity();
  static void SetGravity(Vector3 g);
  // Needed when autoSyncTransforms is off and a query must see transforms written after this
  // frame's last sync.
  static void SyncTransforms();
};

}  // namespace engine
