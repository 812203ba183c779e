#pragma once
// Animation state as plain data: bool and trigger parameters, enabled, and the IK pass switch.
// Backends draw from it; the game and tests read it. With ikPass on, components on the same
// object get OnAnimatorIK every frame (after delayed calls, before LateUpdate).
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };

class Animator final : public Component {
 public:
  bool ikPass = false;

  // Inverse-kinematics goals set during OnAnimatorIK; the backend's solver reads them. Weights
  // are clamped to 0..1; 0 leaves the limb to the animation.
  struct IKGoal {
    Vector3 position;
    Quaternion rotation;
    float positionWeight = 0;
    float rotationWeight = 0;
  };
  void SetIKPosition(AvatarIKGoal g, Vector3 p) { goal(g).position = p; }
  void SetIKRotation(AvatarIKGoal g, Quaternion q) { goal(g).rotation = q; }
  void SetIKPositionWeight(AvatarIKGoal g, float w) { goal(g).positionWeight = Mathf::Clamp01(w); }
  void SetIKRotationWeight(AvatarIKGoal g, float w) { goal(g).rotationWeight = Mathf::Clamp01(w); }
  const IKGoal& GetIKGoal(AvatarIKGoal g) const { return goals_[std::size_t(g)]; }
  Vector3 GetIKPosition(AvatarIKGoal g) const { return GetIKGoal(g).position; }
  float GetIKPositionWeight(AvatarIKGoal g) const { return GetIKGoal(g).positionWeight; }
  void SetLookAtPosition(Vector3 p) { lookAt_ = p; }
  void SetLookAtWeight(float w) { lookAtWeight_ = Mathf::Clamp01(w); }
  Vector3 lookAtPosition() const { return lookAt_; }
  float lookAtWeight() const { return lookAtWeight_; }

  void SetBool(std::string_view name, bool v) { bools_[std::string(name)] = v; }
  bool GetBool(std::string_view name) const {
    auto it = bools_.find(std::string(name));
    return it != bools_.end() && it->second;
  }
  void SetFloat(std::string_view name, float v) { floats_[std::string(name)] = v; }
  float GetFloat(std::string_view name) const {
    auto it = floats_.find(std::string(name));
    return it == floats_.end() ? 0.0f : it->second;
  }
  // A trigger stays set until the animation consumes it (ResetTrigger or ConsumeTrigger).
  void SetTrigger(std::string_view name) {
    triggers_[std::string(name)] = true;
    fired_.emplace_back(name);
  }
  void ResetTrigger(std::string_view name) { triggers_[std::string(name)] = false; }
  bool IsTriggerSet(std::string_view name) const {
    auto it = triggers_.find(std::string(name));
    return it != triggers_.end() && it->second;
  }
  bool ConsumeTrigger(std::string_view name) {
    bool was = IsTriggerSet(name);
    ResetTrigger(name);
    return was;
  }
  // Every trigger ever set, in order (tests and the driver).
  const std::vector<std::string>& firedTriggers() const { return fired_; }

  void reflect(FieldVisitor& v) override { v.field("ikPass", ikPass); }

 private:
  std::map<std::string, bool> bools_;
  std::map<std::string, float> floats_;
  std::map<std::string, bool> triggers_;
  std::vector<std::string> fired_;
  IKGoal& goal(AvatarIKGoal g) { return goals_[std::size_t(g)]; }
  IKGoal goals_[4];
  Vector3 lookAt_;
  float lookAtWeight_ = 0;
};

}  // namespace engine
