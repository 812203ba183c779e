#pragma once
// Something that blows up: barrels, the missile's warhead, a grenade. At 0 hit points it
// detonates once: everything damageable within `radius` takes damage falling off linearly with
// distance (full at the centre, none at the radius), rigid bodies within it are pushed; nothing
// outside the radius is touched. What a player sees of the blast is `effectTemplate`, copied
// where it goes off (the copy sees to its own removal).
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace fpskit {

class Explosive : public engine::Component {
 public:
  float hitPoints = 20;
  float damage = 150;         // hit points at the centre
  float radius = 6;           // units
  float force = 25;           // impulse at the centre
  int attackerFaction = 1;    // whose blast it is (1: the player's side)
  bool destroyOnDetonate = true;
  engine::Ref<engine::GameObject> effectTemplate;  // the blast's effect; none: nothing shown

  bool detonated = false;

  void ApplyDamage(float amount);
  void Detonate();

  void reflect(engine::FieldVisitor& v) override;
};

}  // namespace fpskit
