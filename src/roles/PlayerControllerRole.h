#pragma once
// Role: the game's controller on the player (one per mission scene): weapon switching and
// carrying, and the flags captured in an endless mission.
// Reached with game::Partner<PlayerController>::get(); absent (a scene without the controller):
// the caller falls back to the kit or skips.
namespace game {

class PlayerController {
 public:
  virtual ~PlayerController() = default;
  virtual void SwitchUnlockedWeapons(int weaponNumber) = 0;
  virtual void CarryOwnedWeapons() = 0;       // every owned weapon in the player's hands
  virtual int FlagsCaptured() const = 0;      // flags captured in this mission
};

}  // namespace game
