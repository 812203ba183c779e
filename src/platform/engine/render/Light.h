#pragma once
// A directional light (the sun): it shines along its object's forward axis with `color` times
// `intensity`. The renderer lights the scene with the first enabled one active in the hierarchy
// (RenderSettings' default sun when there is none), plus the render settings' ambient light.
// Inert headless.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

class World;

class Light : public Component {
 public:
  enum class Type { Directional };

  Type type = Type::Directional;
  Color color = Color::white();
  float intensity = 1;

  // The light the scene is lit by now, or null.
  static Light* sun(World& w);

  void reflect(FieldVisitor& v) override;
};

}  // namespace engine
