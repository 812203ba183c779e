/*
 * Passes a touch control's press on to a UI button, checking once per update and counting a press
 * only when the click was accepted.
 */
#include "scenes/TouchButtonRelay.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/UiClick.h"
#include "kit/kits/TouchControls.h"

namespace scenes {

void TouchButtonRelay::Update() {
  if (!controls_) controls_ = kits::TouchControls::find(world());
  kits::TouchControls* controls = controls_.get();
  // GetButtonDown reports the moment of pressing, so holding the control does not click
  // repeatedly.
  if (!controls || !target || !controls->GetButtonDown(controlName)) return;
  if (engine::ui::Click(target->gameObject()) == engine::ui::ClickResult::Clicked) ++presses;
}

void TouchButtonRelay::reflect(engine::FieldVisitor& v) {
  v.field("controlName", controlName);
  v.required("target", target);
  v.field("presses", presses);
}

}  // namespace scenes
