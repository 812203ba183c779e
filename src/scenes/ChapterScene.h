#pragma once
// The mission scenes "Chapter_1".."Chapter_6": one builder, six data files. It receives the
// mission's request (game::MissionRequest: the level in play, the mode, the weapon, the companion),
// hands it to the components that play it, builds the arena, the templates at that level's difficulty, the player, the mission's game
// components with every field set, the HUD and the panels with every button bound, and installs
// the mission's answers to the kit's hooks. Bad data fails the build loudly: an error naming
// the file and the field is logged and nothing is built.
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "progress/MissionRequest.h"
#include "scenes/ArenaBuilder.h"
#include "scenes/ChapterData.h"
#include "scenes/ChapterLook.h"
#include "scenes/PlayerRig.h"

namespace engine { class World; }
namespace fpskit { class EnemyRegistry; }
namespace game {
class CutSceneScript;
class EnemyCounter;
class GameStat;
class MyNPCWaveManager;
class OnObjectives;
}  // namespace game

namespace scenes {

class ChapterScene {
 public:
  // Quota of an endless run: more than any run kills, so every death is replaced.
  static constexpr int kEndlessQuota = 100000;

  // What the builders share while a chapter is put together.
  struct Parts {
    const ChapterData* data = nullptr;
    game::MissionRequest request;  // what the mission plays, mode settled
    int level = 0;                 // 0-based level index in play
    bool endless = false;          // the request's mode is the endless mode
    engine::Ref<engine::GameObject> manager;   // carries the mission's game components
    engine::Ref<game::MyNPCWaveManager> director;
    engine::Ref<game::EnemyCounter> counter;
    engine::Ref<game::GameStat> outcome;
    engine::Ref<game::OnObjectives> objectives;
    engine::Ref<game::CutSceneScript> cutScene;
    engine::Ref<fpskit::EnemyRegistry> registry;
    ArenaBuilder::Arena arena;
    PlayerRig rig;
    engine::Ref<engine::GameObject> hudCanvas;
    engine::Ref<engine::GameObject> hudRect;   // the player's HUD rectangle (crosshair)
  };

  // Builds chapter `environment` (0..5) from its data file, for the request handed with the load
  // (else the store's). False (with the error logged) when the data does not load.
  static bool build(engine::World& w, int environment);
  // Builds from data already loaded; with `look`, every visible object gets its renderers.
  static void build(engine::World& w, const ChapterData& data, game::MissionRequest request,
                    const ChapterLook* look = nullptr);
  static std::string sceneName(int environment) { return "Chapter_" + std::to_string(environment + 1); }

 private:
  // The opening shot's camera path over the arena and its title (the cut-scene's objects).
  static void buildCutScene(engine::World& w, Parts& p);
};

}  // namespace scenes
