#pragma once
// The chapter scenes' answers to the kit's hooks: the mission's own (game::MissionHooksImpl),
// plus the scene event on each enemy's death, DecreaseEnemyCounter, for enemies whose template
// carries it (the endless mode's kill count).
#include "mission/MissionHooksImpl.h"

namespace scenes {

class ChapterMissionHooks : public game::MissionHooksImpl {
 public:
  void npcDied(fpskit::Npc& npc) override;
};

}  // namespace scenes
