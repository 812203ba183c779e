#pragma once
// Moves a person's jointed limbs from the kit's animator parameters (fpskit::NpcAnimator): legs
// and arms swing with "Speed" (a walk, faster and wider at a run), the arms come up to the
// shoulder while "Aiming", the gun arm kicks at each "Fire", the body flinches at a "Hit", and at
// "Dead" the limbs fall slack (RagdollPose lays the body down). Standing, it breathes. Only
// where something draws (the look adds it then); the colliders are the kit's and never move
// with it.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace scenes {

class ActorPose : public engine::Component {
 public:
  // The joints: each turns about its own origin (hips, shoulders, the waist).
  engine::Ref<engine::Transform> leftLeg, rightLeg, leftArm, rightArm, torso;

  // --- runtime ---
  float phase = 0;  // radians along the stride

  void LateUpdate() override;
  void reflect(engine::FieldVisitor& v) override;
};

}  // namespace scenes
