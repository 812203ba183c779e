#pragma once
// Where a hit lands: the first damageable thing on the object the ray or blast met (a body
// location, the player, an explosive), searched on that object and then its parents.
#include "kit/fpskit/DamageInfo.h"

namespace engine { class GameObject; }

namespace fpskit {

class DamageRouter {
 public:
  // Applies `info`; returns true when something took it. NPCs of the attacker's faction and,
  // for a non-player-side attacker, nothing but enemies of it take damage (no friendly fire).
  static bool apply(engine::GameObject& hit, const DamageInfo& info);
};

}  // namespace fpskit
