#pragma once
// The touch look pad: a screen area where dragging a finger looks around. A touch that starts
// inside `area` drives the look axes ("Mouse X", "Mouse Y") with its movement, in axis units of
// `unitsPerPixel` per pixel per frame; the look component turns axis units into degrees with its
// sensitivity (the game's "touchsmooths" setting). Touch jitter is smoothed: each frame the axis
// moves (1 - smoothing) of the way to the finger's latest movement, so a finger held still
// glides to a stop. Touches starting outside the area (on buttons) are not the pad's. Writes
// the axes only while its touch lasts, and zero once when it ends, so another input source
// (the bot, a mouse) keeps them otherwise. Runs in the world's input sampling.
//
// With `zone` set the pad follows a finger of its own (the engine's touches) instead of the
// primary pointer: one that goes down inside the zone's rectangle on no button, so a thumb on
// the move pad or a fire button and one looking around work at once. Its travel is in window
// pixels, y up.
#include "kit/kits/TouchFinger.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Input.h"
#include "platform/engine/Math.h"
#include "platform/engine/ui/Rect.h"

namespace engine::ui { class RectTransform; }

namespace kits {

class TouchLookPad : public engine::Component, public engine::InputSource {
 public:
  engine::ui::Rect area{640, 0, 640, 720};  // screen pixels; by default the right half
  float unitsPerPixel = 0.1f;               // axis units per pixel of finger travel
  float smoothing = 0.5f;                   // 0: raw, towards 0.95 heavier
  engine::Ref<engine::ui::RectTransform> zone;  // the look area on the HUD (optional, see above)

  // --- runtime ---
  bool touching = false;                    // a touch that started inside the area is down
  engine::Vector2 look;                     // the axes written this frame (x: "Mouse X")

  TouchLookPad() = default;
  TouchLookPad(const TouchLookPad& o);

  void OnEnable() override;
  void OnDisable() override;
  void sample(engine::InputState& input, float unscaledDeltaTime) override;

  void reflect(engine::FieldVisitor& v) override;

 private:
  void write(engine::InputState& in);
  void smooth(engine::Vector2 raw);
  void sampleFinger(engine::InputState& in);
  TouchFinger finger_;
  engine::Vector2 last_;     // pointer position of the previous frame, pixels
  bool registered_ = false;
};

}  // namespace kits
