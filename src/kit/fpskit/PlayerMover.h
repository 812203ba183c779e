#pragma once
// The player's legs: "Horizontal" / "Vertical" move relative to where the body faces, "Jump"
// jumps from the ground, "Crouch" (held) slows and lowers the camera. Moves through the
// CharacterController on the same object (collide and slide), with gravity.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace fpskit {

class PlayerMover : public engine::Component {
 public:
  float walkSpeed = 5;       // units per second
  float crouchSpeed = 2.5f;
  float jumpSpeed = 5;       // units per second upwards at take-off
  float gravity = 20;        // units per second squared
  bool crouching = false;
  engine::Vector3 velocity;  // runtime
  float speed = 0;           // runtime: the last move's speed over the ground, units per second

  void Update() override;

  void reflect(engine::FieldVisitor& v) override;
};

}  // namespace fpskit
