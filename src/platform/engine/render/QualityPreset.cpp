#include "platform/engine/render/QualityPreset.h"

#include <algorithm>
#include <array>

namespace engine {

const QualityPreset& QualityPreset::forLevel(int level) {
  // Low halves the scene's resolution (a quarter of the pixels to shade), sees 70 m through a
  // fog that closes in early, and shows a third of the sparks; medium sits between; high draws
  // everything the scene asks for.
  static const std::array<QualityPreset, 3> presets = {{
      {0.5f, 70, 0.6f, 2},
      {0.75f, 120, 0.8f, 4},
      {1, 0, 1, 6},
  }};
  return presets[std::size_t(std::clamp(level, 0, int(presets.size()) - 1))];
}

}  // namespace engine
