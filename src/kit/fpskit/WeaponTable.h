#pragma once
// The weapons' combat values and the grenade, loaded from data/weapons.json (one record per weapon:
// its combat values beside its price, texts and selection bars, which the menu reads). A bad file
// fails the load with a std::runtime_error naming the file and the field
// ("weapons.json: weapons[3].damage: must be a number").
#include <string>
#include <vector>

#include "kit/fpskit/WeaponStats.h"

namespace engine { class World; }

namespace fpskit {

class WeaponTable {
 public:
  // Parses and validates; throws std::runtime_error naming `path` and the field at fault.
  static WeaponTable load(const std::string& path);
  static WeaponTable parse(const std::string& text, const std::string& fileName);
  // $FPS_DATA_DIR/weapons.json when that variable is set, else the build's FPS_DATA_DIR.
  static std::string defaultPath();
  // The table of `world`, loaded from defaultPath() on first use and kept as a world service.
  static const WeaponTable& of(engine::World& world);

  // How many weapons the file lists: they are numbered 1..count().
  int count() const { return int(weapons_.size()); }
  // Stats of weapon 1..count(); throws std::out_of_range for another number.
  const WeaponStats& weapon(int number) const;
  const GrenadeStats& grenade() const { return grenade_; }

 private:
  static WeaponTable parseUncached(const std::string& text, const std::string& fileName);
  std::vector<WeaponStats> weapons_;  // index = number - 1
  GrenadeStats grenade_;
};

}  // namespace fpskit
