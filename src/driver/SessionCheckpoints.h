#pragma once
// The game's parts of a recorded session's checkpoints (engine::SessionCheck adds the scene and
// the store): the player's position and health, the live enemies, the mission's kills and the
// cash. Texts, so a replay that differs says in words how.
#include <vector>

#include "platform/engine/SessionFile.h"

namespace engine { class World; }

namespace driver {

class SessionCheckpoints {
 public:
  // "player", "enemies", "kills", "cash", in that order. A scene without a player or a mission
  // says "none" for those parts.
  static void probe(engine::World& w, std::vector<engine::CheckPart>& parts);
};

}  // namespace driver
