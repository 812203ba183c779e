#pragma once
// The in-mission weapon panel's switch buttons: unlocks the button of every weapon the player
// owns. Element i of weaponsBtns is the button of weapon number i + 1; its second child is the
// locked marker. Each button's click is bound to CustomCharacterController::SwitchUnlockedWeapons
// with its weapon number. While it is the instance it plays the WeaponButtons role.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/WorldStatic.h"
#include "roles/WeaponButtonsRole.h"

namespace game {

class GamePlayWeaponSelection : public engine::Component, public WeaponButtons {
 public:
  static engine::WorldStatic<engine::Ref<GamePlayWeaponSelection>> instance;

  std::vector<engine::Ref<engine::GameObject>> weaponsBtns;   // one button per weapon, by weapon number - 1

  void Awake() override;
  void OnEnable() override;

  // Weapons 2..17 that are owned lose their locked marker and become clickable; weapon 1 and
  // weapons not owned keep what the scene gave them.
  void CheckWeapons() override;

  void reflect(engine::FieldVisitor& v) override;
  void operations(engine::OperationList& ops) override;
};

}  // namespace game
