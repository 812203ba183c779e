#pragma once
// Role: the main menu of the loaded menu scene as other folders reach it: its unlock-all offer
// buttons, hidden once the purchase they offer is granted, and its more-games dialog, which the
// top bar's more-games button opens. Reached with game::Partner<MainMenuOffers>::get(); absent
// (no menu): the call is skipped.
namespace game {

class MainMenuOffers {
 public:
  virtual ~MainMenuOffers() = default;
  virtual void HideUnlockAllLevelsOffer() = 0;   // the menu's unlock-all-levels button
  virtual void HideUnlockAllWeaponsOffer() = 0;  // the menu's unlock-all-weapons button
  virtual void OnMoreGamesBtnClick() = 0;
};

}  // namespace game
