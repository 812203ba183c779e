#pragma once
// Shows the flash at a weapon's muzzle for a moment after each shot it fires.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/render/MeshRenderer.h"
#include "kit/fpskit/Weapon.h"

namespace scenes {

class MuzzleFlash : public engine::Component {
 public:
  engine::Ref<fpskit::Weapon> weapon;
  engine::Ref<engine::MeshRenderer> flash;
  float showFor = 0.05f;  // seconds of real time per shot

  void Update() override;
  void reflect(engine::FieldVisitor& v) override;

 private:
  int seenShots_ = 0;
  float left_ = 0;
};

}  // namespace scenes
