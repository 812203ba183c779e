/*
 * Fills a world's scene list with builder callbacks under an index and a name, test scenes going
 * behind those already listed.
 */
#include "app/SceneRegistration.h"

#include "app/SmokeScene.h"
#include "platform/engine/World.h"
#include "scenes/SceneRegistry.h"

namespace app {

void registerScenes(engine::World& w) {
  w.RegisterScene(0, "Smoke", [](engine::World& world) { SmokeScene::build(world, "DriverTestNext"); });
  scenes::SceneRegistry::registerMissionScenes(w);  // 1 "MainMenu", 2..7 the chapters, 8 "GamePlay"
}

void registerTestScenes(engine::World& w) {
  // Read once, before the registrations below can change it: a count of 9 gives indexes 9 and 10.
  int next = w.sceneCountInBuildSettings();
  w.RegisterScene(next, "DriverTest", [](engine::World& world) { SmokeScene::build(world, "DriverTestNext"); });
  w.RegisterScene(next + 1, "DriverTestNext", &SmokeScene::buildNext);
}

}  // namespace app
