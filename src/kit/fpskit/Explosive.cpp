/*
 * Counts damage down to a single detonation, which gathers the objects in the blast sphere and
 * reduces each to the NPC or player that owns it. Each receiver then gets a push and, through
 * DamageRouter, damage scaled by its distance. The effect and the object's own removal come after
 * the damage.
 */
#include "kit/fpskit/Explosive.h"

#include <algorithm>
#include <vector>

#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "kit/fpskit/DamageRouter.h"
#include "kit/fpskit/KitPhysics.h"
#include "kit/fpskit/Npc.h"
#include "kit/fpskit/Player.h"

namespace fpskit {

void Explosive::ApplyDamage(float amount) {
  if (detonated || amount <= 0) return;
  hitPoints -= amount;
  if (hitPoints <= 0) Detonate();
}

void Explosive::Detonate() {
  if (detonated) return;
  // Set before any damage is dealt, so a call that comes back here during the blast returns at
  // once.
  detonated = true;
  hitPoints = 0;
  engine::Vector3 centre = transform().position();
  // Each receiver takes the blast once, as a whole body (an NPC's several locations count once).
  std::vector<engine::Object*> seen;
  for (engine::GameObject* hitGo : KitPhysics::overlapSphere(world(), centre, radius, KitPhysics::kAllLayers)) {
    if (hitGo->transform().IsChildOf(transform())) continue;  // not our own colliders
    engine::GameObject* go = hitGo;
    if (auto* npc = hitGo->GetComponentInParent<Npc>()) go = &npc->gameObject();
    else if (auto* pl = hitGo->GetComponentInParent<Player>()) go = &pl->gameObject();
    if (std::find(seen.begin(), seen.end(), go) != seen.end()) continue;
    seen.push_back(go);
    float dist = engine::Vector3::Distance(go->transform().position(), centre);
    // Colliders put an object in the list, but distance is measured to its position, so one that
    // only reaches in with an edge is skipped. A radius of 0 also stops here, before the division.
    if (dist >= radius) continue;
    float falloff = 1 - dist / radius;
    KitPhysics::addExplosionForce(*go, force, centre, radius);
    DamageInfo info;
    // With damage 150 and radius 6, a distance of 3 gives a falloff of 0.5 and 75 damage.
    info.amount = damage * falloff;
    info.distance = dist;
    info.explosion = true;
    info.point = go->transform().position();
    info.direction = (info.point - centre).normalized();
    info.attackerFaction = attackerFaction;
    if (info.amount > 0) DamageRouter::apply(*go, info);
  }
  if (effectTemplate) world().Instantiate(*effectTemplate, centre, engine::Quaternion::identity());
  if (destroyOnDetonate) world().Destroy(&gameObject());
}

void Explosive::reflect(engine::FieldVisitor& v) {
  v.field("hitPoints", hitPoints);
  v.field("damage", damage);
  v.field("radius", radius);
  v.field("force", force);
  v.field("attackerFaction", attackerFaction);
  v.field("destroyOnDetonate", destroyOnDetonate);
  v.field("effectTemplate", effectTemplate);
  v.field("detonated", detonated);
}

}  // namespace fpskit
