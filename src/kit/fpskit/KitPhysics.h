#pragma once
// The kit's few uses of the engine's physics in one place: the rays of shots and eyes, the
// spheres of explosions, forces, and ragdolls. Layers the kit relies on are named here.
#include <vector>

#include "platform/engine/Math.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace fpskit {

struct RayHit {
  engine::GameObject* object = nullptr;  // the collider's object
  engine::Vector3 point;
  engine::Vector3 normal;
  float distance = 0;                    // units from the ray's origin
};

class KitPhysics {
 public:
  static constexpr int kPlayerLayer = 8;   // the player's own capsule: never stops its own shots
  static constexpr int kNpcLayer = 9;      // NPC body locations
  static constexpr int kDebrisLayer = 10;  // ragdoll parts, thrown grenades, dead bodies
  static constexpr int kAllLayers = ~0;
  static constexpr int kPlayerShotMask = kAllLayers & ~(1 << kPlayerLayer) & ~(1 << kDebrisLayer);
  static constexpr int kSightMask = kAllLayers & ~(1 << kDebrisLayer);
  // What an NPC's eyes cannot see through: the sight mask without the NPCs' living bodies.
  static constexpr int kSightBlockMask = kSightMask & ~(1 << kNpcLayer);
  // Level geometry the navigation mesh is built from: everything but the things that move.
  static constexpr int kNavGeometryMask =
      kAllLayers & ~(1 << kPlayerLayer) & ~(1 << kNpcLayer) & ~(1 << kDebrisLayer);

  // First solid collider on the ray within maxDistance (triggers ignored); false for none.
  static bool raycast(engine::World& w, engine::Vector3 origin, engine::Vector3 direction, float maxDistance,
                      int layerMask, RayHit& hit);
  // The same, passing through the colliders of `self` and its children (the caster's own body):
  // eyes and guns sit inside the body they belong to, and a ray started outside it instead
  // could start inside a wall the body stands against.
  static bool raycastPast(engine::World& w, const engine::GameObject& self, engine::Vector3 origin,
                          engine::Vector3 direction, float maxDistance, int layerMask, RayHit& hit);
  // Objects whose solid or trigger colliders touch the sphere, each object once.
  static std::vector<engine::GameObject*> overlapSphere(engine::World& w, engine::Vector3 centre, float radius,
                                                        int layerMask);
  // An explosion's push on the rigid body of `go` (or of its parents), if it has one.
  static void addExplosionForce(engine::GameObject& go, float force, engine::Vector3 centre, float radius);
  // A shot's push on the rigid body of `go` (or of its parents), if it has one.
  static void addImpulse(engine::GameObject& go, engine::Vector3 impulse);
  // Makes every rigid body under `root` dynamic with gravity, its colliders solid on the
  // debris layer: the body falls as a ragdoll.
  static void activateRagdoll(engine::GameObject& root);
  // Number of rigid bodies under `root` (the ragdoll's body parts).
  static int rigidbodyCount(const engine::GameObject& root);
};

}  // namespace fpskit
