#pragma once
// One hittable part of an NPC's body (on an object with a collider, under the NPC). Damage that
// reaches it is multiplied and passed to the NPC. A location with a head-shot sound is the
// head: a killing hit there can be a head shot (MissionHooks::headShot).
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "kit/fpskit/Npc.h"
#include "kit/fpskit/Player.h"
#include "kit/fpskit/DamageInfo.h"

namespace fpskit {


class BodyLocation : public engine::Component {
 public:
  float damageMultiplier = 1;
  std::string headShotSound;    // clip name; non-empty marks the head location
  engine::Ref<Npc> npc;         // the owner; found among the parents at Awake when not set

  bool isHead() const { return !headShotSound.empty(); }

  void Awake() override;
  // Multiplies and forwards to the NPC (no effect once the NPC is gone).
  void ApplyDamage(const DamageInfo& info);

  void reflect(engine::FieldVisitor& v) override;
};

}  // namespace fpskit
