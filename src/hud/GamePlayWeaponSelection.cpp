/*
 * Makes the switch buttons of owned weapons usable, going by the stored ownership keys. Awake
 * claims the single instance and takes the WeaponButtons role only if that succeeds; after that,
 * each enabling of the instance refreshes the buttons, and role users can ask for the same.
 */
#include "hud/GamePlayWeaponSelection.h"

#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Button.h"
#include "progress/GameConfiguration.h"
#include "roles/Partner.h"
#include "progress/SingleInstance.h"
#include "progress/StoredKeys.h"

namespace game {

engine::WorldStatic<engine::Ref<GamePlayWeaponSelection>> GamePlayWeaponSelection::instance;

void GamePlayWeaponSelection::Awake() {
  if (claimInstance(instance, *this)) Partner<WeaponButtons>::claim(this, this);
}

void GamePlayWeaponSelection::OnEnable() {
  if (instance.get().get() == this) CheckWeapons();
}

void GamePlayWeaponSelection::CheckWeapons() {
  for (int number = 2; number <= keys::kWeaponCount; ++number) {
    if (keys::WeaponOwned(number).get() != 1) continue;
    // Weapon 2 is element 1. A list shorter than the weapon count or an empty slot is skipped.
    std::size_t i = std::size_t(number - 1);
    if (i >= weaponsBtns.size() || !weaponsBtns[i]) continue;
    engine::GameObject& btn = *weaponsBtns[i];
    // The marker is child 1, so at least two children must exist.
    if (btn.transform().childCount() > 1) btn.transform().GetChild(1)->gameObject().SetActive(false);
    if (auto* b = btn.GetComponent<engine::ui::Button>()) b->interactable = true;
  }
}

void GamePlayWeaponSelection::reflect(engine::FieldVisitor& v) { v.field("weaponsBtns", weaponsBtns); }

void GamePlayWeaponSelection::operations(engine::OperationList& ops) {
  ops.add("CheckWeapons", [this](const engine::OperationArg&) { CheckWeapons(); });
}

}  // namespace game
