#include "scenes/MuzzleFlash.h"

#include "platform/engine/World.h"

namespace scenes {

void MuzzleFlash::Update() {
  if (!weapon || !flash) return;
  if (weapon->shotsFired != seenShots_) {
    seenShots_ = weapon->shotsFired;
    left_ = showFor;
  } else {
    // Real time: a shot fired as the game pauses (the level list's objectives come up paused)
    // does not leave its flash lit under the panel.
    left_ -= world().time().unscaledDeltaTime;
  }
  flash->SetEnabled(left_ > 0);
}

void MuzzleFlash::reflect(engine::FieldVisitor& v) {
  v.field("weapon", weapon);
  v.field("flash", flash);
  v.field("showFor", showFor);
}

}  // namespace scenes
