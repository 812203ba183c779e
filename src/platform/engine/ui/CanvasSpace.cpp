#include "platform/engine/ui/CanvasSpace.h"

#include <algorithm>

#include "platform/engine/Application.h"

namespace engine::ui {

CanvasSpace CanvasSpace::of(int widthPx, int heightPx, SafeInsets in, SafeInsets overlays) {
  CanvasSpace s;
  const float w = float(std::max(widthPx, 1)), h = float(std::max(heightPx, 1));
  // The reference fits beside the overlays' strips too: while a banner shows, the game's canvas
  // is as large as on a screen a banner's height taller (the game's widgets lie as they do
  // without one, a little smaller), so what fits without a banner fits with one.
  const float across = std::max(overlays.left, 0.0f) + std::max(overlays.right, 0.0f);
  const float up = std::max(overlays.top, 0.0f) + std::max(overlays.bottom, 0.0f);
  s.scale = std::min(w / (kReferenceWidth + across), h / (kReferenceHeight + up));
  s.size = {w / s.scale, h / s.scale};
  // Insets larger than the screen leave an empty safe area at the screen's centre, not a negative one.
  float l = std::clamp(in.left, 0.0f, w), r = std::clamp(in.right, 0.0f, w - l);
  float b = std::clamp(in.bottom, 0.0f, h), t = std::clamp(in.top, 0.0f, h - b);
  s.display = {l / s.scale, b / s.scale, (w - l - r) / s.scale, (h - b - t) / s.scale};
  const Rect& d = s.display;
  float ol = std::clamp(overlays.left, 0.0f, d.width), or_ = std::clamp(overlays.right, 0.0f, d.width - ol);
  float ob = std::clamp(overlays.bottom, 0.0f, d.height), ot = std::clamp(overlays.top, 0.0f, d.height - ob);
  s.safe = {d.x + ol, d.y + ob, d.width - ol - or_, d.height - ob - ot};
  return s;
}

CanvasSpace CanvasSpace::of(const AppState& app) {
  return of(app.screenWidth, app.screenHeight, app.safeInsets, app.overlayInsets);
}

}  // namespace engine::ui
