/*
 * Tries four kinds of target in fixed order; the first kind found settles the hit, even by
 * refusing it.
 */
#include "kit/fpskit/DamageRouter.h"

#include "platform/engine/GameObject.h"
#include "kit/fpskit/BodyLocation.h"
#include "kit/fpskit/Explosive.h"
#include "kit/fpskit/Npc.h"
#include "kit/fpskit/Player.h"

namespace fpskit {

bool DamageRouter::apply(engine::GameObject& hit, const DamageInfo& info) {
  // Must precede the Npc search, which would also find the part's owner and skip the multiplier.
  if (auto* loc = hit.GetComponentInParent<BodyLocation>()) {
    if (!loc->npc || loc->npc->factionNum == info.attackerFaction) return false;
    loc->ApplyDamage(info);
    return true;
  }
  if (auto* npc = hit.GetComponentInParent<Npc>()) {
    if (npc->factionNum == info.attackerFaction) return false;
    npc->ApplyDamage(info, nullptr);
    return true;
  }
  if (auto* player = hit.GetComponentInParent<Player>()) {
    // Faction 1 cannot shoot the player, but its explosions do hurt.
    if (info.attackerFaction == 1 && !info.explosion) return false;
    player->ApplyDamage(info.amount, info);
    return true;
  }
  if (auto* ex = hit.GetComponentInParent<Explosive>()) {
    ex->ApplyDamage(info.amount);
    return true;
  }
  return false;
}

}  // namespace fpskit
