#pragma once
// Role: the auto-fire switch shown on the player (the mission's talents component on the player's
// object). Unlike the single-instance roles it belongs to one player, so it is found on that
// player's object, not through a Partner slot.
#include "kit/fpskit/Player.h"

namespace game {

class AutoFireSwitch {
 public:
  virtual ~AutoFireSwitch() = default;
  virtual void ShowAutoFireSwitch(bool on) = 0;
};

// Turns the player's auto-fire on or off, and the switch on its object with it.
inline void setAutoFireSwitch(fpskit::Player& p, bool on) {
  p.autoFire = on;
  if (auto* s = p.GetComponent<AutoFireSwitch>()) s->ShowAutoFireSwitch(on);
}

}  // namespace game
