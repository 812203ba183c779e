/*
 * Turns a finger on this object's button into a press of a named engine input button. It registers
 * as an input source while enabled, and sample compares the finger's presence with held to write
 * only the changes.
 */
#include "kit/kits/TouchHoldButton.h"

#include "platform/engine/World.h"
#include "platform/engine/ui/RectTransform.h"

namespace kits {

void TouchHoldButton::OnEnable() {
  if (!registered_) world().input().addSource(this);
  registered_ = true;
}

void TouchHoldButton::OnDisable() {
  if (registered_) world().input().removeSource(this);
  registered_ = false;
  finger_ = {};
  // Must come before held is cleared: with sampling stopped, nothing here would release the input
  // button later.
  if (held) world().input().setButton(buttonName, false);
  held = false;
}

void TouchHoldButton::sample(engine::InputState& in, float) {
  auto* rt = GetComponent<engine::ui::RectTransform>();
  if (!rt) return;
  bool released = false;
  bool now = finger_.follow(world(), in, *rt, &gameObject(), true, released) != nullptr;
  if (now != held) in.setButton(buttonName, now);
  held = now;
}

void TouchHoldButton::reflect(engine::FieldVisitor& v) {
  v.field("buttonName", buttonName);
  v.field("held", held);
}

}  // namespace kits
