#pragma once
// The kit's animator parameters for an NPC: what its body is doing, for the animation that draws
// it. Each frame (after the NPC's own update) it writes on the Animator of the same object:
//   "Speed"    float, units per second over the ground (0 standing; its walk or run speed)
//   "Aiming"   bool, it is in an attack (gun up)
//   "Fire"     float, game time of its last shot
//   "Hit"      float, game time it last took damage
//   "Dead"     bool
// Put only where something draws (the scene's look adds it with the Animator), so a headless
// mission spends nothing on it.
#include "platform/engine/Component.h"

namespace fpskit {

class NpcAnimator : public engine::Component {
 public:
  void LateUpdate() override;
  void reflect(engine::FieldVisitor& v) override;

 private:
  int shots_ = -1;         // the NPC's shot count last seen
  float hitPoints_ = -1;   // its hit points last seen
};

}  // namespace fpskit
