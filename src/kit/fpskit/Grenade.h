#pragma once
// A thrown grenade: a rigid body that bounces about and, `fuse` seconds of game time after it
// was thrown, detonates the Explosive on the same object.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace fpskit {

class Grenade : public engine::Component {
 public:
  // The grenade prototype every thrower copies: a small bouncing body with this fuse and an
  // explosive, its numbers from the weapon table.
  static engine::GameObject& makeTemplate(engine::World& w);

  float fuse = 3;            // seconds, game time
  float fuseLeft = 3;        // runtime
  bool lit = false;

  // Gives the body its throw velocity and lights the fuse.
  void launch(engine::Vector3 velocity);
  void FixedUpdate() override;

  void reflect(engine::FieldVisitor& v) override;
};

}  // namespace fpskit
