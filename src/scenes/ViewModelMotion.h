#pragma once
// The gun in view moving as it is used: a kick back and up at each shot (recoil), a dip and a
// turn for the length of a reload, a small sway with the player's walk. Moves the model about
// the place it was built at; only where something draws (the look adds it then).
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "kit/fpskit/Weapon.h"

namespace scenes {

class ViewModelMotion : public engine::Component {
 public:
  engine::Ref<fpskit::Weapon> weapon;
  engine::Ref<engine::Transform> model;  // the gun and hands
  engine::Vector3 rest;                  // the model's local position at rest
  float kickBack = 0.06f;                // units the gun comes back per shot
  float kickUp = 6;                      // degrees it tips up per shot

  // --- runtime ---
  float recoil = 0;  // 1 right after a shot, easing to 0

  void LateUpdate() override;
  void reflect(engine::FieldVisitor& v) override;

 private:
  int seenShots_ = -1;
  float walk_ = 0;
};

}  // namespace scenes
