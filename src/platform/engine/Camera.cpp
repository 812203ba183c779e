/*
 * Chooses the camera to draw by scanning the world's cameras, and exposes their settings by name.
 */
#include "platform/engine/Camera.h"

#include "platform/engine/World.h"

namespace engine {

Camera* Camera::main(World& w) {
  Camera* best = nullptr;
  // Strict > keeps the earlier camera when depths are equal.
  for (Camera* c : w.FindObjectsOfType<Camera>())
    if (c->isActiveAndEnabled() && (!best || c->depth > best->depth)) best = c;
  return best;
}

void Camera::reflect(FieldVisitor& v) {
  v.field("depth", depth);
  v.field("fieldOfView", fieldOfView);
  v.field("nearClipPlane", nearClipPlane);
  v.field("farClipPlane", farClipPlane);
}

}  // namespace engine
