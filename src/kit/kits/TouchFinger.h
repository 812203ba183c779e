#pragma once
// What the touch pads and hold buttons share: one finger claimed when it goes down on a widget's
// rectangle, followed until it lifts. Positions are canvas units (CanvasSpace.h), converted from
// the engine's touches (window pixels).
#include "platform/engine/Input.h"
#include "platform/engine/Math.h"

namespace engine { class World; class GameObject; }
namespace engine::ui { class RectTransform; }

namespace kits {

class TouchFinger {
 public:
  // The finger followed, or -1.
  int fingerId = -1;
  engine::Vector2 start, position;  // canvas units

  bool active() const { return fingerId >= 0; }

  // Follows the claimed finger; claims a new one that went down this frame inside `zone` (and,
  // with `mustHitSelf`, that the UI's hit path sends to `self`; without it, one that no button
  // takes). Returns the finger's touch this frame, or null when none is followed (and then
  // `released` says whether one lifted this frame).
  const engine::Touch* follow(engine::World& w, const engine::InputState& in, const engine::ui::RectTransform& zone,
                              const engine::GameObject* self, bool mustHitSelf, bool& released);
};

}  // namespace kits
