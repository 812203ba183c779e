// The process-wide cache of built navigation meshes: the same boxes and settings are built by
// Recast once, anything different is built afresh, and a kept mesh answers like a fresh one.
#include <gtest/gtest.h>

#include <vector>

#include "platform/fpskit/NavMesh.h"

using engine::Bounds;
using engine::Vector3;
using fpskit::NavBuildSettings;
using fpskit::NavMesh;

namespace {

// Center and half extents: x and z run from -12 to 12, and the top lies at y = -0.5 + 0.5 = 0.
const Bounds kFloor{{0, -0.5f, 0}, {12, 0.5f, 12}};
// Stands on the floor from y = 0 to 2, spans x -6..6 and is 0.4 thick, so a path from z = -5 to z
// = 5 near x = 1 has to go round an end.
const Bounds kWall{{0, 1, 0}, {6, 1, 0.2f}};

// The cache and its counters are static and so shared by every test in the process. Clearing on
// both sides lets each test count from zero and leaves no mesh behind for the next one.
class NavMeshBuildCache : public ::testing::Test {
 protected:
  void SetUp() override { NavMesh::clearBuildCache(); }
  void TearDown() override { NavMesh::clearBuildCache(); }
};

TEST_F(NavMeshBuildCache, EqualInputIsBuiltOnceAndReused) {
  NavMesh a, b;
  ASSERT_TRUE(a.build({kFloor, kWall}));
  EXPECT_EQ(NavMesh::buildCacheStats().misses, 1);
  EXPECT_EQ(NavMesh::buildCacheStats().hits, 0);
  ASSERT_TRUE(b.build({kFloor, kWall}));
  EXPECT_EQ(NavMesh::buildCacheStats().misses, 1);
  EXPECT_EQ(NavMesh::buildCacheStats().hits, 1);
  EXPECT_EQ(NavMesh::buildCacheStats().entries, 1u);
  // Each mesh owns its own Detour data: the kept one answers exactly like the built one.
  EXPECT_NE(a.detourMesh(), b.detourMesh());
  EXPECT_EQ(a.polyCount(), b.polyCount());
  std::vector<Vector3> pa, pb;
  ASSERT_TRUE(a.findPath({1, 0, -5}, {1, 0, 5}, pa));
  ASSERT_TRUE(b.findPath({1, 0, -5}, {1, 0, 5}, pb));
  ASSERT_EQ(pa.size(), pb.size());
  // No tolerance: a reused mesh must give the very same corners, not merely close ones.
  for (std::size_t i = 0; i < pa.size(); ++i) EXPECT_EQ((pa[i] - pb[i]).magnitude(), 0.0f) << "corner " << i;
}

TEST_F(NavMeshBuildCache, ReusedMeshOutlivesTheFirst) {
  {
    // The scope destroys this mesh before the second build, so the cache has to hold data of its
    // own rather than borrow the first mesh's.
    NavMesh first;
    ASSERT_TRUE(first.build({kFloor, kWall}));
  }
  NavMesh second;
  ASSERT_TRUE(second.build({kFloor, kWall}));
  EXPECT_EQ(NavMesh::buildCacheStats().hits, 1);
  std::vector<Vector3> corners;
  EXPECT_TRUE(second.findPath({1, 0, -5}, {1, 0, 5}, corners));
  // A clear straight line would give two corners, start and goal; a third proves the reused mesh
  // still knows about the wall.
  EXPECT_GE(corners.size(), 3u);
}

TEST_F(NavMeshBuildCache, DifferentBoxesAreBuiltAfresh) {
  NavMesh a, b;
  ASSERT_TRUE(a.build({kFloor, kWall}));
  Bounds movedWall = kWall;
  // The wall's span moves from -6..6 to -3..9, which brings x = 7.5 inside it.
  movedWall.center.x += 3;  // the gap is now on the other side
  ASSERT_TRUE(b.build({kFloor, movedWall}));
  EXPECT_EQ(NavMesh::buildCacheStats().misses, 2);
  EXPECT_EQ(NavMesh::buildCacheStats().hits, 0);
  EXPECT_EQ(NavMesh::buildCacheStats().entries, 2u);
  // The second mesh really has the moved wall: x = 7.5 was open before and is blocked now.
  Vector3 hit;
  EXPECT_FALSE(a.raycast({7.5f, 0, -3}, {7.5f, 0, 3}, hit));
  EXPECT_TRUE(b.raycast({7.5f, 0, -3}, {7.5f, 0, 3}, hit));
}

TEST_F(NavMeshBuildCache, DifferentSettingsAreBuiltAfresh) {
  NavMesh a, b;
  NavBuildSettings wide;
  // The boxes are the same for both builds, so only the radius can cause the second miss: settings
  // must be part of what the cache compares.
  wide.agentRadius = 1.2f;
  ASSERT_TRUE(a.build({kFloor, kWall}));
  ASSERT_TRUE(b.build({kFloor, kWall}, wide));
  EXPECT_EQ(NavMesh::buildCacheStats().misses, 2);
  EXPECT_EQ(NavMesh::buildCacheStats().hits, 0);
  // The wider agent keeps further from the floor's edge.
  Vector3 pa, pb;
  // The query point is 0.1 from the floor's edge at 12, so each mesh answers with its own walkable
  // border. For the wide agent that is near 12 - 1.2 = 10.8.
  ASSERT_TRUE(a.nearestPoint({11.9f, 0, 0}, pa, 3));
  ASSERT_TRUE(b.nearestPoint({11.9f, 0, 0}, pb, 3));
  EXPECT_LT(pb.x, pa.x - 0.4f);
}

TEST_F(NavMeshBuildCache, NothingWalkableIsRememberedToo) {
  NavMesh a, b;
  const Bounds tinyPost{{0, 1, 0}, {0.1f, 1, 0.1f}};  // too small to stand on
  EXPECT_FALSE(a.build({tinyPost}));
  // A failed build is kept as a result too: the second call returns false from the cache, counted
  // as a hit, without trying the same boxes again.
  EXPECT_FALSE(b.build({tinyPost}));
  EXPECT_FALSE(b.built());
  EXPECT_EQ(NavMesh::buildCacheStats().misses, 1);
  EXPECT_EQ(NavMesh::buildCacheStats().hits, 1);
}

TEST_F(NavMeshBuildCache, ClearForgetsTheKeptMeshes) {
  NavMesh a;
  ASSERT_TRUE(a.build({kFloor, kWall}));
  NavMesh::clearBuildCache();
  EXPECT_EQ(NavMesh::buildCacheStats().entries, 0u);
  NavMesh b;
  ASSERT_TRUE(b.build({kFloor, kWall}));
  // Still 1 after two real builds, because clearing zeroes the counters along with the entries.
  EXPECT_EQ(NavMesh::buildCacheStats().misses, 1);
  EXPECT_EQ(NavMesh::buildCacheStats().hits, 0);
}

}  // namespace
