#pragma once
// Presses a UI button when the touch-controls button of the same role goes down, so a player
// (or the bot) holding the on-screen "MediKit" control uses the medical-kit button exactly as a
// tap on it would: through the one click path, which ignores hidden or locked buttons.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Button.h"

namespace kits { class TouchControls; }

namespace scenes {

class TouchButtonRelay : public engine::Component {
 public:
  std::string controlName = "MediKit";       // the touch-controls button watched
  engine::Ref<engine::ui::Button> target;    // pressed on each press of the control
  int presses = 0;                           // clicks that reached the button

  void Update() override;
  void reflect(engine::FieldVisitor& v) override;

 private:
  engine::Ref<kits::TouchControls> controls_;  // found once, again only when it is gone
};

}  // namespace scenes
