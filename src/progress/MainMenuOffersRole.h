#pragma once
// Role: the main menu's unlock-all offer buttons, hidden once the purchase they offer is granted.
// Reached with game::Partner<MainMenuOffers>::get(); absent (no menu): the call is skipped.
namespace game {

class MainMenuOffers {
 public:
  virtual ~MainMenuOffers() = default;
  virtual void HideUnlockAllLevelsOffer() = 0;   // the menu's unlock-all-levels button
  virtual void HideUnlockAllWeaponsOffer() = 0;  // the menu's unlock-all-weapons button
};

}  // namespace game
