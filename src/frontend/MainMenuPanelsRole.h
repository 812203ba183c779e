#pragma once
// Role: the main menu as the level screens reach it: its click sound, the weapon-selection panel
// and the level-selection panel. Claimed by the main menu of the menu scene.
// Reached with game::Partner<MainMenuPanels>::get(); absent: the call is skipped.
namespace game {

class MainMenuPanels {
 public:
  virtual ~MainMenuPanels() = default;
  virtual void PlayClickSound() = 0;
  virtual void ShowItemSelectionPanel(bool show) = 0;
  virtual void ShowLevelSelectionPanel(bool show) = 0;
};

}  // namespace game
