#pragma once
// The game's own component on the player: reacts to what the player runs into (health, cash and
// ammunition pickups, flags, doors, the level's final destination), owns the medical kits and
// their HUD text, switches weapons for the in-mission weapon buttons and the mission counters,
// forwards in-mission weapon purchases, and hands the nearest enemy to LookAtEnemy turners.
// At start it also arms the player: every owned weapon is carried (weapon 1 always), the trial
// weapon of the mission's request too when it is a trial, and the request's weapon is raised. While
// it is the instance it plays the PlayerController role for the other game folders.
#include <vector>

#include "actors/LookAtEnemy.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/WorldStatic.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "progress/MissionRequest.h"
#include "roles/PlayerControllerRole.h"

namespace fpskit {
class Player;
class Weapons;
}  // namespace fpskit

namespace game {

class CustomCharacterController : public engine::Component, public PlayerController {
 public:
  static constexpr float kMedicKitHeal = 200;   // hit points per medical kit
  static constexpr int kBazooka = 17;           // weapon number that turns auto-fire off

  static engine::WorldStatic<engine::Ref<CustomCharacterController>> instance;

  MissionRequest request;  // what this mission plays (weapon, trial, mode); set by the scene builder

  // --- sounds ---
  engine::Ref<engine::AudioSource> flagCapturedSound;

  // --- kit references ---
  engine::Ref<fpskit::Player> player;     // healed by medical kits; bar, auto-fire, HUD rectangle
  engine::Ref<fpskit::Weapons> weapons;   // selects weapons by number

  // --- medical kits ---
  int totalMedicKitsAvailable = 0;        // mirrors the stored keys::TotalMedicKits
  engine::Ref<engine::ui::Text> medicKitText;
  engine::Ref<engine::ui::Button> medicKitBtn;  // optional: pressable only while a kit is in stock

  // --- flags ---
  int flagCapturedNumbers = 0;            // flags captured in this endless-mode mission

  // --- nearest enemy ---
  std::vector<engine::Ref<LookAtEnemy>> lookAtEnemies;
  std::vector<engine::Ref<engine::GameObject>> enemiesList;
  engine::Ref<engine::GameObject> closestEnemy;
  float maxRange = 1000;                  // units

  // --- weapons ---
  int CrntGun = 0;                        // weapon number in use
  bool armAtStart = true;                 // false: the scene arms the player itself

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnCollisionEnter(engine::Collision& c) override;

  void SingleTon();
  void RefillPlayerHealth();
  void SwitchUnlockedWeapons(int gunIndex) override;
  void WeaponInappPurchaseSuccess(int indexNumber);
  void ClosestEnemy();

  // Marks carried every weapon the player owns (weapon 1 always) and the request's weapon when it
  // is a trial weapon; never takes a weapon away.
  void CarryOwnedWeapons() override;
  // Carries exactly what CarryOwnedWeapons gives, then raises the request's weapon (weapon 1, with
  // a warning line, when that is not carried).
  void ArmPlayer();
  int FlagsCaptured() const override { return flagCapturedNumbers; }

  void reflect(engine::FieldVisitor& v) override;
  void operations(engine::OperationList& ops) override;

 private:
  void showMedicKits();
};

}  // namespace game
