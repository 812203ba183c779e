#include "platform/engine/ui/CanvasSpace.h"

#include <algorithm>

#include "platform/engine/Application.h"

namespace engine::ui {

CanvasSpace CanvasSpace::of(int widthPx, int heightPx, SafeInsets in) {
  CanvasSpace s;
  const float w = float(std::max(widthPx, 1)), h = float(std::max(heightPx, 1));
  s.scale = std::min(w / kReferenceWidth, h / kReferenceHeight);
  s.size = {w / s.scale, h / s.scale};
  // Insets larger than the screen leave an empty safe area at the screen's centre, not a negative one.
  float l = std::clamp(in.left, 0.0f, w), r = std::clamp(in.right, 0.0f, w - l);
  float b = std::clamp(in.bottom, 0.0f, h), t = std::clamp(in.top, 0.0f, h - b);
  s.safe = {l / s.scale, b / s.scale, (w - l - r) / s.scale, (h - b - t) / s.scale};
  return s;
}

CanvasSpace CanvasSpace::of(const AppState& app) { return of(app.screenWidth, app.screenHeight, app.safeInsets); }

}  // namespace engine::ui
