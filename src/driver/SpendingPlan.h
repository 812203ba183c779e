#pragma once
// How the campaign bot spends its cash, as a sensible player would: it carries the strongest weapon
// it owns, saves for the next weapon that is stronger (the cheapest such one), keeps that weapon's
// price back from everything else, and buys a better team mate or talents only from what lies
// above it. Strength is sustained damage from the weapons' designer data; prices are the weapon
// screen's. Pure choices over a list, so they are tested without a menu.
#include <string>
#include <vector>

namespace engine { class World; }

namespace driver {

class SpendingPlan {
 public:
  struct Weapon {
    int index = 0;                // position on the weapon screen
    int number = 0;               // in-mission weapon number (0: not in the weapons' data)
    std::string name;
    int price = 0;
    float sustainedDamage = 0;    // hit points per second, reloads included
    bool owned = false;
  };

  // The weapon screen's list in the loaded menu scene, each weapon with its strength from the
  // weapons' data (matched by name) and its ownership from the store. Empty without the screen.
  static std::vector<Weapon> weapons(engine::World& w);
  // The owned weapon with the most sustained damage (the first in screen order on a tie); -1 when
  // nothing is owned.
  static int strongestOwned(const std::vector<Weapon>& list);
  // The weapon to save for: the cheapest one not owned that is stronger than the strongest owned
  // (the first in screen order on a tie); -1 when none is.
  static int nextWeapon(const std::vector<Weapon>& list);
  // Cash kept back for the next weapon: its price, 0 when there is none.
  static int reserve(const std::vector<Weapon>& list);
};

}  // namespace driver
