/*
 * Puts a centred title on a new canvas after starting the services and the store; a failure of
 * either is logged and the build carries on, so the name still appears.
 */
#include "scenes/StandInScene.h"

#include "platform/engine/World.h"
#include "scenes/StoreObjects.h"
#include "scenes/UiFactory.h"
#include "scenes/ServicesBootstrap.h"

namespace scenes {

void StandInScene::build(engine::World& w, const std::string& name) {
  std::string error;
  if (!game::ServicesBootstrap::Start(w, error)) w.log().error("services not started: " + error);
  if (!StoreObjects::ensure(w, error)) w.log().error("store not started: " + error);
  engine::GameObject& canvas = UiFactory::canvas(w, "Canvas");
  UiFactory::text(w, canvas, "Title", {640, 360, 600, 60}, name + " (stand-in)", 36);
}

}  // namespace scenes
