#pragma once
// The scene-wide look the render settings hold beside the sky material's name: the sky colour
// behind everything, the ambient light added to every lit surface, and linear distance fog.
// Scene builders set it; a scene load does not reset it (each builder sets what it wants).
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Math.h"

namespace engine {

struct RenderEnvironment {
  Color skyColor{0.45f, 0.62f, 0.85f, 1};
  Color ambientLight{0.35f, 0.35f, 0.4f, 1};
  bool fog = false;
  Color fogColor{0.6f, 0.65f, 0.7f, 1};
  float fogStart = 20;   // metres from the camera where fog begins
  float fogEnd = 120;    // metres where it hides everything

  void reflect(FieldVisitor& v) {
    v.field("skyColor", skyColor);
    v.field("ambientLight", ambientLight);
    v.field("fog", fog);
    v.field("fogColor", fogColor);
    v.field("fogStart", fogStart);
    v.field("fogEnd", fogEnd);
  }
};

}  // namespace engine
