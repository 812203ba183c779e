#include <gtest/gtest.h>

#include <string>

#include "platform/backend/PrimitiveMeshes.h"
#include "platform/engine/Math.h"

using namespace backend;
using engine::PrimitiveMesh;
using engine::Vector3;

namespace {

Vector3 at(const MeshData& m, uint16_t i) {
  const float* p = m.vertices[i].position;
  return {p[0], p[1], p[2]};
}

// Back-face culling drops every triangle whose winding is the wrong way round; a mesh with one
// would show holes. Each triangle, at every level of detail, must face along its vertices'
// normals and have an area (a sliver at a pole costs the rasteriser and draws nothing), and the
// mesh must fit the unit box the renderer scales; each coarser level of a curved mesh has fewer
// triangles.
TEST(PrimitiveMeshes, EveryTriangleFacesOutwardInsideTheUnitBox) {
  for (int k = 0; k < engine::kPrimitiveMeshCount * PrimitiveMeshes::kDetailLevels; ++k) {
    auto kind = PrimitiveMesh(k / PrimitiveMeshes::kDetailLevels);
    const int detail = k % PrimitiveMeshes::kDetailLevels;
    MeshData m = PrimitiveMeshes::make(kind, detail);
    SCOPED_TRACE(std::string(engine::toString(kind)) + " at detail " + std::to_string(detail));
    if (detail > 0) {
      const std::size_t finer = PrimitiveMeshes::make(kind, detail - 1).indices.size();
      if (kind == PrimitiveMesh::Box || kind == PrimitiveMesh::Quad) EXPECT_EQ(m.indices.size(), finer);
      else EXPECT_LT(m.indices.size(), finer);
    }
    ASSERT_FALSE(m.indices.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    for (auto& v : m.vertices) {
      Vector3 p{v.position[0], v.position[1], v.position[2]};
      lo = Vector3::Min(lo, p);
      hi = Vector3::Max(hi, p);
    }
    EXPECT_NEAR(lo.x, -0.5f, 1e-4f);
    EXPECT_NEAR(hi.x, 0.5f, 1e-4f);
    EXPECT_NEAR(hi.y, 0.5f, 1e-4f);
    EXPECT_NEAR(lo.y, -0.5f, 1e-4f);
    int wrong = 0, degenerate = 0;
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
      uint16_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
      ASSERT_LT(std::max({a, b, c}), m.vertices.size());
      Vector3 n = Vector3::Cross(at(m, b) - at(m, a), at(m, c) - at(m, a));
      if (n.magnitude() < 1e-7f) {
        ++degenerate;
        continue;
      }
      const float* vn = m.vertices[a].normal;
      Vector3 avg = Vector3{vn[0], vn[1], vn[2]} + Vector3{m.vertices[b].normal[0], m.vertices[b].normal[1], m.vertices[b].normal[2]} +
                    Vector3{m.vertices[c].normal[0], m.vertices[c].normal[1], m.vertices[c].normal[2]};
      if (Vector3::Dot(n, avg) <= 0) ++wrong;
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(degenerate, 0);
  }
}

// The level for a curve's size on the screen: the finest for a large one, coarser as it shrinks
// (never finer), the coarsest for a speck; boxes and quads have one level.
TEST(PrimitiveMeshes, TheDetailFollowsTheCurvesSizeOnTheScreen) {
  for (auto kind : {PrimitiveMesh::Sphere, PrimitiveMesh::Capsule, PrimitiveMesh::Cylinder}) {
    EXPECT_EQ(PrimitiveMeshes::detailFor(kind, 400), 0);
    EXPECT_EQ(PrimitiveMeshes::detailFor(kind, 1), PrimitiveMeshes::kDetailLevels - 1);
    int last = 0;
    for (float r = 200; r > 0.5f; r *= 0.8f) {
      const int d = PrimitiveMeshes::detailFor(kind, r);
      EXPECT_GE(d, last) << r;
      last = d;
    }
  }
  EXPECT_EQ(PrimitiveMeshes::detailFor(PrimitiveMesh::Box, 1), 0);
  EXPECT_EQ(PrimitiveMeshes::detailFor(PrimitiveMesh::Quad, 1), 0);
  // A capsule's curve is its radius round, or its ends' height when they are taller.
  EXPECT_FLOAT_EQ(PrimitiveMeshes::curveRadius(PrimitiveMesh::Capsule, {0.56f, 0.78f, 0.36f}), 0.28f);
  EXPECT_FLOAT_EQ(PrimitiveMeshes::curveRadius(PrimitiveMesh::Capsule, {0.2f, 2, 0.2f}), 0.5f);
  EXPECT_FLOAT_EQ(PrimitiveMeshes::curveRadius(PrimitiveMesh::Sphere, {0.4f, 0.42f, 0.4f}), 0.21f);
}

}  // namespace
