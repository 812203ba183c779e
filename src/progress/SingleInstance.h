#pragma once
// The single-instance claim: the first live copy of a role's component is its instance; a later
// copy destroys its own object (the copy's Awake returns at once when this answers false).
//   void Awake() override { if (!game::claimInstance(instance, *this)) return; ... }
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/World.h"
#include "platform/engine/WorldStatic.h"

namespace game {

// True when `self` is (now) the instance. False when another live one holds it: `self`'s object
// is destroyed at the end of the frame and the slot is left as it was.
template <class T>
bool claimInstance(engine::WorldStatic<engine::Ref<T>>& slot, T& self) {
  T* held = slot.get().get();
  if (held && held != &self) {
    self.world().Destroy(&self.gameObject());
    return false;
  }
  slot = &self;
  return true;
}

// Clears the slot when `self` holds it (OnDestroy of an instance); a no-op otherwise.
template <class T>
void releaseInstance(engine::WorldStatic<engine::Ref<T>>& slot, const T& self) {
  if (slot.get().get() == &self) slot = nullptr;
}

}  // namespace game
