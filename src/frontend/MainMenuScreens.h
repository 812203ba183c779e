#pragma once
// Role: the main menu of the loaded menu scene, as the selection screens behind its panels reach
// it: the click sound, its panels, the top bar's buttons, the start of a mission, and the flag
// that the weapon selection was opened from the menu's own button. The menu claims it while it is
// the instance (it lives as long as the menu scene). Reached with
// game::Partner<MainMenuScreens>::get(); absent (no menu scene): the call is skipped.
// The top bar they reach (cash text, hiding, the cash-plus entry to the store) is the shared
// TopBar role.
namespace engine { class GameObject; }

namespace game {

class MainMenuScreens {
 public:
  enum class Panel { MainMenuPanel, LevelSelectionPanel, ItemSelectionPanel };

  virtual ~MainMenuScreens() = default;
  virtual void OnButtonClickSound() = 0;
  // The menu's panel object, or null when the scene has none.
  virtual engine::GameObject* MenuPanel(Panel which) = 0;
  virtual void TopBarBtnsStatus(bool state) = 0;
  // Loading screen, then the mission scene of the stored environment 2 s later.
  virtual void ShowLoadingScreen() = 0;
  // The weapon selection was opened from the menu's own button (lives for the run).
  virtual bool IsFromMainMenu() = 0;
  virtual void ClearIsFromMainMenu() = 0;
};

}  // namespace game
