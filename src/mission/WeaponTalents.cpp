/*
 * Turns the player's ammunition, fire-rate and reload talents into changes on the weapons
 * themselves. Start reads the three levels, gathers the weapons into a set and passes each to
 * Apply, which uses the reduction tables and ReducedTime. The changes build on a weapon's current
 * values, so Apply must reach a weapon only once.
 */
#include "mission/WeaponTalents.h"

#include <algorithm>
#include <set>
#include <string>

#include "mission/PlayerTalents.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "kit/fpskit/Weapon.h"
#include "kit/fpskit/Weapons.h"
#include "progress/GameConfiguration.h"
#include "progress/StoredKeys.h"

namespace game {

float WeaponTalents::FireRateReduction(int level) {
  switch (level) {
    case 1: return 0.01f;
    case 2: return 0.015f;
    case 3: return 0.03f;
    case 4: return 0.09f;
    default: return 0;
  }
}

// Half a second per level: level 3 takes off 1.5 s, while level 0 or 5 takes off nothing.
float WeaponTalents::ReloadReduction(int level) { return level >= 1 && level <= 4 ? 0.5f * float(level) : 0.0f; }

float WeaponTalents::ReducedTime(float seconds, float reduction) {
  if (reduction <= 0) return seconds;
  // The inner min lowers the floor for times already under it. With a reduction of 0.09, 0.05 s
  // becomes 0.01 s, while 0.005 s stays 0.005 s.
  return std::max(seconds - reduction, std::min(seconds, kMinimumTime));
}

void WeaponTalents::Apply(fpskit::Weapon& w, int ammoLevel, int fireRateLevel, int reloadLevel) {
  if (!w.isGrenade) {
    // Stock and limit rise by the same amount, so the gap between them is unchanged.
    int bonus = PlayerTalents::PointsBonus(ammoLevel);
    w.ammo += bonus;
    w.maxAmmo += bonus;
  }
  w.fireRate = ReducedTime(w.fireRate, FireRateReduction(fireRateLevel));
  w.reloadTime = ReducedTime(w.reloadTime, ReloadReduction(reloadLevel));
}

void WeaponTalents::Start() {
  if (!weapons) weapons = GetComponent<fpskit::Weapons>();
  // Decides only which levels are logged; the bonuses rest on the levels from TalentLevel.
  auto inForce = [](int index) {
    return keys::ItemUnlocked(index).get() == 1;
  };
  ammoLvl = PlayerTalents::TalentLevel(kAmmoTalent);
  fireRateLvl = PlayerTalents::TalentLevel(kFireRateTalent);
  reloadLvl = PlayerTalents::TalentLevel(kReloadTalent);
  auto& log = world().log();
  if (inForce(kAmmoTalent)) log.info("Ammo Lvl : " + std::to_string(ammoLvl));
  if (inForce(kFireRateTalent)) log.info("Fire Rate Lvl : " + std::to_string(fireRateLvl));
  if (inForce(kReloadTalent)) log.info("Reload Lvl : " + std::to_string(reloadLvl));
  if (ammoLvl == 0 && fireRateLvl == 0 && reloadLvl == 0) return;

  // Every weapon once: the numbered list, the grenade, and any weapon hanging under this object
  // that the list does not name.
  std::set<fpskit::Weapon*> all;
  if (weapons) {
    for (auto& r : weapons->weaponOrder)
      if (r) all.insert(r.get());
    if (weapons->grenadeWeapon) all.insert(weapons->grenadeWeapon.get());
  }
  // Weapons already gathered are dropped by the set, so none gets its bonus twice.
  for (auto* w : gameObject().GetComponentsInChildren<fpskit::Weapon>(true)) all.insert(w);
  for (auto* w : all) Apply(*w, ammoLvl, fireRateLvl, reloadLvl);
}

void WeaponTalents::reflect(engine::FieldVisitor& v) {
  v.field("ammoLvl", ammoLvl);
  v.field("fireRateLvl", fireRateLvl);
  v.field("reloadLvl", reloadLvl);
  v.field("weapons", weapons);
}

}  // namespace game
