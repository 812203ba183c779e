/*
 * Changes the weapon in hand by switching weapon objects on and off. Number keys and the wheel
 * both lead to SelectWeapon, which replaces any running selectRoutine with a new one. The routine
 * and its callers share currentWeapon and switching, and currentWeapon names the incoming weapon
 * from the start of the wait.
 */
#include "kit/fpskit/Weapons.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "kit/fpskit/Weapon.h"

namespace fpskit {

void Weapons::Awake() {
  for (std::size_t i = 1; i < weaponOrder.size(); ++i)
    if (weaponOrder[i] && int(i) != currentWeapon) weaponOrder[i]->gameObject().SetActive(false);
}

Weapon* Weapons::weapon(int number) const {
  if (number < 1 || number >= int(weaponOrder.size())) return nullptr;
  return weaponOrder[std::size_t(number)].get();
}

Weapon* Weapons::current() const { return weapon(currentWeapon); }

void Weapons::Update() {
  auto& in = world().input();
  if (in.GetButtonDown("Throw Grenade")) ThrowGrenade();
  // Number keys pick a weapon by its number, the wheel cycles through those carried.
  static const char* const kPick[] = {"Weapon1", "Weapon2", "Weapon3", "Weapon4", "Weapon5",
                                      "Weapon6", "Weapon7", "Weapon8", "Weapon9"};
  for (int n = 1; n <= 9; ++n)
    if (in.GetButtonDown(kPick[n - 1])) SelectWeapon(n);
  if (float wheel = in.GetAxis("Mouse ScrollWheel"); wheel != 0) CycleWeapon(wheel > 0 ? 1 : -1);
}

bool Weapons::ThrowGrenade() {
  if (!grenadeWeapon || !grenadeWeapon->haveWeapon) return false;
  return grenadeWeapon->Fire();
}

bool Weapons::SelectWeapon(int number, bool offhandThrow) {
  if (offhandThrow) ThrowGrenade();
  Weapon* w = weapon(number);
  if (!w || !w->haveWeapon) return false;
  // During a switch, asking again for the incoming weapon passes this test and restarts the wait.
  if (number == currentWeapon && !switching) return false;
  // Without this, going from 1 to 2 and on to 3 in mid-switch would let the first routine raise 2
  // as well.
  routine_.stop();
  routine_ = StartCoroutine(selectRoutine(number));
  return true;
}

engine::Routine Weapons::selectRoutine(int number) {
  switching = true;
  if (Weapon* old = current()) old->gameObject().SetActive(false);
  // Set before the wait so that a second wheel step moves on from the incoming weapon.
  currentWeapon = number;
  if (switchTime > 0) co_await engine::WaitForSeconds{switchTime};
  // Looked up again because the weapon may have been lost during the wait.
  if (Weapon* w = weapon(number); w && w->haveWeapon) w->gameObject().SetActive(true);
  switching = false;
  ++selections;
}

bool Weapons::CycleWeapon(int dir) {
  int n = int(weaponOrder.size()) - 1;
  if (n <= 0) return false;
  int step = dir >= 0 ? 1 : -1;
  int at = currentWeapon;
  // Tries each slot once, wrapping at both ends: with 4 weapons, a step up from 4 gives 5, which
  // becomes 1. The last try is the weapon in hand, which SelectWeapon turns down unless a switch
  // is running.
  for (int i = 0; i < n; ++i) {
    at += step;
    if (at > n) at = 1;
    if (at < 1) at = n;
    Weapon* w = weapon(at);
    if (w && w->haveWeapon && w->cycleSelect) return SelectWeapon(at);
  }
  return false;
}

void Weapons::reflect(engine::FieldVisitor& v) {
  v.field("weaponOrder", weaponOrder);
  v.field("grenadeWeapon", grenadeWeapon);
  v.field("currentWeapon", currentWeapon);
  v.field("switchTime", switchTime);
  v.field("switching", switching);
  v.field("selections", selections);
}

void Weapons::operations(engine::OperationList& ops) {
  ops.add("SelectWeapon", [this](const engine::OperationArg& a) {
    // An argument that is not an int is ignored.
    if (auto* i = std::get_if<int>(&a)) SelectWeapon(*i);
  });
  ops.add("ThrowGrenade", [this](const engine::OperationArg&) { ThrowGrenade(); });
}

}  // namespace fpskit
