/*
 * Forwards each static call to the physics world of the current world, which is looked up again on
 * every call, so nothing here goes stale when the current world changes. The lookup adds a physics
 * world where there is none, even for a plain read of gravity.
 */
#include "platform/engine/physics/Physics.h"

namespace engine {

namespace {
PhysicsWorld& pw() { return PhysicsWorld::of(World::current()); }
}  // namespace

bool Physics::Raycast(Vector3 o, Vector3 d, RaycastHit& hit, float maxDistance, uint32_t mask, QueryTriggers q) {
  return pw().Raycast(o, d, hit, maxDistance, mask, q);
}
bool Physics::Raycast(Vector3 o, Vector3 d, float maxDistance, uint32_t mask, QueryTriggers q) {
  // Filled and dropped: this overload does the same nearest-hit search as the one above.
  RaycastHit hit;
  return pw().Raycast(o, d, hit, maxDistance, mask, q);
}
std::vector<RaycastHit> Physics::RaycastAll(Vector3 o, Vector3 d, float maxDistance, uint32_t mask, QueryTriggers q) {
  return pw().RaycastAll(o, d, maxDistance, mask, q);
}
std::vector<Collider*> Physics::OverlapSphere(Vector3 c, float r, uint32_t mask, QueryTriggers q) {
  return pw().OverlapSphere(c, r, mask, q);
}
bool Physics::SphereCast(Vector3 o, float radius, Vector3 d, RaycastHit& hit, float maxDistance, uint32_t mask,
                         QueryTriggers q) {
  return pw().SphereCast(o, radius, d, hit, maxDistance, mask, q);
}
Vector3 Physics::gravity() { return pw().gravity; }
void Physics::SetGravity(Vector3 g) { pw().gravity = g; }
void Physics::SyncTransforms() { pw().SyncTransforms(); }

}  // namespace engine
