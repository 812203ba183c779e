/*
 * Turns finger or pointer dragging into smoothed look axes. sample takes one of two paths: with a
 * zone it follows a claimed finger, otherwise it tracks the primary pointer from a press inside
 * the area. Both share touching, look and the smoothing step, and both write zero when the drag
 * ends.
 */
#include "kit/kits/TouchLookPad.h"

#include <algorithm>

#include "platform/engine/World.h"

namespace kits {

// A copy (Instantiate) starts with no touch and is registered by its own OnEnable.
TouchLookPad::TouchLookPad(const TouchLookPad& o)
    : Component(o), InputSource(o), area(o.area), unitsPerPixel(o.unitsPerPixel), smoothing(o.smoothing), zone(o.zone) {}

void TouchLookPad::OnEnable() {
  if (!registered_) world().input().addSource(this);
  registered_ = true;
}

void TouchLookPad::OnDisable() {
  if (registered_) world().input().removeSource(this);
  registered_ = false;
  // An idle pad leaves the axes alone here, as they may hold another source's values.
  if (touching) {
    look = {};
    write(world().input());
  }
  touching = false;
  finger_ = {};
}

void TouchLookPad::write(engine::InputState& in) {
  in.setAxis("Mouse X", look.x);
  in.setAxis("Mouse Y", look.y);
}

void TouchLookPad::smooth(engine::Vector2 raw) {
  // The cap leaves at least 5% of each new movement. With smoothing 0.5 and a steady raw value of
  // 2, look goes 0, 1, 1.5, 1.75.
  float s = std::clamp(smoothing, 0.0f, 0.95f);
  look = {look.x * s + raw.x * (1 - s), look.y * s + raw.y * (1 - s)};
}

void TouchLookPad::sampleFinger(engine::InputState& in) {
  bool released = false;
  // Read before follow, which may claim a finger and make active() true.
  const bool began = !finger_.active();
  const engine::Touch* t = finger_.follow(world(), in, *zone, nullptr, false, released);
  if (!t) {
    if (released) {
      touching = false;
      look = {};
      write(in);
    }
    return;
  }
  touching = true;
  if (began) look = {};
  else smooth({t->deltaPosition.x * unitsPerPixel, t->deltaPosition.y * unitsPerPixel});
  write(in);
}

void TouchLookPad::sample(engine::InputState& in, float unscaledDeltaTime) {
  (void)unscaledDeltaTime;
  if (zone) {
    sampleFinger(in);
    return;
  }
  engine::Vector2 p = in.pointerPosition();
  if (in.pointerDown() && area.Contains(p)) {
    touching = true;
    // Starting from the press point makes this frame's travel zero, so the view does not jump.
    last_ = p;
    look = {};
  }
  if (!touching) return;
  if (!in.pointerHeld()) {
    touching = false;
    look = {};
    write(in);
    return;
  }
  // Screen y grows downwards; dragging up looks up ("Mouse Y" positive).
  smooth({(p.x - last_.x) * unitsPerPixel, (last_.y - p.y) * unitsPerPixel});
  last_ = p;
  write(in);
}

void TouchLookPad::reflect(engine::FieldVisitor& v) {
  v.field("unitsPerPixel", unitsPerPixel);
  v.field("smoothing", smoothing);
  v.field("zone", zone);
  v.field("touching", touching);
}

}  // namespace kits
