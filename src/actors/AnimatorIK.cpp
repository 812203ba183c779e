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
  engine::Animator& a = *animator;
  using G = engine::AvatarIKGoal;
  for (G g : {G::LeftHand, G::RightHand, G::LeftFoot, G::RightFoot}) {
    a.SetIKPositionWeight(g, 1);
    a.SetIKRotationWeight(g, 1);
  }
  if (leftHandPos) {
    a.SetIKPosition(G::LeftHand, leftHandPos->position());
    a.SetIKRotation(G::LeftHand, leftHandPos->rotation());
  }
  if (rightHandPos) {
    a.SetIKPosition(G::RightHand, rightHandPos->position());
    a.SetIKRotation(G::RightHand, rightHandPos->rotation());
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
