#include "hud/showFPS1.h"

#include <cmath>
#include <limits>
#include <string>

#include "platform/engine/Time.h"

namespace game {

void showFPS1::Update() {
  // A frame in which game time stands still (a pause, the objectives) has no game-time step to
  // measure: it leaves the smoothing and the text as they are, so the meter shows the rate from
  // before the pause and goes on from there, rather than a rate that climbs while nothing runs.
  float step = engine::Time::deltaTime();
  if (!(step > 0)) return;
  deltaTime += (step - deltaTime) * 0.1f;
  if (!fpsText || !(deltaTime > 0)) return;
  double fps = std::ceil(1.0 / double(deltaTime));
  if (!std::isfinite(fps) || fps > double(std::numeric_limits<int>::max())) return;
  fpsText->text = std::to_string(int(fps));
}

void showFPS1::reflect(engine::FieldVisitor& v) {
  v.required("fpsText", fpsText);
  v.field("deltaTime", deltaTime);
}

}  // namespace game
