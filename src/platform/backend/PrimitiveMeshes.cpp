#include "platform/backend/PrimitiveMeshes.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Math.h"

namespace backend {
namespace {

using engine::Vector3;

MeshVertex vertex(Vector3 p, Vector3 n, float u, float v, Vector3 ua = {}, Vector3 va = {}) {
  return MeshVertex{{p.x, p.y, p.z}, {n.x, n.y, n.z}, {u, v}, {ua.x, ua.y, ua.z}, {va.x, va.y, va.z}};
}

// A square face centred at n/2 with the given in-plane axes; wound so its front faces along n.
void face(MeshData& m, Vector3 n, Vector3 u, Vector3 v) {
  auto base = uint16_t(m.vertices.size());
  Vector3 c = n * 0.5f;
  Vector3 au{std::fabs(u.x), std::fabs(u.y), std::fabs(u.z)}, av{std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
  m.vertices.push_back(vertex(c - u * 0.5f - v * 0.5f, n, 0, 0, au, av));
  m.vertices.push_back(vertex(c + u * 0.5f - v * 0.5f, n, 1, 0, au, av));
  m.vertices.push_back(vertex(c + u * 0.5f + v * 0.5f, n, 1, 1, au, av));
  m.vertices.push_back(vertex(c - u * 0.5f + v * 0.5f, n, 0, 1, au, av));
  // Every triangle (a, b, c) has cross(b - a, c - a) along the outward normal.
  if (Vector3::Dot(Vector3::Cross(u, v), n) > 0) {
    for (uint16_t i : {0, 1, 2, 0, 2, 3}) m.indices.push_back(uint16_t(base + i));
  } else {
    for (uint16_t i : {0, 2, 1, 0, 3, 2}) m.indices.push_back(uint16_t(base + i));
  }
}

MeshData box() {
  MeshData m;
  face(m, {1, 0, 0}, {0, 0, -1}, {0, 1, 0});
  face(m, {-1, 0, 0}, {0, 0, 1}, {0, 1, 0});
  face(m, {0, 1, 0}, {1, 0, 0}, {0, 0, 1});
  face(m, {0, -1, 0}, {1, 0, 0}, {0, 0, -1});
  face(m, {0, 0, 1}, {1, 0, 0}, {0, 1, 0});
  face(m, {0, 0, -1}, {-1, 0, 0}, {0, 1, 0});
  return m;
}

MeshData quad() {
  MeshData m;
  face(m, {0, 0, -1}, {1, 0, 0}, {0, 1, 0});
  // The face sits at z = -0.5; a quad lies in its object's x-y plane.
  for (auto& v : m.vertices) v.position[2] = 0;
  return m;
}

// A surface of revolution about y: `profile` gives (radius, y, normal radius part, normal y part)
// for each ring from the bottom up.
struct Ring {
  float r, y, nr, ny;
};
MeshData revolve(const std::vector<Ring>& rings, int segments) {
  MeshData m;
  for (std::size_t i = 0; i < rings.size(); ++i) {
    for (int s = 0; s <= segments; ++s) {
      float a = float(s) / float(segments) * 2 * engine::Mathf::PI;
      float cx = std::cos(a), cz = std::sin(a);
      const Ring& g = rings[i];
      m.vertices.push_back(vertex({g.r * cx, g.y, g.r * cz}, {g.nr * cx, g.ny, g.nr * cz}, float(s) / float(segments),
                                  float(i) / float(rings.size() - 1)));
    }
  }
  int row = segments + 1;
  for (std::size_t i = 0; i + 1 < rings.size(); ++i)
    for (int s = 0; s < segments; ++s) {
      auto a = uint16_t(int(i) * row + s), b = uint16_t(a + 1), c = uint16_t(a + row), d = uint16_t(c + 1);
      // Clockwise from outside: going round by increasing angle runs from +x towards +z. At a
      // pole (a ring of radius 0) one of the two triangles has no area: it is left out.
      if (std::fabs(rings[i].r) > 1e-5f)
        for (uint16_t k : {a, c, b}) m.indices.push_back(k);
      if (std::fabs(rings[i + 1].r) > 1e-5f)
        for (uint16_t k : {b, c, d}) m.indices.push_back(k);
    }
  return m;
}

// Flat discs closing a cylinder at y = +-0.5.
void cap(MeshData& m, float y, int segments) {
  float ny = y > 0 ? 1.0f : -1.0f;
  auto centre = uint16_t(m.vertices.size());
  m.vertices.push_back(vertex({0, y, 0}, {0, ny, 0}, 0.5f, 0.5f));
  for (int s = 0; s <= segments; ++s) {
    float a = float(s) / float(segments) * 2 * engine::Mathf::PI;
    m.vertices.push_back(vertex({0.5f * std::cos(a), y, 0.5f * std::sin(a)}, {0, ny, 0}, 0.5f + 0.5f * std::cos(a),
                                0.5f + 0.5f * std::sin(a)));
  }
  for (int s = 0; s < segments; ++s) {
    auto a = uint16_t(centre + 1 + s), b = uint16_t(a + 1);
    if (ny > 0) {
      for (uint16_t k : {centre, b, a}) m.indices.push_back(k);
    } else {
      for (uint16_t k : {centre, a, b}) m.indices.push_back(k);
    }
  }
}

// Segments round and rings from pole to pole at each level of detail.
constexpr int kSegmentsAt[PrimitiveMeshes::kDetailLevels] = {16, 12, 8, 6};
constexpr int kStacksAt[PrimitiveMeshes::kDetailLevels] = {10, 8, 6, 4};

// How far inside its circle a polygon of n sides reaches at most, for a circle of radius 1.
float sag(int n) { return 1 - std::cos(engine::Mathf::PI / float(n)); }

}  // namespace

int PrimitiveMeshes::detailFor(engine::PrimitiveMesh kind, float radiusPixels) {
  if (kind == engine::PrimitiveMesh::Box || kind == engine::PrimitiveMesh::Quad) return 0;
  int level = 0;
  for (int l = 1; l < kDetailLevels; ++l) {
    // Round the axis (the segments) and along it (the rings: a pole-to-pole profile of 2 x
    // stacks sides over the whole circle), against the finest level's own.
    const float across = sag(kSegmentsAt[l]) - sag(kSegmentsAt[0]);
    const float along = sag(2 * kStacksAt[l]) - sag(2 * kStacksAt[0]);
    if (radiusPixels * std::max(across, along) <= kOutlinePixels) level = l;
  }
  return level;
}

float PrimitiveMeshes::curveRadius(engine::PrimitiveMesh kind, engine::Vector3 size) {
  const float x = std::fabs(size.x), y = std::fabs(size.y), z = std::fabs(size.z);
  switch (kind) {
    case engine::PrimitiveMesh::Sphere: return 0.5f * std::max({x, y, z});
    // The ends are a quarter of the height high.
    case engine::PrimitiveMesh::Capsule: return std::max(0.5f * std::max(x, z), 0.25f * y);
    case engine::PrimitiveMesh::Cylinder: return 0.5f * std::max(x, z);
    default: return 0;
  }
}

MeshData PrimitiveMeshes::make(engine::PrimitiveMesh kind, int detail) {
  detail = std::clamp(detail, 0, kDetailLevels - 1);
  const int kSegments = kSegmentsAt[detail];
  const int kStacks = kStacksAt[detail];
  switch (kind) {
    case engine::PrimitiveMesh::Box: return box();
    case engine::PrimitiveMesh::Quad: return quad();
    case engine::PrimitiveMesh::Sphere: {
      std::vector<Ring> rings;
      for (int i = 0; i <= kStacks; ++i) {
        float t = float(i) / kStacks * engine::Mathf::PI - engine::Mathf::PI / 2;  // -90..90 degrees
        rings.push_back({0.5f * std::cos(t), 0.5f * std::sin(t), std::cos(t), std::sin(t)});
      }
      return revolve(rings, kSegments);
    }
    case engine::PrimitiveMesh::Capsule: {
      // Radius 0.5 across, hemispheres of a quarter of the height at each end (a 1:2 capsule
      // when drawn at width w, height 2w).
      std::vector<Ring> rings;
      const int half = kStacks / 2;
      for (int i = 0; i <= half; ++i) {
        float t = float(i) / half * engine::Mathf::PI / 2 - engine::Mathf::PI / 2;
        rings.push_back({0.5f * std::cos(t), -0.25f + 0.25f * std::sin(t), std::cos(t), std::sin(t)});
      }
      for (int i = 0; i <= half; ++i) {
        float t = float(i) / half * engine::Mathf::PI / 2;
        rings.push_back({0.5f * std::cos(t), 0.25f + 0.25f * std::sin(t), std::cos(t), std::sin(t)});
      }
      return revolve(rings, kSegments);
    }
    case engine::PrimitiveMesh::Cylinder: {
      MeshData m = revolve({{0.5f, -0.5f, 1, 0}, {0.5f, 0.5f, 1, 0}}, kSegments);
      cap(m, 0.5f, kSegments);
      cap(m, -0.5f, kSegments);
      return m;
    }
  }
  return box();
}

}  // namespace backend
