#include "scenes/SplashScene.h"

#include "frontend/Loading.h"
#include "frontend/SplashScreen.h"
#include "platform/engine/Application.h"
#include "platform/engine/World.h"
#include "progress/StoredKeys.h"
#include "scenes/FrontendData.h"
#include "scenes/LoadingScreenBuilder.h"
#include "scenes/UiFactory.h"
#include "scenes/ServicesBootstrap.h"
#include "scenes/StoreObjects.h"

namespace scenes {

using UF = UiFactory;

void SplashScene::build(engine::World& w) {
  std::string error;
  if (!game::ServicesBootstrap::Start(w, error)) w.log().error("services not started: " + error);
  if (!StoreObjects::ensure(w, error)) w.log().error("store not started: " + error);
  FrontendData data;
  if (!FrontendData::loadShipped(w, data)) return;
  engine::GameObject& canvas = UF::canvas(w, "Canvas");
  auto& splash = w.CreateGameObject("SplashScreen").AddComponent<game::SplashScreen>();
  splash._SplashImg = &UF::image(w, canvas, "SplashImg", {640, 360, 1280, 720}, data.splashSprite);
  splash._LoadingScreen = &LoadingScreenBuilder::build(w, canvas, data, "LoadingScreen");
  // The graphics quality from the first frame: the player's own choice when one is stored (a
  // choice is kept over restarts, as a player expects of a setting), else the one the device's
  // memory suggests.
  if (const int chosen = game::keys::QualityLevel.get(); chosen >= 1 && chosen <= 3)
    engine::QualitySettings::SetQualityLevel(chosen - 1);
  else
    splash.SetQualitySettings();
}

}  // namespace scenes
