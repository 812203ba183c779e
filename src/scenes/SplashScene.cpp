/*
 * Builds the first scene in a fixed order: services, then store, then the shipped data, then a
 * canvas with the picture and the loading screen, both handed to one SplashScreen component. A
 * failed service or store start is logged and the build goes on.
 */
#include "scenes/SplashScene.h"

#include "frontend/Loading.h"
#include "frontend/SplashScreen.h"
#include "platform/engine/World.h"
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
  // Without the data there is no sprite to show, so neither the canvas nor the SplashScreen is
  // made; the services started above remain.
  if (!FrontendData::loadShipped(w, data)) return;
  engine::GameObject& canvas = UF::canvas(w, "Canvas");
  auto& splash = w.CreateGameObject("SplashScreen").AddComponent<game::SplashScreen>();
  splash._SplashImg = &UF::image(w, canvas, "SplashImg", {640, 360, 1280, 720}, data.splashSprite);
  splash._LoadingScreen = &LoadingScreenBuilder::build(w, canvas, data, "LoadingScreen");
}

}  // namespace scenes
