/*
 * Turns input into a velocity and moves the CharacterController by it each frame. The horizontal
 * part is set afresh from the axes, while the vertical part carries over between frames so that
 * gravity can build up.
 */
#include "kit/fpskit/PlayerMover.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/World.h"
#include "platform/engine/physics/CharacterController.h"
#include "kit/fpskit/Player.h"

namespace fpskit {

void PlayerMover::Update() {
  float dt = world().time().deltaTime;
  if (dt <= 0) return;
  auto* cc = GetComponent<engine::CharacterController>();
  if (!cc) return;
  auto& in = world().input();
  bool alive = true;
  // A dead player loses its input but is still moved, so it goes on falling. An object without a
  // Player counts as alive.
  if (auto* p = GetComponent<Player>()) alive = !p->dead;
  crouching = alive && in.GetButton("Crouch");
  float h = alive ? std::clamp(in.GetAxis("Horizontal"), -1.0f, 1.0f) : 0.0f;
  float v = alive ? std::clamp(in.GetAxis("Vertical"), -1.0f, 1.0f) : 0.0f;
  engine::Vector3 fwd = transform().forward();
  fwd.y = 0;
  fwd = fwd.normalized();
  // Forward turned a quarter about the vertical: (0, 0, 1) gives (1, 0, 0).
  engine::Vector3 right{fwd.z, 0, -fwd.x};
  engine::Vector3 wish = fwd * v + right * h;
  // Both axes at 1 would give length 1.41 and a faster diagonal; shorter wishes stay, so half an
  // axis gives half speed.
  if (wish.sqrMagnitude() > 1) wish = wish.normalized();
  float top = crouching ? crouchSpeed : walkSpeed;
  velocity.x = wish.x * top;
  velocity.z = wish.z * top;
  speed = std::sqrt(velocity.x * velocity.x + velocity.z * velocity.z);
  if (cc->isGrounded()) {
    velocity.y = -1;  // keeps the controller pressed onto the floor
    if (alive && in.GetButtonDown("Jump")) velocity.y = jumpSpeed;
  } else {
    velocity.y -= gravity * dt;
  }
  cc->Move(velocity * dt);
}

void PlayerMover::reflect(engine::FieldVisitor& v) {
  v.field("walkSpeed", walkSpeed);
  v.field("crouchSpeed", crouchSpeed);
  v.field("jumpSpeed", jumpSpeed);
  v.field("gravity", gravity);
  v.field("crouching", crouching);
  v.field("speed", speed);
}

}  // namespace fpskit
