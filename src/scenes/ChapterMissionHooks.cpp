/*
 * Runs the mission's own death handling first, then lowers the counter on NPCs outside faction 1
 * that carry one.
 */
#include "scenes/ChapterMissionHooks.h"

#include "mission/DecreaseEnemyCounter.h"
#include "kit/fpskit/Npc.h"

namespace scenes {

void ChapterMissionHooks::npcDied(fpskit::Npc& npc) {
  game::MissionHooksImpl::npcDied(npc);
  if (npc.factionNum == 1) return;
  if (auto* counter = npc.GetComponent<game::DecreaseEnemyCounter>()) counter->DecreaseCounter();
}

}  // namespace scenes
