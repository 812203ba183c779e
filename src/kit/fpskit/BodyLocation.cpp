/*
 * Links a body part to its NPC at Awake, then relays scaled hits through that link.
 */
#include "kit/fpskit/BodyLocation.h"

#include "platform/engine/GameObject.h"
#include "kit/fpskit/Npc.h"

namespace fpskit {

void BodyLocation::Awake() {
  if (!npc) npc = GetComponentInParent<Npc>();
}

void BodyLocation::ApplyDamage(const DamageInfo& info) {
  if (!npc) return;
  // A copy keeps the caller's amount unscaled: 20 at multiplier 2.5 arrives as 50.
  DamageInfo scaled = info;
  scaled.amount = info.amount * damageMultiplier;
  npc->ApplyDamage(scaled, this);
}

void BodyLocation::reflect(engine::FieldVisitor& v) {
  v.field("damageMultiplier", damageMultiplier);
  v.field("headShotSound", headShotSound);
  v.field("npc", npc);
}

}  // namespace fpskit
