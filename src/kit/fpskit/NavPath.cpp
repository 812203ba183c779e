#include "kit/fpskit/NavPath.h"

#include <cmath>
#include <cstddef>

#include "platform/engine/World.h"
#include "kit/fpskit/KitPhysics.h"
#include "kit/fpskit/NavMesh.h"
#include "kit/fpskit/NavMeshSystem.h"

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

std::vector<engine::Vector3> NavPath::reachableGrid(engine::World& w, engine::Vector3 from, float spacing, float range) {
  std::vector<engine::Vector3> points;
  const NavMesh* mesh = meshOf(w);
  if (!mesh || !(spacing > 0) || !(range >= 0)) return points;
  const int r = int(std::floor(range / spacing));
  const int side = 2 * r + 1;
  // Per cell: not yet looked at, off the mesh, on it (its mesh point in `snapped`) but not yet
  // reached, or reached (its point is in `points`).
  enum : unsigned char { kUnknown, kOff, kOn, kReached };
  std::vector<unsigned char> cell(std::size_t(side) * side, kUnknown);
  std::vector<engine::Vector3> snapped(cell.size());
  std::vector<int> cellOf;  // points[k] lies in cell cellOf[k]
  engine::Vector3 start;
  if (!mesh->nearestPoint(from, start, 3)) return points;
  const int centre = r * side + r;
  cell[centre] = kReached;
  points.push_back(start);
  cellOf.push_back(centre);
  const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  const float half = spacing * 0.5f;
  for (std::size_t k = 0; k < points.size(); ++k) {
    const int ci = cellOf[k] % side, cj = cellOf[k] / side;
    for (const auto& s : steps) {
      const int i = ci + s[0], j = cj + s[1];
      if (i < 0 || j < 0 || i >= side || j >= side) continue;
      const std::size_t at = std::size_t(j) * side + i;
      unsigned char& c = cell[at];
      if (c == kUnknown) {
        // The mesh point nearest the cell's centre, if it lies in the cell's own square (half
        // open, so a point on the edge between two cells belongs to one of them only).
        const engine::Vector3 centreOfCell{from.x + (i - r) * spacing, from.y, from.z + (j - r) * spacing};
        engine::Vector3& q = snapped[at];
        c = mesh->nearestPoint(centreOfCell, q, half) && q.x - centreOfCell.x < half && q.z - centreOfCell.z < half ? kOn : kOff;
      }
      if (c != kOn) continue;
      // A cell not reached from this neighbour may still be reached from another one.
      engine::Vector3 hit;
      if (mesh->raycast(points[k], snapped[at], hit)) continue;
      c = kReached;
      points.push_back(snapped[at]);
      cellOf.push_back(int(at));
    }
  }
  return points;
}

}  // namespace fpskit
