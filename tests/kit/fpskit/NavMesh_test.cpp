// Navigation mesh built from boxes: paths around walls, unreachable goals, surface rays.
#include <gtest/gtest.h>

#include "kit/fpskit/NavMesh.h"

using engine::Bounds;
using engine::Vector3;
using fpskit::NavMesh;

namespace {

// Floor 24 x 24 with its top at y = 0 and a wall across the middle (z = 0) from x = -6 to 6.
const Bounds kFloor{{0, -0.5f, 0}, {12, 0.5f, 12}};
const Bounds kWall{{0, 1, 0}, {6, 1, 0.2f}};

bool insideWall(Vector3 p, float margin) {
  return std::fabs(p.x) < kWall.extents.x + margin && std::fabs(p.z) < kWall.extents.z + margin;
}

TEST(NavMesh, PathGoesAroundTheWallNotThroughIt) {
  NavMesh mesh;
  ASSERT_TRUE(mesh.build({kFloor, kWall}));
  std::vector<Vector3> corners;
  ASSERT_TRUE(mesh.findPath({1, 0, -5}, {1, 0, 5}, corners));
  ASSERT_GE(corners.size(), 3u);
  EXPECT_NEAR((corners.front() - Vector3{1, 0, -5}).magnitude(), 0, 0.3f);
  EXPECT_NEAR((corners.back() - Vector3{1, 0, 5}).magnitude(), 0, 0.3f);
  float length = 0;
  bool passedAnEnd = false;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    EXPECT_FALSE(insideWall(corners[i], 0.3f)) << "corner " << i;
    if (std::fabs(corners[i].x) >= 6.3f) passedAnEnd = true;
    if (i == 0) continue;
    length += (corners[i] - corners[i - 1]).magnitude();
    for (float t = 0; t <= 1; t += 0.02f)  // each leg stays clear of the wall too
      EXPECT_FALSE(insideWall(Vector3::Lerp(corners[i - 1], corners[i], t), 0.2f)) << "leg " << i;
  }
  EXPECT_TRUE(passedAnEnd);
  EXPECT_GT(length, 14.0f);  // the straight line would be 10
}

TEST(NavMesh, ShortestWayRoundPicksTheNearerEnd) {
  NavMesh mesh;
  ASSERT_TRUE(mesh.build({kFloor, kWall}));
  std::vector<Vector3> corners;
  ASSERT_TRUE(mesh.findPath({-4, 0, -3}, {-4, 0, 3}, corners));
  for (auto& c : corners) EXPECT_LT(c.x, 1.0f);  // round the x = -6 end, not the far one
}

TEST(NavMesh, GoalInsideAClosedRoomIsUnreachable) {
  // A room 4 x 4 (inside) walled all round, its walls 0.4 thick and 2 high.
  std::vector<Bounds> boxes{kFloor,
                            {{6, 1, 6 - 2.2f}, {2.4f, 1, 0.2f}}, {{6, 1, 6 + 2.2f}, {2.4f, 1, 0.2f}},
                            {{6 - 2.2f, 1, 6}, {0.2f, 1, 2.4f}}, {{6 + 2.2f, 1, 6}, {0.2f, 1, 2.4f}}};
  NavMesh mesh;
  ASSERT_TRUE(mesh.build(boxes));
  std::vector<Vector3> corners;
  EXPECT_FALSE(mesh.findPath({-5, 0, -5}, {6, 0, 6}, corners));
  ASSERT_FALSE(corners.empty());
  Vector3 end = corners.back();  // the nearest reachable point: outside the room
  EXPECT_TRUE(std::fabs(end.x - 6) > 2.2f || std::fabs(end.z - 6) > 2.2f);
  // From inside to inside works.
  EXPECT_TRUE(mesh.findPath({5.5f, 0, 5.5f}, {6.5f, 0, 6.5f}, corners));
}

TEST(NavMesh, NearestPointAndSurfaceRay) {
  NavMesh mesh;
  ASSERT_TRUE(mesh.build({kFloor, kWall}));
  Vector3 p;
  ASSERT_TRUE(mesh.nearestPoint({2, 1.5f, -3}, p, 2));
  EXPECT_NEAR(p.y, 0, 0.25f);
  EXPECT_FALSE(mesh.nearestPoint({50, 0, 50}, p, 2));

  Vector3 hit;
  EXPECT_TRUE(mesh.raycast({1, 0, -5}, {1, 0, 5}, hit));  // blocked by the wall
  EXPECT_LT(hit.z, -0.2f);
  EXPECT_GT(hit.z, -1.0f);  // stops at the wall's eroded edge, about 0.4 in front of it
  EXPECT_FALSE(mesh.raycast({8, 0, -5}, {8, 0, 5}, hit));  // past the wall's end: clear
  EXPECT_NEAR(hit.z, 5, 0.3f);
}

}  // namespace
