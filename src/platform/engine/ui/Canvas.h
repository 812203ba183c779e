#pragma once
// Marks the root of a UI tree. A root canvas covers the game's safe area; canvases are
// drawn (and hit first-to-last) in ascending sortingOrder, ties in hierarchy order. The game's
// immediate-mode labels (Gui) draw over every canvas but the platform's own overlays.
#include "platform/engine/Component.h"
#include "platform/engine/ui/CanvasSpace.h"

namespace engine::ui {

class Canvas : public Component {
 public:
  // The reference canvas layouts are written for, in canvas units; CanvasSpace fits it to the
  // screen (the canvas is at least this large, and grows on the screen's longer side).
  static constexpr float kReferenceWidth = CanvasSpace::kReferenceWidth;
  static constexpr float kReferenceHeight = CanvasSpace::kReferenceHeight;

  int sortingOrder = 0;
  // A view of the platform's own over the game's (an ad network's banner and pages): drawn after
  // the game's immediate-mode labels too, as a phone's native views lie over the game's surface,
  // and laid out in the display's safe area, the strips it covers included, where the game's
  // canvases keep clear of them.
  bool platformOverlay = false;

  void reflect(FieldVisitor& v) override;
};

}  // namespace engine::ui
