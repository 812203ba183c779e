#pragma once
// Pins a character model's hands to two target points on every inverse-kinematics pass of the
// animator on the same object: all four limb goals get full weight, the hands take the targets'
// positions and rotations, the feet keep whatever goal the animator holds.
#include "platform/engine/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace game {

class AnimatorIK : public engine::Component {
 public:
  // --- editor ---
  engine::Ref<engine::Transform> leftHandPos;
  engine::Ref<engine::Transform> rightHandPos;

  // --- runtime ---
  engine::Ref<engine::Animator> animator;   // the one on this object, looked up at start
  int ikPasses = 0;                         // passes handled (tests, the driver)

  void Start() override;
  void OnAnimatorIK(int layerIndex) override;

  void reflect(engine::FieldVisitor& v) override;
};

}  // namespace game
