#pragma once
// Frame-rate meter written into a UI text: frames per second from the smoothed game-time frame
// step, rounded up (it starts high and settles as the smoothing converges). Frames in which game
// time stands still are not measured: while paused it keeps the rate from before the pause.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Text.h"

namespace game {

class showFPS1 : public engine::Component {
 public:
  // --- editor ---
  engine::Ref<engine::ui::Text> fpsText;

  // --- runtime ---
  float deltaTime = 0;  // smoothed game-time frame step, seconds; 0 at creation

  void Update() override;

  void reflect(engine::FieldVisitor& v) override;
};

}  // namespace game
