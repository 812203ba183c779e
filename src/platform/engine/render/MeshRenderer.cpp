/*
 * Names the primitive meshes, computes a renderer's world bounds from its local box and pose, and
 * reflects its fields.
 */
#include "platform/engine/render/MeshRenderer.h"

#include <cmath>

#include "platform/engine/Transform.h"

namespace engine {

const char* toString(PrimitiveMesh m) {
  switch (m) {
    case PrimitiveMesh::Box: return "Box";
    case PrimitiveMesh::Sphere: return "Sphere";
    case PrimitiveMesh::Capsule: return "Capsule";
    case PrimitiveMesh::Cylinder: return "Cylinder";
    case PrimitiveMesh::Quad: return "Quad";
  }
  // Reached only by a value outside the enumerators, such as a bad cast.
  return "?";
}

Bounds MeshRenderer::worldBounds() const {
  Vector3 pos, scale;
  Quaternion rot;
  transform().worldPose(pos, rot, scale);
  Vector3 half = Vector3::Scale(size * 0.5f, scale);
  // A negative scale mirrors the box, but its half sizes must stay positive.
  half = {std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)};
  Vector3 c = pos + rot * Vector3::Scale(center, scale);
  // The box of the rotated box: each world axis gathers the absolute projections of the three
  // local half-axes.
  Vector3 ax = rot * Vector3{half.x, 0, 0}, ay = rot * Vector3{0, half.y, 0}, az = rot * Vector3{0, 0, half.z};
  // A 2 x 2 x 2 box turned 45 degrees about y gets an x half extent of 0.707 + 0.707 = 1.414,
  // while y stays 1.
  Vector3 e{std::fabs(ax.x) + std::fabs(ay.x) + std::fabs(az.x), std::fabs(ax.y) + std::fabs(ay.y) + std::fabs(az.y),
            std::fabs(ax.z) + std::fabs(ay.z) + std::fabs(az.z)};
  return Bounds(c, e);
}

void MeshRenderer::reflect(FieldVisitor& v) {
  v.field("mesh", mesh);
  v.field("material", material);
  v.field("center", center);
  v.field("size", size);
}

}  // namespace engine
