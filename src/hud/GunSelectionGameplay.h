#pragma once
// The in-mission weapon panel's buy buttons: each is shown only while its weapon is not owned.
// A buy button's purchase success is bound to BuyWeaponPurchase with its weapon number.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace game {

class GunSelectionGameplay : public engine::Component {
 public:
  struct WeaponButtons {
    std::string prefSKU;                             // weapon key; stored 1 = owned
    engine::Ref<engine::GameObject> buyButtonChild;  // the weapon's buy button
    void reflect(engine::FieldVisitor& v) {
      v.field("prefSKU", prefSKU);
      v.required("buyButtonChild", buyButtonChild);
    }
  };

  std::vector<WeaponButtons> weaponBtns;
  engine::Ref<engine::GameObject> purchaseButton;    // the panel's in-house purchase button; not called here

  void OnEnable() override;

  void CheckWeapons();
  // Grants weapon `id` (its number). The buy buttons refresh the next time the panel opens.
  void BuyWeaponPurchase(int id);

  void reflect(engine::FieldVisitor& v) override;
  void operations(engine::OperationList& ops) override;
};

}  // namespace game
