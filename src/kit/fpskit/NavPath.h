#pragma once
// Paths for the kit's walkers (NPCs, the bot): the corners from one point to another on the
// world's navigation mesh (NavMeshSystem), so walkers go around walls instead of through them.
// The mesh is built on first need from the level's solid geometry; the kit's characters
// (player, NPC bodies, debris and ragdolls) are left out of it, since they move. Where no mesh
// can be built (no walkable geometry) the path is the straight line (just the goal).
#include <vector>

#include "platform/engine/Math.h"

namespace engine { class World; }

namespace fpskit {

class NavPath {
 public:
  // Corners after `from`, ending at (the nearest reachable point to) `to`; never empty. When
  // `from` is off the mesh the path starts from the nearest mesh point within a few units.
  static std::vector<engine::Vector3> find(engine::World& w, engine::Vector3 from, engine::Vector3 to);
  // Whether the straight walk from `from` to `to` stays on the mesh (no wall or drop between).
  // True without a mesh.
  static bool clearWalk(engine::World& w, engine::Vector3 from, engine::Vector3 to);
  // Mesh points on a square grid of `spacing` units around `from` (at most `range` units away on
  // either axis) that a walker at `from` can reach: found by walking from each point to its four
  // neighbours over the mesh, so nothing behind a wall, on a crate or outside the level. In the
  // order reached (nearest steps first), `from`'s own point first. Empty without a mesh.
  static std::vector<engine::Vector3> reachableGrid(engine::World& w, engine::Vector3 from, float spacing, float range);
};

}  // namespace fpskit
