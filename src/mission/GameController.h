#pragma once
// The level-list mission's controller: picks the level object of the request's level (the stored
// "SelectedLevel", 1-based) and activates it alone, arms the chosen weapon ("SelectedItem", 1-based), and on the
// level's completion stores the progress ("CompletedLevels", "isPlayedFirstTimeKey") and pays the
// reward. Each level has one outcome: completing or failing it again does nothing.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/WorldStatic.h"
#include "progress/MissionRequest.h"
#include "roles/LevelOutcomeRole.h"

namespace fpskit {
class Weapon;
class Weapons;
}  // namespace fpskit

namespace game {

class LevelController;

class GameController : public engine::Component, public LevelOutcome {
 public:
  static constexpr float kCompletePanelDelay = 3;  // seconds of game time from completion to the panel

  static engine::WorldStatic<engine::Ref<GameController>> instance;

  MissionRequest request;  // what this mission plays (list level, weapon); set by the scene builder

  engine::Ref<engine::GameObject> PlayerCharacter;
  std::vector<engine::Ref<engine::GameObject>> Levels;   // each carries a LevelController
  int currentLevel = 0;                                  // runtime: 0-based index into Levels
  engine::Ref<fpskit::Weapons> playerWeaponComponent;    // found in the scene at creation when unset
  std::vector<engine::Ref<fpskit::Weapon>> weaponsUsedinGame;
  int currentWeaponIndex = 0;                            // runtime: "SelectedItem" - 1, clamped
  int enemyKilled = 0;                                   // runtime: kills in this level
  int headshotCount = 0;                                 // runtime: head-shot kills in this level
  int reward = 0;                                        // runtime: the last completion reward, cash
  int isFirstLevelPlayedFirstTime = 0;                   // runtime: the stored "isPlayedFirstTimeKey"
  int currentCompleteLevel = 0;                          // runtime: "CompletedLevels" at completion

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void Init();
  void GetObjectivesDetail(engine::GameObject& level);
  void SelectWeapon();
  void SetLevelComplete() override;
  void ShowLevelCompletePanel();
  void ShowLevelFailedPanel() override;

  // The controller on Levels[currentLevel], or null.
  LevelController* currentController() const;

  void reflect(engine::FieldVisitor& v) override;
  void operations(engine::OperationList& ops) override;

 private:
  int activeLevel_ = 0;  // the index chosen at Init; currentLevel turns 1-based at completion
};

}  // namespace game
