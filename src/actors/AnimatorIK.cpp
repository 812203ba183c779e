#include "actors/AnimatorIK.h"

#include "platform/engine/GameObject.h"

namespace game {

void AnimatorIK::Start() {
  animator = GetComponent<engine::Animator>();
  // The hands follow their targets only on IK passes, so the animator must run them.
  if (animator) animator->ikPass = true;
}

void AnimatorIK::OnAnimatorIK(int layerIndex) {
  (void)layerIndex;  // every layer pins the same way
  if (!animator) return;
  for (IKGoal& g : goals) {
    g.positionWeight = 1;
    g.rotationWeight = 1;
  }
  if (leftHandPos) {
    goals[LeftHand].position = leftHandPos->position();
    goals[LeftHand].rotation = leftHandPos->rotation();
  }
  if (rightHandPos) {
    goals[RightHand].position = rightHandPos->position();
    goals[RightHand].rotation = rightHandPos->rotation();
  }
  ++ikPasses;
}

void AnimatorIK::reflect(engine::FieldVisitor& v) {
  v.required("leftHandPos", leftHandPos);
  v.required("rightHandPos", rightHandPos);
  v.field("animator", animator);
  v.field("ikPasses", ikPasses);
}

}  // namespace game
