#pragma once
// One per level object of the level-list mission: places the player at the level's start,
// counts the level's enemies down (only enemies: the kit's removal hook skips the player's side),
// and counts the level's time down, one call per physics step, until the level's outcome.
#include <string>
#include <vector>

#include "mission/LevelType.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WorldStatic.h"
#include "roles/LevelEnemyCountRole.h"

namespace fpskit { class WaveSpawner; }

namespace game {

class AutomateLevelManager;

class LevelController : public engine::Component, public LevelEnemyCount {
 public:
  // The controller of the level object activated last. The game controller does not rely on it:
  // it uses the controller on the level it chose.
  static engine::WorldStatic<engine::Ref<LevelController>> instance;

  LevelType levelType = LevelType::SimpleMode;
  engine::Ref<engine::Transform> InitialPlayerPos;
  std::string LevelObjectiveString;
  int totalNumOfEnemies = 0;                          // runtime: enemies left (of the level's own, minus wave deaths)
  std::vector<engine::Ref<engine::GameObject>> enemies;
  int levelCompletionReward = 0;                      // cash
  float timeForTHisLevel = 0;                         // seconds left, game time
  bool isLevelCompleted = false;
  bool isLevelFailed = false;                         // runtime: the time ran out or the player died
  engine::Ref<engine::GameObject> WaveManagerObj;     // activated for a wave level
  engine::Ref<engine::GameObject> DestinationPoint;   // activated once a destination level's enemies are dead
  bool hasCutScene = false;
  engine::Ref<engine::GameObject> cutSceneObj;
  // The automated-level spawner of a level whose enemies arrive one after another (optional):
  // they count with the level's own.
  engine::Ref<AutomateLevelManager> arrivals;

  void OnEnable() override;
  void OnDestroy() override;

  void Init();
  void CheckForLevelType();
  void UpdateEnemyCount() override;
  // The wave system's end (bound to its waves-over event): a wave level completes here, or at the
  // last kill after it, once every enemy of the level has been spawned and killed.
  void WavesOver();
  // Enemies of the level: its own, and for a wave level every NPC its waves bring.
  int levelCount() const;
  int arrivingEnemies() const;  // what `arrivals` brings (0 without)
  // Every enemy of the level has been spawned and has died (for a wave level, its waves are over).
  bool quotaCleared() const;
  void UpdateTimeForThisLevel();
  // Completed or failed: the level has its outcome.
  bool hasOutcome() const { return isLevelCompleted || isLevelFailed; }
  // "MM:SS": the time to the nearest second, in whole minutes and the seconds left over.
  static std::string timeText(float seconds);

  void reflect(engine::FieldVisitor& v) override;
  void operations(engine::OperationList& ops) override;

 private:
  fpskit::WaveSpawner* waves() const;  // the wave system on WaveManagerObj, if any
};

}  // namespace game
