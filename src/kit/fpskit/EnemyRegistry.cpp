/*
 * Sorts NPC refs into two lists by their faction at the time they join. Leaving searches both
 * lists, so a faction changed in between does not matter.
 */
#include "kit/fpskit/EnemyRegistry.h"

#include <algorithm>

#include "platform/engine/World.h"
#include "kit/fpskit/Npc.h"

namespace fpskit {

EnemyRegistry* EnemyRegistry::find(engine::World& world) { return world.FindObjectOfType<EnemyRegistry>(true); }

void EnemyRegistry::join(Npc& npc) {
  auto& list = npc.factionNum == 1 ? allies : enemies;
  for (auto& r : list)
    if (r.get() == &npc) return;
  list.emplace_back(&npc);
}

bool EnemyRegistry::leave(Npc& npc) {
  bool found = false;
  for (auto* list : {&enemies, &allies}) {
    auto it = std::remove_if(list->begin(), list->end(), [&](const engine::Ref<Npc>& r) { return r.get() == &npc; });
    // Has to be read before the erase, which invalidates `it`.
    found = found || it != list->end();
    list->erase(it, list->end());
  }
  return found;
}

int EnemyRegistry::liveEnemyCount() {
  // A ref whose NPC was destroyed tests false and would otherwise be counted; `allies` is not
  // pruned here.
  std::erase_if(enemies, [](const engine::Ref<Npc>& r) { return !r; });
  return int(enemies.size());
}

void EnemyRegistry::reflect(engine::FieldVisitor& v) {
  v.field("enemies", enemies);
  v.field("allies", allies);
}

}  // namespace fpskit
