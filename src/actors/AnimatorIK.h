#pragma once
// Pins a character model's hands to two target points on every inverse-kinematics pass of the
// animator on the same object. The goals are kept here, per goal, for the backend that poses the
// model (the engine's Animator carries parameters only).
#include <array>

#include "platform/engine/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace game {

class AnimatorIK : public engine::Component {
 public:
  enum Goal { LeftHand = 0, RightHand = 1, LeftFoot = 2, RightFoot = 3 };
  struct IKGoal {
    float positionWeight = 0;   // 0..1
    float rotationWeight = 0;   // 0..1
    engine::Vector3 position;   // world space
    engine::Quaternion rotation;
  };

  // --- editor ---
  engine::Ref<engine::Transform> leftHandPos;
  engine::Ref<engine::Transform> rightHandPos;

  // --- runtime ---
  engine::Ref<engine::Animator> animator;   // the one on this object, looked up at start
  std::array<IKGoal, 4> goals;              // by Goal
  int ikPasses = 0;                         // passes handled (tests, the driver)

  void Start() override;
  void OnAnimatorIK(int layerIndex) override;

  void reflect(engine::FieldVisitor& v) override;
};

}  // namespace game
