/*
 * Picks the first active, enabled directional light the world's search returns, or null, and
 * reflects the light's fields.
 */
#include "platform/engine/render/Light.h"

#include "platform/engine/World.h"

namespace engine {

Light* Light::sun(World& w) {
  for (Light* l : w.FindObjectsOfType<Light>())
    if (l->isActiveAndEnabled() && l->type == Type::Directional) return l;
  return nullptr;
}

void Light::reflect(FieldVisitor& v) {
  v.field("type", type);
  v.field("color", color);
  v.field("intensity", intensity);
}

}  // namespace engine
