#pragma once
// How the reference canvas meets the screen. One scale rule for every canvas: the 1280x720
// reference always fits whole (canvas units per pixel = the larger of 1280 / width and 720 /
// height), so from 16:9 to 21:9 the scale follows the height and the canvas grows wider, and on
// a 4:3 tablet it follows the width and the canvas grows taller. The canvas covers the whole
// screen (no bars); widgets are laid out in the display's safe area, the screen less the insets
// a notch or rounded corners take, and less the strips the platform draws over the game at an
// edge of it (an ad banner): the game's widgets keep clear of those while they show, and the
// reference fits beside them (the scale counts them: 720 / height becomes (720 + strips) /
// height). Canvas space has its origin at the screen's bottom-left corner, y up; window pixels
// are canvas units times `scale`.
#include "platform/engine/Math.h"
#include "platform/engine/ui/Rect.h"

namespace engine {
struct AppState;
}

namespace engine::ui {

// Insets of the safe area from the screen's edges, in window pixels.
struct SafeInsets {
  float left = 0, right = 0, top = 0, bottom = 0;
  bool operator==(const SafeInsets&) const = default;
};

struct CanvasSpace {
  static constexpr float kReferenceWidth = 1280;
  static constexpr float kReferenceHeight = 720;

  float scale = 1;                   // window pixels per canvas unit
  Vector2 size{kReferenceWidth, kReferenceHeight};  // the whole screen, canvas units
  Rect display{0, 0, kReferenceWidth, kReferenceHeight};  // the display's safe area, canvas units
  Rect safe{0, 0, kReferenceWidth, kReferenceHeight};     // the game's: `display` less the overlays' strips

  // `insets` in window pixels; `overlays`: canvas units the platform covers at each edge of the
  // display's safe area (the game's safe area never shrinks below nothing).
  static CanvasSpace of(int widthPx, int heightPx, SafeInsets insets = {}, SafeInsets overlays = {});
  // The world's screen (AppState's size, safe insets and overlay strips).
  static CanvasSpace of(const AppState& app);

  Vector2 toPixels(Vector2 canvas) const { return {canvas.x * scale, canvas.y * scale}; }
  Vector2 toCanvas(Vector2 pixels) const { return {pixels.x / scale, pixels.y / scale}; }
  Rect toPixels(const Rect& r) const { return {r.x * scale, r.y * scale, r.width * scale, r.height * scale}; }
};

}  // namespace engine::ui
