#pragma once
// Spins its object about the world up axis at `speed` degrees per second. It turns in the
// physics step by the unscaled fixed step; while the time scale is 0 there are no physics steps,
// so it turns by the unscaled frame time instead and keeps spinning while the game is paused.
#include "platform/engine/Component.h"

namespace game {

class ItemRotationScript : public engine::Component {
 public:
  int speed = 50;  // degrees per second

  void FixedUpdate() override;
  void Update() override;

  void reflect(engine::FieldVisitor& v) override;

 private:
  void turn(float seconds);
};

}  // namespace game
