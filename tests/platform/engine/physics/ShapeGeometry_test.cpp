// Segment against box: the shortcut must give exactly what the general search gives.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "platform/engine/physics/ShapeGeometry.h"

using namespace engine;

namespace {

bool sameBits(Vector3 a, Vector3 b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Cases the character controller meets (a standing capsule over a floor, beside a wall, under a
// ceiling, at a corner, inside) and random ones, some grazing a face within rounding.
TEST(ShapeGeometryTest, SegmentNearestBoxEqualsTheSearchBitForBit) {
  const Vector3 floorHalf{20, 0.5f, 20}, wallHalf{0.25f, 2, 5};
  struct Case {
    Vector3 p, q, h;
  };
  std::vector<Case> cases = {
      {{1, 0.9f, 2}, {1, 1.9f, 2}, floorHalf},          // standing on a floor
      {{1, 0.45f, 2}, {1, 1.45f, 2}, floorHalf},        // core end sunk into it
      {{1, 1.9f, 2}, {1, 0.9f, 2}, floorHalf},          // ends the other way round
      {{0.6f, 0, 1}, {0.6f, 1, 1}, wallHalf},           // beside a wall
      {{0.1f, -3.5f, 1}, {0.1f, -2.5f, 1}, wallHalf},   // under it
      {{0.6f, 0, 5.3f}, {0.6f, 1, 5.3f}, wallHalf},     // at its end: two axes outside
      {{0, 0, 0}, {0, 1, 0}, wallHalf},                 // inside
      {{20, 0.9f, 0}, {20, 1.9f, 0}, floorHalf},        // over the floor's edge
      {{0.5f, 1, 0.5f}, {0.5f, 1, 0.5f}, floorHalf},    // a point
      {{-3, 2, 0}, {3, 2.5f, 0}, floorHalf},            // lying along the floor
  };
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> u(-3, 3), size(0.05f, 3);
  for (int i = 0; i < 200000; ++i) {
    Vector3 h{size(rng), size(rng), size(rng)};
    Vector3 p{u(rng), u(rng), u(rng)};
    Vector3 q = p + Vector3{u(rng), u(rng), u(rng)} * (i % 3 == 0 ? 0.1f : 1.0f);
    if (i % 5 == 0) q.x = p.x;                         // upright-ish segments
    if (i % 7 == 0) { p.y = h.y + 1e-6f; q.y = p.y + 1; }  // grazing the top face
    cases.push_back({p, q, h});
  }
  int shortcut = 0;
  for (const Case& c : cases) {
    Vector3 fast = ShapeGeometry::SegmentPointNearestBox(c.p, c.q, c.h);
    Vector3 slow = ShapeGeometry::SegmentPointNearestBoxBySearch(c.p, c.q, c.h);
    ASSERT_TRUE(sameBits(fast, slow)) << "p " << c.p.x << "," << c.p.y << "," << c.p.z << " q " << c.q.x << ","
                                      << c.q.y << "," << c.q.z << " h " << c.h.x << "," << c.h.y << "," << c.h.z;
    if (sameBits(fast, c.p) || sameBits(fast, c.p + (c.q - c.p) * 1.0f)) ++shortcut;
  }
  // Both kinds of answer occur: ends and interior points.
  EXPECT_GT(shortcut, 1000);
  EXPECT_LT(shortcut, int(cases.size()));
}

}  // namespace
