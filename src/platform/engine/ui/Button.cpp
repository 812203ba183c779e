/*
 * Decides whether a button may be clicked, fires its listeners, and chooses its tint from the
 * current state.
 */
#include "platform/engine/ui/Button.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/ui/Image.h"

namespace engine::ui {

// Objects marked as templates refuse clicks even when active and interactable.
bool Button::clickable() const { return interactable && isActiveAndEnabled() && !gameObject().isTemplate(); }

bool Button::Press() {
  if (!clickable()) return false;
  onClick.Invoke();
  return true;
}

Color Button::currentTint() const {
  if (!interactable) return disabledColor;
  // Pressed wins over highlighted, since a held button usually has the pointer over it too.
  return pressed ? pressedColor : highlighted ? highlightedColor : normalColor;
}

void Button::reflect(FieldVisitor& v) {
  v.field("interactable", interactable);
  v.field("targetGraphic", targetGraphic);
  v.field("normalColor", normalColor);
  v.field("highlightedColor", highlightedColor);
  v.field("pressedColor", pressedColor);
  v.field("disabledColor", disabledColor);
}

}  // namespace engine::ui
