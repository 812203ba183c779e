#include <gtest/gtest.h>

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
// would show holes. Each triangle must face along its vertices' normals, and the mesh must fit
// the unit box the renderer scales.
TEST(PrimitiveMeshes, EveryTriangleFacesOutwardInsideTheUnitBox) {
  for (int k = 0; k < engine::kPrimitiveMeshCount; ++k) {
    auto kind = PrimitiveMesh(k);
    MeshData m = PrimitiveMeshes::make(kind);
    SCOPED_TRACE(engine::toString(kind));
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
        ++degenerate;  // the poles of a sphere: zero-area slivers draw nothing
        continue;
      }
      const float* vn = m.vertices[a].normal;
      Vector3 avg = Vector3{vn[0], vn[1], vn[2]} + Vector3{m.vertices[b].normal[0], m.vertices[b].normal[1], m.vertices[b].normal[2]} +
                    Vector3{m.vertices[c].normal[0], m.vertices[c].normal[1], m.vertices[c].normal[2]};
      if (Vector3::Dot(n, avg) <= 0) ++wrong;
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_LT(degenerate, int(m.indices.size() / 3));
  }
}

}  // namespace
