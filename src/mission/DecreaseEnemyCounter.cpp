/*
 * Applies one step to the shared EnemyCounter, with the direction taken from its mode string.
 * Without a counter, or with a mode other than "No" or "Yes", nothing changes.
 */
#include "mission/DecreaseEnemyCounter.h"

#include "mission/EnemyCounter.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/World.h"

namespace game {

void DecreaseEnemyCounter::DecreaseCounter() {
  auto& counter = EnemyCounter::instance.get();
  if (!counter) return;
  const std::string& mode = counter->request.mode;  // the mission's, as the counter received it
  // While a wave director exists, the counter's next Update replaces this number with the
  // director's.
  if (mode == "No") counter->RemainingEnemies -= 1;
  else if (mode == "Yes") counter->RemainingEnemies += 1;
}

void DecreaseEnemyCounter::operations(engine::OperationList& ops) {
  ops.add("DecreaseCounter", [this](const engine::OperationArg&) { DecreaseCounter(); });
}

}  // namespace game
