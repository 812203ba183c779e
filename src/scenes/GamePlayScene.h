#pragma once
// The level-list mission scene "GamePlay", built from data/gameplay.json: the arena, the player,
// one level object per level (inactive until the game controller picks the request's
// level), each with its start, its enemies, its destination, its wave spawner and its
// cut-scene, the game controller, the level interface with its HUD and panels, and the kit's
// hooks; what is drawn wears the look's yard (data/looks.json, "levelList"). Bad data fails
// the build loudly: one line naming the file and the field is logged and nothing is built.
#include <string>

#include "progress/MissionRequest.h"
#include "scenes/ChapterLook.h"
#include "scenes/GamePlayData.h"

namespace engine { class World; }
namespace game { class Economy; }

namespace scenes {

class GamePlayScene {
 public:
  static constexpr const char* kName = "GamePlay";

  // For the request handed with the load (else the store's); false (with the error logged) when
  // the data does not load.
  static bool build(engine::World& w);
  // `look` dresses what is drawn (none: nothing is).
  static void build(engine::World& w, const GamePlayData& data, game::MissionRequest request, const ChapterLook* look = nullptr);
  // Empty when the economy pays every level of `data`, else the line naming the economy's field.
  static std::string checkEconomy(const GamePlayData& data, const game::Economy& economy);
};

}  // namespace scenes
