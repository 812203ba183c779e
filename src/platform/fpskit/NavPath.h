#pragma once
// Paths for the kit's walkers (NPCs, the bot): the corners from one point to another on the
// world's navigation mesh. Where the world has no navigation mesh the path is the straight line
// (just the goal).
#include <vector>

#include "platform/engine/Math.h"

namespace engine { class World; }

namespace fpskit {

class NavPath {
 public:
  // Corners after `from`, ending at (the nearest reachable point to) `to`; never empty.
  static std::vector<engine::Vector3> find(engine::World& w, engine::Vector3 from, engine::Vector3 to);
};

}  // namespace fpskit
