#pragma once
// Moves the mission counters' enemy number by one when a scene event fires (an enemy's death):
// down in the campaign, up in the endless mode, where the counter counts kills.
#include "platform/engine/Component.h"

namespace game {

class DecreaseEnemyCounter : public engine::Component {
 public:
  void DecreaseCounter();

  void operations(engine::OperationList& ops) override;
};

}  // namespace game
