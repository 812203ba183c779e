#include "hud/showFPS1.h"

#include <cmath>
#include <limits>
#include <string>

#include "platform/engine/Time.h"

namespace game {

void showFPS1::Update() {
  deltaTime += (engine::Time::deltaTime() - deltaTime) * 0.1f;
  if (!fpsText) return;
  // While the game is paused the smoothed step decays towards 0 and can underflow; the text
  // keeps its last value rather than showing a rate that does not fit a whole number.
  if (!(deltaTime > 0)) return;
  double fps = std::ceil(1.0 / double(deltaTime));
  if (!std::isfinite(fps) || fps > double(std::numeric_limits<int>::max())) return;
  fpsText->text = std::to_string(int(fps));
}

void showFPS1::reflect(engine::FieldVisitor& v) {
  v.required("fpsText", fpsText);
  v.field("deltaTime", deltaTime);
}

}  // namespace game
