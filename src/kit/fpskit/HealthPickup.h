#pragma once
// A health pack: PickUpItem heals the player by `healAmount` (a plain heal) and removes the pack.
#include "platform/engine/Component.h"

namespace fpskit {

class Player;

class HealthPickup : public engine::Component {
 public:
  float healAmount = 25;
  bool used = false;

  // Heals `player` (or the scene's player) once; later calls do nothing.
  void PickUpItem(Player* player = nullptr);

  void reflect(engine::FieldVisitor& v) override;
};

}  // namespace fpskit
