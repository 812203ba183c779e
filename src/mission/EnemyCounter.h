#pragma once
// The mission counters: remaining and total enemies, the grenade count (saved as thrown) and its
// throw sound, the timed hand-over from all enemies dead to mission completion, the head-shot
// count and the return of emptied pickup weapons. Lives with its mission scene.
#include <vector>

#include "platform/engine/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WorldStatic.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "progress/MissionRequest.h"

namespace fpskit {
class Weapon;
class Player;
}  // namespace fpskit

namespace kits { class TouchControls; }

namespace game {

class EnemyCounter : public engine::Component {
 public:
  static engine::WorldStatic<engine::Ref<EnemyCounter>> instance;

  MissionRequest request;  // what this mission plays (its mode and level); set by the scene builder

  // --- weapons ---
  engine::Ref<fpskit::Weapon> m64PickUp_Weapon;      // the level's M64C pickup weapon (number 8)
  engine::Ref<fpskit::Weapon> scriflePickUp_Weapon;  // the level's SCRIFLE pickup weapon (number 5)
  engine::Ref<fpskit::Weapon> grenadeWeapon;         // its ammunition is the grenade count
  engine::Ref<engine::ui::Text> gernadeLeftText;

  // --- enemies and flags ---
  std::vector<int> LevelEnemies;                     // initial count by level index
  engine::Ref<engine::GameObject> captureFlagInicator;  // endless mode's capture-the-flag indicator
  bool isDisableFlagIndicator = false;               // endless: start the flag timer when it shows
  float flagDisableTime = 7.0f;                      // seconds of game time from all dead to complete
  std::vector<engine::Ref<engine::GameObject>> levelFlags;
  int RemainingEnemies = 0;
  engine::Ref<engine::ui::Text> RemainingText;
  int SelectedLevel = 0;                             // runtime: level index read at start
  int totalEnemies = 0;                              // runtime: the quota, after the slash
  int totalGernade = 0;                              // runtime: mirror of the grenade ammunition
  bool isPickUpGun = false;                          // set by the weapon-pickup hook
  int HeadSHotCOunter = 0;                           // head-shot kills of this mission

  // --- medical-kit attention cue (CheckPlayerHealth) ---
  engine::Ref<fpskit::Player> player;
  engine::Ref<engine::Animator> medicKitAnimator;    // enabled while the cue runs
  engine::Ref<engine::ui::Image> medicKitButtonImage;  // tinted red / white; its scale reset to 1

  // --- runtime, ours ---
  bool flagTimerStarted = false;                     // the flag timer runs at most once per mission

  EnemyCounter() = default;
  EnemyCounter(const EnemyCounter&) = default;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void SingleTon();
  void ShowGernadeMedicKitPanel();
  void IsInfiniteMode();
  void CheckPickUpGunsDetails();
  // Starts the flag timer (once): flagDisableTime seconds of game time, then FlagCaptured.
  void DisbaleFlagIndicator();
  void FlagCaptured();
  void DisableAllFlags();
  void CheckPlayerHealth();

  void reflect(engine::FieldVisitor& v) override;
  void operations(engine::OperationList& ops) override;

 private:
  engine::Ref<kits::TouchControls> touch_;  // found once, again only when it is gone
  // Last numbers formatted for the HUD texts, so a steady count is not formatted every frame.
  int shownGrenades_ = -1;
  int shownRemaining_ = -1, shownTotal_ = -1;
  std::string grenadeLabel_, remainingLabel_;
  engine::Routine FlagTimer();
  void refreshAfterGrant();
};

}  // namespace game
