#pragma once
// The chooser between the campaign and the endless mode, in front of the level selection. It
// writes the mode the mission plays (keys::InfiniteMode) and opens the next screen: the campaign goes
// to the level selection, the endless mode straight to the weapon selection.
#include "platform/engine/Component.h"

namespace game {

class ModeSelection : public engine::Component {
 public:
  void ShowLevelSelection();  // keys::InfiniteMode = "No"
  void ShowGunSelection();    // keys::InfiniteMode = "Yes"
  void GoToMenu();

  void operations(engine::OperationList& ops) override;
};

}  // namespace game
