#pragma once
// Frame-rate meter drawn as an immediate-mode label in a fixed rectangle: "FPS :" and the rate,
// refreshed about every 0.6 s of game time, or "Pause" while the game is not running at normal
// speed (the waits are in game time, so a paused game keeps showing "Pause").
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/engine/ui/GuiStyle.h"
#include "platform/engine/ui/Rect.h"

namespace game {

class fps3 : public engine::Component {
 public:
  // --- runtime ---
  std::string label;  // what is drawn; "" at creation
  float count = 0;    // last measured frames per second

  // --- editor ---
  engine::ui::Rect recc{5, 40, 100, 25};  // screen pixels from the top left
  engine::ui::GuiStyle gui1;              // text style of the label

  void Start() override;
  void OnGUI() override;

  void reflect(engine::FieldVisitor& v) override;

 private:
  engine::Routine Measure();
};

}  // namespace game
