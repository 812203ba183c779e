#pragma once
// Role: the mission's outcome component (its panels, head-shot and zoom images, collected-cash
// text, loading panel), one per mission scene. The player's pickups and controller, the gameplay
// and gift panels, the offer popup and the grenade and medical-kit shop reach it through this.
// Reached with game::Partner<MissionOutcome>::get(); absent (no mission running): skipped.
#include <string>

namespace game {

class MissionOutcome {
 public:
  virtual ~MissionOutcome() = default;
  virtual void LevelCompletePanelActive() = 0;  // the level-complete panel (again)
  virtual void WeaponSelectionPanel() = 0;      // flips the weapon-selection panel shown/hidden
  virtual void HideZoomImage() = 0;             // the sniper zoom overlay, when it is up
  virtual void ShowCollectedText(const std::string& text) = 0;  // the pickup text, shown
  virtual void ShowLoadingPanel() = 0;          // before a scene load
  virtual void ShowPlayerHud() = 0;             // the player's canvas, the mini map and the cross-hair again
};

}  // namespace game
