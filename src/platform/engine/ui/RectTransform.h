#pragma once
// The rectangle of a UI object, laid out in its parent's rectangle. Canvas space (CanvasSpace.h):
// the screen in canvas units, origin at its bottom-left corner, y up. A root RectTransform on a
// Canvas object covers the game's safe area whatever its fields say (a platform overlay's, the
// display's); an object without a RectTransform parent is laid out in the game's safe area too. Scale comes from the object's Transform (x, y of
// localScale) and scales the rectangle, and everything below it, about its pivot. Rotation is
// not modelled. Rectangles are computed from the parent chain on every read.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/ui/Rect.h"

namespace engine::ui {

class RectTransform : public Component {
 public:
  // --- layout (fractions of the parent's rectangle, and canvas units) ---
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 anchoredPosition;           // pivot relative to the anchors' reference point
  Vector2 sizeDelta{100, 100};        // size minus the anchors' span
  Vector2 pivot{0.5f, 0.5f};          // fraction of the own rectangle that anchoredPosition places

  // Lower-left and upper-right corners relative to the lower-left and upper-right anchors.
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void SetOffsetMin(Vector2 v);  // keeps offsetMax
  void SetOffsetMax(Vector2 v);  // keeps offsetMin
  // Anchors at the parent's corners, no offsets: covers the parent.
  void Stretch();

  // In the parent's rectangle (origin at its lower-left corner, parent units), unscaled.
  Rect localRect() const;
  // In canvas space, with the scales of this object and its ancestors applied.
  Rect canvasRect() const;
  bool Contains(Vector2 canvasPoint) const { return canvasRect().Contains(canvasPoint); }

  void reflect(FieldVisitor& v) override;

 private:
  struct Frame {
    Vector2 origin;  // canvas position of this rectangle's lower-left corner
    Vector2 scale;   // canvas units per local unit
    Vector2 size;    // unscaled size
  };
  Frame frame() const;
  // Where a root lays out: the game's safe area, or the display's for a platform overlay.
  Rect safeArea() const;
  Rect layoutIn(Vector2 parentSize) const;
  bool isCanvasRoot() const;
};

}  // namespace engine::ui
