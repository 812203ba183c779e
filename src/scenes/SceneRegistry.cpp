/*
 * Ties each build index to the function that builds its scene, and separately checks the data
 * those scenes load. Registration hands the world one builder per index. The checks take no world,
 * so they can run before any scene exists; each stops at the first problem and returns its text,
 * or an empty string when nothing failed.
 */
#include "scenes/SceneRegistry.h"

#include "platform/engine/World.h"
#include "progress/Economy.h"
#include "scenes/ChapterData.h"
#include "scenes/ChapterScene.h"
#include "scenes/FrontendData.h"
#include "scenes/MainMenuScene.h"
#include "scenes/SelectionData.h"
#include "scenes/SplashScene.h"
#include "scenes/GamePlayData.h"
#include "scenes/GamePlayScene.h"
#include "scenes/StandInScene.h"

namespace scenes {

void SceneRegistry::registerBuildList(engine::World& w) {
  w.RegisterScene(kSplash, "Splash", &SplashScene::build);
  registerMissionScenes(w);
}

void SceneRegistry::registerMissionScenes(engine::World& w) {
  w.RegisterScene(kMainMenu, "MainMenu", &MainMenuScene::build);
  // With six chapters this fills indices 2 to 7, and kGamePlay follows at 8. The lambda copies e
  // because the loop variable is gone by the time a stored builder runs.
  for (int e = 0; e < kChapters; ++e)
    w.RegisterScene(kFirstChapter + e, ChapterScene::sceneName(e), [e](engine::World& world) { ChapterScene::build(world, e); });
  w.RegisterScene(kGamePlay, GamePlayScene::kName, [](engine::World& world) { GamePlayScene::build(world); });
}

std::string SceneRegistry::checkFrontendData() {
  FrontendData data;
  std::string error;
  if (!FrontendData::load(FrontendData::pathFor(), data, error)) return error;
  // Every day the economy pays has its tile's label.
  auto economy = game::Economy::load(game::Economy::defaultPath(), error);
  if (!economy) return error;
  // Needs both files loaded, since it compares one with the other.
  if (std::string missing = data.checkDailyRewards(*economy); !missing.empty()) return missing;
  // The selection screens' data (levels, team, talents, weapons, shop) belongs to the menu too.
  return SelectionData::load(SelectionData::defaultDir(), error) ? std::string() : error;
}

std::string SceneRegistry::checkChapterData() {
  for (int e = 0; e < kChapters; ++e) {
    std::string error;
    if (!ChapterData::load(ChapterData::pathFor(e), error)) return error;
  }
  return {};
}

std::string SceneRegistry::checkGamePlayData() {
  std::string error;
  auto data = GamePlayData::load(GamePlayData::path(), error);
  if (!data) return error;
  auto economy = game::Economy::load(game::Economy::defaultPath(), error);
  if (!economy) return error;
  // Both results are known to hold a value here, so they can be dereferenced.
  return GamePlayScene::checkEconomy(*data, *economy);
}

}  // namespace scenes
