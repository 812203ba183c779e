#include "driver/SceneRegistration.h"

#include "driver/AutomatedLevelTestScene.h"
#include "driver/LevelListTestScene.h"
#include "driver/SmokeScene.h"
#include "driver/StoreTestScene.h"
#include "platform/engine/World.h"
#include "scenes/SceneRegistry.h"

namespace driver {

// The game's build list: 0 the splash, 1 "MainMenu", 2..7 the chapters, 8 "GamePlay".
void registerScenes(engine::World& w) { scenes::SceneRegistry::registerBuildList(w); }

// Small scenes for the driver's own checks, after the build list.
void registerTestScenes(engine::World& w) {
  int next = w.sceneCountInBuildSettings();
  w.RegisterScene(next, "Smoke", [](engine::World& world) { SmokeScene::build(world, "DriverTestNext"); });
  ++next;
  w.RegisterScene(next, "DriverTest", [](engine::World& world) { SmokeScene::build(world, "DriverTestNext"); });
  w.RegisterScene(next + 1, "DriverTestNext", &SmokeScene::buildNext);
  w.RegisterScene(next + 2, "StoreTest", &StoreTestScene::build);
  w.RegisterScene(next + 3, "AutomatedLevelTest", &AutomatedLevelTestScene::build);
  w.RegisterScene(next + 4, "LevelListTest", &LevelListTestScene::build);
}

}  // namespace driver
