/*
 * Works as a thumb stick: the claimed finger's offset from its start point, divided by the radius
 * and limited to length 1, becomes the two move axes. The same vector places the knob.
 */
#include "kit/kits/TouchMovePad.h"

#include <cmath>

#include "platform/engine/World.h"
#include "platform/engine/ui/RectTransform.h"

namespace kits {

void TouchMovePad::OnEnable() {
  if (!registered_) world().input().addSource(this);
  registered_ = true;
}

void TouchMovePad::OnDisable() {
  if (registered_) world().input().removeSource(this);
  registered_ = false;
  // Tested before finger_ is reset, since the claimed finger is what tells that the axes are this
  // pad's to zero.
  if (finger_.active()) {
    move = {};
    write(world().input());
  }
  finger_ = {};
}

void TouchMovePad::write(engine::InputState& in) {
  in.setAxis("Horizontal", move.x);
  in.setAxis("Vertical", move.y);
  if (auto* k = knob.get()) k->anchoredPosition = {move.x * radius, move.y * radius};
}

void TouchMovePad::sample(engine::InputState& in, float) {
  auto* rt = GetComponent<engine::ui::RectTransform>();
  if (!rt) return;
  bool released = false;
  if (!finger_.follow(world(), in, *rt, &gameObject(), false, released)) {
    if (released) {
      move = {};
      write(in);
    }
    return;
  }
  engine::Vector2 d = finger_.position - finger_.start;
  // The floor of 1 keeps a zero or negative radius out of the division.
  float r = radius > 1 ? radius : 1;
  engine::Vector2 m{d.x / r, d.y / r};
  float len = std::sqrt(m.x * m.x + m.y * m.y);
  // Scaling both parts keeps the direction. With radius 80, an offset of (120, 160) gives (1.5, 2)
  // of length 2.5, so move is (0.6, 0.8) and the knob sits at (48, 64).
  if (len > 1) m = {m.x / len, m.y / len};
  move = m;
  write(in);
}

void TouchMovePad::reflect(engine::FieldVisitor& v) {
  v.field("radius", radius);
  v.field("knob", knob);
  v.field("moveX", move.x);
  v.field("moveY", move.y);
}

}  // namespace kits
