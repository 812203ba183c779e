#pragma once
// Marks the root of a UI tree. A root canvas covers the whole reference canvas; canvases are
// drawn (and hit first-to-last) in ascending sortingOrder, ties in hierarchy order.
#include "platform/engine/Component.h"

namespace engine::ui {

class Canvas : public Component {
 public:
  // The reference canvas every RectTransform is laid out in, in canvas units; backends scale
  // it to the window.
  static constexpr float kReferenceWidth = 1280;
  static constexpr float kReferenceHeight = 720;

  int sortingOrder = 0;

  void reflect(FieldVisitor& v) override;
};

}  // namespace engine::ui
