/*
 * Connects a tab to its group: Awake hooks the button's click, Start registers the tab, and
 * pointer events are passed on to the group, which decides what they do.
 */
#include "frontend/TabButton.h"

#include "frontend/TabGroup.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"

namespace game {

void TabButton::Awake() {
  if (!background) background = GetComponent<engine::ui::Image>();
  if (auto* button = GetComponent<engine::ui::Button>()) {
    // The listener holds a Ref instead of this, so a click after the tab is gone finds null.
    engine::Ref<TabButton> self(this);
    button->onClick.AddListener([self] {
      if (auto* t = self.get()) t->OnPointerClick();
    });
  }
}

void TabButton::Start() {
  if (tabGroup) tabGroup->Subscribe(this);
}

void TabButton::OnPointerClick() {
  if (tabGroup) tabGroup->OnTabSelected(this);
}
void TabButton::OnPointerEnter() {
  if (tabGroup) tabGroup->OnTabEnter(this);
}
void TabButton::OnPointerExit() {
  if (tabGroup) tabGroup->OnTabExit(this);
}

void TabButton::reflect(engine::FieldVisitor& v) {
  v.required("tabGroup", tabGroup);
  v.field("background", background);
}

}  // namespace game
