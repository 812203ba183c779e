/*
 * Forwards each physics step to the current level's countdown, skipping it while no game or level
 * controller exists.
 */
#include "scenes/LevelClock.h"

#include "mission/GameController.h"
#include "mission/LevelController.h"

namespace scenes {

void LevelClock::FixedUpdate() {
  auto& gc = game::GameController::instance.get();
  if (game::LevelController* level = gc ? gc->currentController() : nullptr) level->UpdateTimeForThisLevel();
}

}  // namespace scenes
