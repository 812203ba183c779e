/*
 * Turns mouse and finger events into the engine's pointer, touches, button presses, clicks and
 * text edits. Each event is converted to y-up pixels and hit-tested against the buttons, and a
 * click needs press and release to find the same one. Mouse and fingers share the pointer position
 * and its held, moved and tapped flags, which gather between frames until sample() passes them on.
 * Presses through pointer() also choose the field that the typing methods edit.
 */
#include "platform/backend/ScreenPointer.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/CanvasSpace.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UiClick.h"

namespace backend {
namespace {

void setPressed(engine::GameObject* g, bool on) {
  if (g)
    if (auto* b = g->GetComponent<engine::ui::Button>()) b->pressed = on;
}

}  // namespace

void ScreenPointer::pointer(float x, float y, int height, bool down, bool isEvent) {
  pointer_ = {x, float(height) - y};
  moved_ = true;
  const engine::Vector2 canvas = engine::ui::CanvasSpace::of(world_.app()).toCanvas(pointer_);
  engine::GameObject* hit = engine::ui::ButtonAt(world_, canvas);
  // Highlights change only when the button under the pointer changes, so the old one is cleared
  // before the new one is set.
  if (auto* old = hovered_.get(); old != hit) {
    if (old)
      if (auto* b = old->GetComponent<engine::ui::Button>()) b->highlighted = false;
    hovered_ = hit;
    if (hit)
      if (auto* b = hit->GetComponent<engine::ui::Button>()) b->highlighted = true;
  }
  if (!isEvent) return;
  if (down) {
    held_ = true;
    pressed_ = hit;
    setPressed(hit, true);
    // A press on an input field focuses it for typing; a press elsewhere ends the entry.
    engine::ui::InputField* field = nullptr;
    for (auto* f : world_.FindObjectsOfType<engine::ui::InputField>())
      if (auto* rt = f->GetComponent<engine::ui::RectTransform>(); rt && f->interactable && f->isActiveAndEnabled() && rt->Contains(canvas))
        field = f;
    // Pressing the focused field again keeps its entry going; any other press submits the old text
    // before focus moves.
    if (auto* old = focused_.get(); old && old != field) engine::ui::Type(old->gameObject(), old->text());
    focused_ = field;
  } else {
    // A release without a press held is ignored, so it records no tap.
    if (!held_) return;
    held_ = false;
    tapped_ = true;
    engine::GameObject* was = pressed_.get();
    setPressed(was, false);
    pressed_ = nullptr;
    if (was && was == hit) engine::ui::Click(*was);
  }
}

void ScreenPointer::finger(long long windowId, float x, float y, int height, int change) {
  auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.windowId == windowId; });
  if (it == fingers_.end()) {
    if (change <= 0) return;  // motion or a lift of a finger that went down before the window saw it
    // Takes the smallest free id: with 0 and 2 in use, the new finger gets 1.
    int id = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == id; })) ++id;
    fingers_.push_back({windowId, id, {}});
    it = fingers_.end() - 1;
  }
  // Copied because the erase below invalidates the iterator while the id is still needed.
  const int id = it->id;
  const engine::Vector2 px{x, float(height) - y};
  world_.input().queueTouch(id, px, change >= 0);
  // Each finger presses the button it went down on, and clicks it when it lifts there.
  engine::GameObject* hit = engine::ui::ButtonAt(world_, engine::ui::CanvasSpace::of(world_.app()).toCanvas(px));
  if (change > 0) {
    it->pressed = hit;
    setPressed(hit, true);
  }
  // The first finger down (while no other drives it) also drives the primary pointer.
  if (change > 0 && pointerFinger_ < 0) pointerFinger_ = id;
  if (pointerFinger_ == id) {
    pointer_ = px;
    moved_ = true;
    if (change > 0) held_ = true;
  }
  if (change < 0) {
    engine::GameObject* was = it->pressed.get();
    setPressed(was, false);
    fingers_.erase(it);
    if (pointerFinger_ == id) {
      // Fingers still down do not take over the pointer; only a new press can claim it.
      pointerFinger_ = -1;
      held_ = false;
      tapped_ = true;
    }
    if (was && was == hit) engine::ui::Click(*was);
  }
}

void ScreenPointer::typeText(std::string_view text) {
  if (auto* f = focused_.get()) engine::ui::Edit(f->gameObject(), f->text() + std::string(text));
}

void ScreenPointer::eraseLast() {
  auto* f = focused_.get();
  if (!f) return;
  // Drops UTF-8 continuation bytes, then the lead byte: for C3 A9 the loop removes A9 and the last
  // pop removes C3.
  std::string t = f->text();
  while (!t.empty() && (uint8_t(t.back()) & 0xc0) == 0x80) t.pop_back();
  if (!t.empty()) t.pop_back();
  engine::ui::Edit(f->gameObject(), t);
}

void ScreenPointer::endEntry() {
  if (auto* f = focused_.get()) engine::ui::Type(f->gameObject(), f->text());
  focused_ = nullptr;
}

void ScreenPointer::sample(engine::InputState& in) {
  // A press and release since the last call leave held_ false, so tapped_ is what still reports
  // the pointer as down.
  if (moved_ || held_ || tapped_) in.setPointer(pointer_, held_ || tapped_);
  tapped_ = moved_ = false;
}

}  // namespace backend
