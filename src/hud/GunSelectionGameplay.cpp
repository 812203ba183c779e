/*
 * Shows or hides the buy buttons by stored ownership each time the panel opens, and passes a
 * completed purchase on to the configuration and the player controller.
 */
#include "hud/GunSelectionGameplay.h"

#include "progress/GameConfiguration.h"
#include "roles/Partner.h"
#include "progress/StoredKeys.h"
#include "roles/PlayerControllerRole.h"

namespace game {

void GunSelectionGameplay::OnEnable() { CheckWeapons(); }

void GunSelectionGameplay::CheckWeapons() {
  for (auto& w : weaponBtns) {
    if (!w.buyButtonChild) continue;
    // Only a stored 1 hides the button; any other value counts as not owned.
    w.buyButtonChild->SetActive(keys::Named(w.prefSKU).get() != 1);
  }
}

void GunSelectionGameplay::BuyWeaponPurchase(int id) {
  // The grant comes first, since the controller then picks up the weapons that are owned.
  GameConfiguration::WeaponInappPurchaseCallBack(id);
  // The bought weapon is carried at once, so its switch button can raise it.
  if (auto* controller = Partner<PlayerController>::get()) controller->CarryOwnedWeapons();
}

void GunSelectionGameplay::reflect(engine::FieldVisitor& v) {
  v.field("weaponBtns", weaponBtns);
  v.field("purchaseButton", purchaseButton);
}

void GunSelectionGameplay::operations(engine::OperationList& ops) {
  ops.add("CheckWeapons", [this](const engine::OperationArg&) { CheckWeapons(); });
  ops.add("BuyWeaponPurchase", [this](const engine::OperationArg& a) {
    // An argument that is not an int is ignored, so no weapon is granted by mistake.
    if (auto* i = std::get_if<int>(&a)) BuyWeaponPurchase(*i);
  });
}

}  // namespace game
