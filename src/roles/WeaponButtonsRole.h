#pragma once
// Role: the in-mission weapon buttons (one per mission scene), refreshed after a purchase.
// Reached with game::Partner<WeaponButtons>::get(); absent: nothing to refresh.
namespace game {

class WeaponButtons {
 public:
  virtual ~WeaponButtons() = default;
  virtual void CheckWeapons() = 0;  // each button shown for an owned weapon, its buy offer otherwise
};

}  // namespace game
