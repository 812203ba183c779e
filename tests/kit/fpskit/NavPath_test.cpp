#include "kit/fpskit/NavPath.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/World.h"
#include "kit/fpskit/TestArena.h"

namespace fpskit {
namespace {

// The reachable grid of an arena with a closed room and a crate in it: every point on the floor
// inside the outer walls, none in the room or on the crate, each one reachable on the mesh from
// the start, one point per cell, and the start's own point first.
TEST(NavPath, ReachableGridCoversTheOpenFloorAndNothingWalledOff) {
  engine::World w;
  TestArena::Options o;
  o.enemies = 0;
  o.innerWalls = false;
  o.halfSize = 12;
  TestArena::build(w, o);
  {
    engine::World::BuildScope scope(w);
    // A closed room 6 x 6 around (6, 6).
    TestArena::box(w, "RoomN", {6, 1.5f, 9}, {7, 3, 1});
    TestArena::box(w, "RoomS", {6, 1.5f, 3}, {7, 3, 1});
    TestArena::box(w, "RoomE", {9, 1.5f, 6}, {1, 3, 7});
    TestArena::box(w, "RoomW", {3, 1.5f, 6}, {1, 3, 7});
    TestArena::box(w, "Crate", {-6, 1.0f, -6}, {3, 2, 3});
  }
  const engine::Vector3 start{0, 0, -8};
  const float spacing = 2;
  std::vector<engine::Vector3> grid = NavPath::reachableGrid(w, start, spacing, 40);
  ASSERT_FALSE(grid.empty());
  EXPECT_LT(std::fabs(grid.front().x - start.x) + std::fabs(grid.front().z - start.z), 0.5f);
  // The open floor is about 24 x 24 less the room and the crate: well over 100 cells of 2 x 2,
  // and at most one point for each of the 13 x 13 cells inside the outer walls.
  EXPECT_GT(grid.size(), 100u);
  EXPECT_LE(grid.size(), 13u * 13u);
  for (std::size_t i = 0; i < grid.size(); ++i)
    for (std::size_t j = i + 1; j < grid.size(); ++j)
      EXPECT_GT(engine::Vector3::Distance(grid[i], grid[j]), 0.1f) << "one point twice: " << grid[i].x << "," << grid[i].z;
  for (const auto& p : grid) {
    EXPECT_LT(std::fabs(p.x), 12.0f) << p.x << "," << p.z;
    EXPECT_LT(std::fabs(p.z), 12.0f) << p.x << "," << p.z;
    EXPECT_LT(p.y, 0.5f) << "on top of something at " << p.x << "," << p.z;
    const bool inRoom = p.x > 3.5f && p.x < 8.5f && p.z > 3.5f && p.z < 8.5f;
    EXPECT_FALSE(inRoom) << p.x << "," << p.z;
    const auto path = NavPath::find(w, start, p);
    EXPECT_LT(engine::Vector3::Distance(path.back(), p), 0.3f) << "not reachable: " << p.x << "," << p.z;
  }
  // A smaller range keeps to its square.
  for (const auto& p : NavPath::reachableGrid(w, start, spacing, 4)) {
    EXPECT_LE(std::fabs(p.x - start.x), 4 + spacing);
    EXPECT_LE(std::fabs(p.z - start.z), 4 + spacing);
  }
}

TEST(NavPath, ReachableGridIsEmptyWithoutAMeshOrASpacing) {
  engine::World empty;
  EXPECT_TRUE(NavPath::reachableGrid(empty, {0, 0, 0}, 2, 20).empty());
  engine::World w;
  TestArena::Options o;
  o.enemies = 0;
  TestArena::build(w, o);
  EXPECT_TRUE(NavPath::reachableGrid(w, {0, 0, -15}, 0, 20).empty());
  EXPECT_FALSE(NavPath::reachableGrid(w, {0, 0, -15}, 2, 20).empty());
}

}  // namespace
}  // namespace fpskit
