#pragma once
// What other folders ask of the main menu of the loaded menu scene: the purchase grants hide its
// unlock offers, the top bar opens its more-games dialog. Reached through Partner<MainMenuRole>;
// skipped outside the menu scene.
namespace game {

class MainMenuRole {
 public:
  virtual ~MainMenuRole() = default;
  virtual void HideUnlockAllLevelsOffer() = 0;   // unlockedAllLevelsBtn
  virtual void HideUnlockAllWeaponsOffer() = 0;  // unlockedAllWeaponsBtn
  virtual void OnMoreGamesBtnClick() = 0;
};

}  // namespace game
