#pragma once
// What a hit carries to whatever takes the damage.
#include "platform/engine/Math.h"

namespace fpskit {

struct DamageInfo {
  float amount = 0;             // hit points before any body-location multiplier
  float distance = 0;           // units the shot travelled (ray distance; 0 for a touch)
  bool explosion = false;       // explosions never make head shots
  engine::Vector3 point;        // where it hit, world space
  engine::Vector3 direction;    // travel direction of the shot (unit), for forces
  int attackerFaction = 1;      // 1: the player's side
};

}  // namespace fpskit
