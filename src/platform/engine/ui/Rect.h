#pragma once
// An axis-aligned rectangle: x, y of its minimum corner, then its size. Which way y points
// depends on the space: canvas rectangles (RectTransform) have y up from the bottom-left corner
// of the 1280x720 reference canvas; immediate-mode rectangles (Gui) are screen pixels with y
// down from the top-left corner, as the game writes them.
#include "platform/engine/Math.h"

namespace engine::ui {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr bool operator==(const Rect&) const = default;
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 min() const { return {x, y}; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Edges included, so a point on a shared border reaches both neighbours' tests.
  constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax(); }
};

}  // namespace engine::ui
