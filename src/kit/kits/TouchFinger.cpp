/*
 * Claims one finger and tracks it by its id from call to call. While a finger is claimed the zone
 * is no longer tested, so it may slide outside; with none claimed, the first newly begun touch
 * that passes the zone and button tests is taken.
 */
#include "kit/kits/TouchFinger.h"

#include "platform/engine/World.h"
#include "platform/engine/ui/CanvasSpace.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UiClick.h"

namespace kits {

const engine::Touch* TouchFinger::follow(engine::World& w, const engine::InputState& in, const engine::ui::RectTransform& zone,
                                         const engine::GameObject* self, bool mustHitSelf, bool& released) {
  released = false;
  const auto space = engine::ui::CanvasSpace::of(w.app());
  if (active()) {
    const engine::Touch* t = in.touch(fingerId);
    // A touch that has vanished counts as lifted too. The call ends here, so a release and a new
    // claim never share one call.
    if (!t || t->ended()) {
      fingerId = -1;
      released = true;
      return nullptr;
    }
    position = space.toCanvas(t->position);
    return t;
  }
  for (const engine::Touch& t : in.touches()) {
    if (t.phase != engine::TouchPhase::Began) continue;
    engine::Vector2 at = space.toCanvas(t.position);
    if (!zone.Contains(at)) continue;
    engine::GameObject* hit = engine::ui::ButtonAt(w, at);
    if (mustHitSelf ? hit != self : hit != nullptr) continue;
    fingerId = t.fingerId;
    start = position = at;
    return &t;
  }
  return nullptr;
}

}  // namespace kits
