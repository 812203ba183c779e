#include "kit/kits/TouchLookPad.h"

#include <algorithm>

#include "platform/engine/World.h"

namespace kits {

// A copy (Instantiate) starts with no touch and is registered by its own OnEnable.
TouchLookPad::TouchLookPad(const TouchLookPad& o)
    : Component(o), InputSource(o), area(o.area), unitsPerPixel(o.unitsPerPixel), smoothing(o.smoothing) {}

void TouchLookPad::OnEnable() {
  if (!registered_) world().input().addSource(this);
  registered_ = true;
}

void TouchLookPad::OnDisable() {
  if (registered_) world().input().removeSource(this);
  registered_ = false;
  if (touching) {
    look = {};
    write(world().input());
  }
  touching = false;
}

void TouchLookPad::write(engine::InputState& in) {
  in.setAxis("Mouse X", look.x);
  in.setAxis("Mouse Y", look.y);
}

void TouchLookPad::sample(engine::InputState& in, float unscaledDeltaTime) {
  (void)unscaledDeltaTime;
  engine::Vector2 p = in.pointerPosition();
  if (in.pointerDown() && area.Contains(p)) {
    touching = true;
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
  float s = std::clamp(smoothing, 0.0f, 0.95f);
  // Screen y grows downwards; dragging up looks up ("Mouse Y" positive).
  engine::Vector2 raw{(p.x - last_.x) * unitsPerPixel, (last_.y - p.y) * unitsPerPixel};
  look = {look.x * s + raw.x * (1 - s), look.y * s + raw.y * (1 - s)};
  last_ = p;
  write(in);
}

void TouchLookPad::reflect(engine::FieldVisitor& v) {
  v.field("unitsPerPixel", unitsPerPixel);
  v.field("smoothing", smoothing);
  v.field("touching", touching);
}

}  // namespace kits
