#pragma once
// The weapon selection's stat bars (0..1) from the weapons' own numbers (data/weapons.json, what
// a mission fires), each against the best of the listed weapons, so the bars rank the guns as
// they play:
//   damage    hit points of a shot (every pellet), on a square-root scale (a sniper's 125 beside
//             a sub-machine gun's 18 still shows the smaller bar);
//   accuracy  1 - spread / the widest spread;
//   range     how far a shot reaches;
//   fire rate rounds a second over clip after clip, reloads included.
// The fifth bar, mobility, has no number in a mission and stays the menu record's.
#include <vector>

#include "scenes/SelectionData.h"

namespace fpskit { class WeaponTable; }

namespace scenes {

class WeaponStatBars {
 public:
  struct Bars {
    float damage = 0, accuracy = 0, range = 0, fireRate = 0;
  };
  // One entry per weapon record of `data`, in its order.
  static std::vector<Bars> of(const fpskit::WeaponTable& table, const SelectionData& data);
};

}  // namespace scenes
