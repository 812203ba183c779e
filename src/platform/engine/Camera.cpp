#include "platform/engine/Camera.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace engine {

Camera* Camera::main(World& w) {
  for (Camera* c : w.FindObjectsOfType<Camera>())
    if (c->drawing() && c->CompareTag("MainCamera")) return c;
  return nullptr;
}

Camera* Camera::main() { return main(World::current()); }

std::vector<Camera*> Camera::allCameras(World& w) {
  std::vector<Camera*> out;
  for (Camera* c : w.FindObjectsOfType<Camera>())
    if (c->drawing()) out.push_back(c);
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return out;
}

void Camera::reflect(FieldVisitor& v) {
  v.field("depth", depth);
  v.field("fieldOfView", fieldOfView);
  v.field("nearClipPlane", nearClipPlane);
  v.field("farClipPlane", farClipPlane);
}

}  // namespace engine
