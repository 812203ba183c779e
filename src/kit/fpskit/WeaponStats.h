#pragma once
// Designer values of one weapon, as data/weapons.json gives them.
#include <string>

namespace fpskit {

struct WeaponStats {
  int number = 0;            // 1..17 for guns, 0 for the grenade
  std::string name;          // the weapon's ownership key, e.g. "SMG3"
  float damage = 0;          // hit points per pellet at a multiplier of 1
  float range = 0;           // units a shot reaches
  float spread = 0;          // degrees of random deviation of each pellet from the aim
  int pellets = 1;           // rays per shot
  int roundsPerClip = 0;
  int ammo = 0;              // reserve rounds at the start
  int maxAmmo = 0;           // reserve cap
  float fireRate = 0;        // seconds between shots, game time
  float reloadTime = 0;      // seconds a reload takes, game time
  float force = 0;           // impulse given to a rigid body that is hit

  // Hit points per second over clip after clip, reloads included, when every pellet hits: what
  // ranks one weapon against another.
  float sustainedDamage() const {
    const float clip = float(roundsPerClip) * fireRate + reloadTime;  // seconds per clip
    return clip > 0 ? damage * float(pellets) * float(roundsPerClip) / clip : 0;
  }
};

// The thrown grenade: the weapon part (ammunition, rate) plus the explosion.
struct GrenadeStats {
  float damage = 0;          // at the centre; falls off linearly to 0 at the radius
  float radius = 0;          // units
  float force = 0;           // explosion impulse at the centre
  float fuse = 0;            // seconds from the throw to the blast, game time
  float throwSpeed = 0;      // units per second
  int ammo = 0;
  int maxAmmo = 0;
  float fireRate = 0;        // seconds between throws
};

}  // namespace fpskit
