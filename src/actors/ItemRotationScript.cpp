#include "actors/ItemRotationScript.h"

#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace game {

void ItemRotationScript::turn(float seconds) { transform().Rotate({0, float(speed) * seconds, 0}, true); }

void ItemRotationScript::FixedUpdate() {
  // The fixed step is a length of scaled time; unscaled, it is that length at a time scale of 1.
  turn(world().time().fixedDeltaTime);
}

void ItemRotationScript::Update() {
  if (world().time().timeScale == 0) turn(world().time().unscaledDeltaTime);
}

void ItemRotationScript::reflect(engine::FieldVisitor& v) { v.field("speed", speed); }

}  // namespace game
