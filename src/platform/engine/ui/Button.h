#pragma once
// A clickable button. Clicks from the driver and the desktop backend come through
// engine::ui::Click (UiClick.h), which applies the same rule as Press().
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Image.h"

namespace engine::ui {

class Button : public Component {
 public:
  bool interactable = true;
  Event<> onClick;            // a copy (Instantiate) starts without listeners
  Ref<Image> targetGraphic;   // the image the backend tints with currentTint()

  // --- tints, multiplied into the target graphic's colour ---
  Color normalColor = Color::white();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  bool pressed = false;      // pointer held down on it (set by the desktop backend)
  bool highlighted = false;  // pointer over it (set by the desktop backend)

  // Active in the hierarchy, component enabled (and woken), interactable.
  bool clickable() const;
  // Invokes onClick when clickable; returns whether it did.
  bool Press();
  Color currentTint() const;

  void reflect(FieldVisitor& v) override;
};

}  // namespace engine::ui
