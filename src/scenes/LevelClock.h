#pragma once
// Counts the level-list level in play down, one call per physics step: there are none while the
// objectives wait for their OK (the time scale is 0), and the level stops counting at its outcome.
#include "platform/engine/Component.h"

namespace scenes {

class LevelClock : public engine::Component {
 public:
  void FixedUpdate() override;
};

}  // namespace scenes
