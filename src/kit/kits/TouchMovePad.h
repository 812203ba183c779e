#pragma once
// The touch move pad: a finger that goes down on this object's rectangle (and on no button) moves
// the player, the "Horizontal" and "Vertical" axes following its offset from where it went down,
// full at `radius` canvas units and clamped there (a thumb stick). The knob, when set, follows
// the finger inside the pad. Writes the axes while its finger is down, and zero once when it
// lifts, so the keys, a game controller or the bot keep them otherwise. Runs in the world's
// input sampling.
#include "kit/kits/TouchFinger.h"
#include "platform/engine/Component.h"
#include "platform/engine/Input.h"
#include "platform/engine/Ref.h"

namespace engine::ui { class RectTransform; }

namespace kits {

class TouchMovePad : public engine::Component, public engine::InputSource {
 public:
  float radius = 80;                              // canvas units of thumb travel for a full axis
  engine::Ref<engine::ui::RectTransform> knob;    // drawn where the thumb is (optional)

  // --- runtime ---
  engine::Vector2 move;                           // the axes written this frame (x: "Horizontal")

  TouchMovePad() = default;
  TouchMovePad(const TouchMovePad& o) : Component(o), InputSource(o), radius(o.radius), knob(o.knob) {}

  void OnEnable() override;
  void OnDisable() override;
  void sample(engine::InputState& input, float unscaledDeltaTime) override;
  void reflect(engine::FieldVisitor& v) override;

 private:
  void write(engine::InputState& in);
  TouchFinger finger_;
  bool registered_ = false;
};

}  // namespace kits
