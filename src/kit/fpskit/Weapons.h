#pragma once
// The player's arsenal: weapons by number (slot 0 unused, then one slot per weapon of the table
// the scene built it from; the list is as long as the scene made it) plus the grenade, the
// weapon in hand, and the selection routine. Only the weapon in hand has its object active.
// Selecting a weapon that is not carried (or a number with no weapon) is ignored. "Throw Grenade" (went
// down) throws a grenade off-hand without putting the weapon in hand away.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "kit/fpskit/Weapon.h"
#include "platform/engine/Routine.h"

namespace engine { class World; }

namespace fpskit {

class WeaponTable;

class Weapons : public engine::Component {
 public:
  std::vector<engine::Ref<Weapon>> weaponOrder;   // index = weapon number; [0] unused
  engine::Ref<Weapon> grenadeWeapon;
  int currentWeapon = 0;                          // number in hand; 0 none
  float switchTime = 0.25f;                       // seconds between lowering one and raising the next
  bool switching = false;
  int selections = 0;                             // completed selections (tests, the driver)

  void Awake() override;
  void Update() override;

  Weapon* current() const;
  Weapon* weapon(int number) const;
  // Starts the selection routine for `number`; returns false (and changes nothing) when there
  // is no carried weapon of that number. With offhandThrow a grenade is thrown first and the
  // weapon in hand stays. Selecting the weapon in hand again does nothing.
  bool SelectWeapon(int number, bool offhandThrow = false);
  // The next (dir > 0) or previous carried weapon that is selectable by cycling.
  bool CycleWeapon(int dir);
  // Throws a grenade if the grenade weapon is carried and has one.
  bool ThrowGrenade();

  void reflect(engine::FieldVisitor& v) override;
  void operations(engine::OperationList& ops) override;

 private:
  engine::Routine selectRoutine(int number);
  engine::RoutineHandle routine_;
};

}  // namespace fpskit
