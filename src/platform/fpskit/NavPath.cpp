#include "platform/fpskit/NavPath.h"

#include "platform/engine/World.h"
#include "platform/fpskit/KitPhysics.h"
#include "platform/fpskit/NavMesh.h"
#include "platform/fpskit/NavMeshSystem.h"

namespace fpskit {
namespace {

// The world's mesh, built on first need. Walkers must not be baked into it as obstacles: the
// layers of the kit's characters and debris are taken out of the build mask, and a mesh that
// was built with them (a scene load before any walker asked) is rebuilt once without.
const NavMesh* meshOf(engine::World& w) {
  NavMeshSystem& nav = NavMeshSystem::of(w);
  constexpr uint32_t kMoving = ~uint32_t(KitPhysics::kNavGeometryMask);
  if (nav.layerMask & kMoving) {
    nav.layerMask &= ~kMoving;
    if (nav.buildCount() > 0) nav.rebuild();
  }
  if (nav.buildCount() == 0) nav.rebuild();
  return nav.mesh();
}

}  // namespace

std::vector<engine::Vector3> NavPath::find(engine::World& w, engine::Vector3 from, engine::Vector3 to) {
  const NavMesh* mesh = meshOf(w);
  if (!mesh) return {to};
  std::vector<engine::Vector3> corners;
  mesh->findPath(from, to, corners);
  if (corners.empty()) {
    // Pushed off the mesh (into a wall's margin): back onto it first, then on from there.
    engine::Vector3 start;
    if (!mesh->nearestPoint(from, start, 3)) return {to};
    mesh->findPath(start, to, corners);
    if (corners.empty()) corners.push_back(start);
    return corners;
  }
  corners.erase(corners.begin());  // `from`'s own mesh point
  if (corners.empty()) corners.push_back(to);
  return corners;
}

bool NavPath::clearWalk(engine::World& w, engine::Vector3 from, engine::Vector3 to) {
  const NavMesh* mesh = meshOf(w);
  if (!mesh) return true;
  engine::Vector3 hit;
  return !mesh->raycast(from, to, hit);
}

}  // namespace fpskit
