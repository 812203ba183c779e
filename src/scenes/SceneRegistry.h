#pragma once
// The game's build list: 0 the splash, 1 "MainMenu", 2..7 "Chapter_1".."Chapter_6", 8
// "GamePlay" (the level-list mission).
#include <string>

#include "progress/StoredIndex.h"

namespace engine { class World; }

namespace scenes {

class SceneRegistry {
 public:
  static constexpr int kSplash = 0;
  static constexpr int kMainMenu = 1;
  static constexpr int kFirstChapter = 2;
  static constexpr int kChapters = game::kEnvironmentCount;  // "Chapter_1".."Chapter_6", one per environment
  static constexpr int kGamePlay = kFirstChapter + kChapters;

  // Registers the whole build list.
  static void registerBuildList(engine::World& w);
  // Registers only the mission scenes ("MainMenu", the chapters, "GamePlay") at their indices,
  // leaving index 0 to whatever the app starts with.
  static void registerMissionScenes(engine::World& w);
  // Loads and checks the six chapters' data; "" when all are sound, else the first problem.
  static std::string checkChapterData();
  // Loads and checks the front end's data (data/frontend.json); "" when sound, else the problem.
  static std::string checkFrontendData();
  // Loads and checks the "GamePlay" scene's data; "" when sound, else the problem.
  static std::string checkGamePlayData();
};

}  // namespace scenes
