#pragma once
// The ammunition, fire-rate and reload talents, applied once at start to every weapon of the
// kit's weapons component on this object (the player's weapon object). One component for the
// whole arsenal, so weapons whose objects are still inactive (not in hand) get their bonus too.
// Grenades take no ammunition bonus: their stock is the stored keys::TotalGernades, which the mission
// counters write back every frame, so a bonus would be banked into the store every mission.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace fpskit {
class Weapon;
class Weapons;
}  // namespace fpskit

namespace game {

class WeaponTalents : public engine::Component {
 public:
  static constexpr int kAmmoTalent = 2;
  static constexpr int kFireRateTalent = 3;
  static constexpr int kReloadTalent = 4;
  // Seconds: the fire-rate and reload talents never take a time below this (a time already
  // below it is left as the scene set it).
  static constexpr float kMinimumTime = 0.01f;

  // --- talents (runtime: level in force, 0 when not) ---
  int ammoLvl = 0;
  int fireRateLvl = 0;
  int reloadLvl = 0;

  // --- wiring ---
  engine::Ref<fpskit::Weapons> weapons;   // the one on this object when empty

  void Start() override;

  // Seconds taken off the time between shots for level 1..4 (0 otherwise).
  static float FireRateReduction(int level);
  // Seconds taken off the reload time for level 1..4 (0 otherwise).
  static float ReloadReduction(int level);
  // `seconds` less `reduction`, never below kMinimumTime unless it already was.
  static float ReducedTime(float seconds, float reduction);
  // Adds the bonuses of the given levels to one weapon (what Start does for each).
  static void Apply(fpskit::Weapon& w, int ammoLevel, int fireRateLevel, int reloadLevel);

  void reflect(engine::FieldVisitor& v) override;
};

}  // namespace game
