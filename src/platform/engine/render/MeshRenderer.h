#pragma once
// Draws one primitive mesh on its object with a material. The mesh is laid out in the object's
// local space: centred on `center`, `size` metres along each local axis (a box's full size; a
// sphere's diameters; a capsule's or cylinder's width, height and depth with the axis along y;
// a quad in the x-y plane, facing -z, size.z unused), then placed by the object's world pose and
// scale. Drawn while the component is enabled and its object active; inert headless.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/physics/Bounds.h"
#include "platform/engine/render/Material.h"

namespace engine {

enum class PrimitiveMesh { Box, Sphere, Capsule, Cylinder, Quad };
constexpr int kPrimitiveMeshCount = 5;
const char* toString(PrimitiveMesh m);

class MeshRenderer : public Component {
 public:
  PrimitiveMesh mesh = PrimitiveMesh::Box;
  Material material;
  Vector3 center;                  // local metres
  Vector3 size{1, 1, 1};           // local metres

  // The world-space box that holds the mesh (for culling): the corners of the local box placed
  // by the world pose.
  Bounds worldBounds() const;

  void reflect(FieldVisitor& v) override;
};

}  // namespace engine
