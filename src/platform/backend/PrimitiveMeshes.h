#pragma once
// The five primitive meshes the engine's MeshRenderer names, made in code, each fitting the unit
// box [-0.5, 0.5]^3 (a quad: the x-y square facing -z). The renderer scales them by the
// renderer's size and the object's scale. Engine axes: x right, y up, z forward (left-handed);
// every triangle (a, b, c) has cross(b - a, c - a) pointing outwards, as the renderer's culling
// expects.
#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/render/MeshRenderer.h"

namespace backend {

struct MeshVertex {
  float position[3];
  float normal[3];
  float uv[2];
  // Local axes the texture's u and v run along (boxes and quads), so a texture repeats per metre
  // of the scaled face; zero on curved meshes (one repeat over the surface).
  float uAxis[3];
  float vAxis[3];
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint16_t> indices;  // triangles
};

class PrimitiveMeshes {
 public:
  // Levels of detail of the curved meshes (sphere, capsule, cylinder): 0 the finest, each next
  // one with fewer segments round and fewer rings; boxes and quads are the same at every level.
  static constexpr int kDetailLevels = 4;
  // How far, in pixels, a coarser level's outline may lie from the finest level's.
  static constexpr float kOutlinePixels = 0.75f;

  static MeshData make(engine::PrimitiveMesh kind, int detail = 0);
  // The coarsest level of `kind` whose outline stays within kOutlinePixels of the finest's, for
  // a mesh whose curved surface is `radiusPixels` round on the screen.
  static int detailFor(engine::PrimitiveMesh kind, float radiusPixels);
  // The radius of the curved surface of `kind` drawn at `size` (metres along each local axis).
  static float curveRadius(engine::PrimitiveMesh kind, engine::Vector3 size);
  // Whether the back faces are drawn too (the quad has one side only).
  static bool twoSided(engine::PrimitiveMesh kind) { return kind == engine::PrimitiveMesh::Quad; }
};

}  // namespace backend
