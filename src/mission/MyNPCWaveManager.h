#pragma once
// The wave director of a mission scene ("Chapter_1".."Chapter_6"): plays the environment, level
// and companion of the mission's request (handed by the scene builder), places the player and the companion, spawns enemies in a trickle
// that keeps the number alive constant until the level's quota has been spawned, counts kills,
// credits the mission's cash result and runs the mission clock whose expiry fails the mission.
// Lives with its scene; only `instance` is static (per world). While it is the instance it plays
// the WaveDirector role for the pickups.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WorldStatic.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/Text.h"
#include "progress/MissionRequest.h"
#include "roles/WaveDirectorRole.h"

namespace fpskit {
class LookControl;
class EnemyRegistry;
}  // namespace fpskit

namespace game {

class MyNPCWaveManager : public engine::Component, public WaveDirector {
 public:
  // Spawn data of one environment; the scene uses element 0 of env_Enem_Player_SP_Array.
  struct EnvironmentLogic {
    std::string level_Name;                          // descriptive, not read
    int total_Levels = 0;                            // descriptive, not read
    int enemies_PerLevel_AtStart = 0;                // spawned at the start; also the number kept alive
    std::vector<int> enemies_ToBe_Killed_PerLevel;   // quota by 0-based level index
    engine::Ref<engine::Transform> spawnPoints_Parent;       // children: player and enemy spawn points
    engine::Ref<engine::Transform> enemyPatrolPointsParent;  // children carry fpskit::WaypointGroup
    void reflect(engine::FieldVisitor& v);
  };

  static engine::WorldStatic<engine::Ref<MyNPCWaveManager>> instance;

  MissionRequest request;                            // what this mission plays; set by the scene builder

  // --- environment ---
  std::string EnvironmentSkybox;                     // sky material name, set as the scene's sky; empty: keep it
  std::vector<engine::Ref<engine::GameObject>> environments;  // element 0 is activated at start
  bool _testenv = false;                             // development override of the environment
  int _envno = 0;
  bool _testlvl = false;                             // development override of the level
  int _levlno = 0;

  // --- player ---
  engine::Ref<engine::Transform> fps_Player;         // the player's root, moved to the spawn point
  engine::Ref<fpskit::LookControl> lookControl;      // gets the spawn point's pitch and yaw as base
  engine::Ref<fpskit::EnemyRegistry> enemyRegistry;  // its live enemies decide "all dead"

  // --- spawning ---
  std::vector<EnvironmentLogic> env_Enem_Player_SP_Array;
  EnvironmentLogic activeEnvironment_Logic;          // runtime: element 0 of the array
  std::vector<engine::Ref<engine::GameObject>> typesOfNPC;   // enemy templates, drawn at random
  std::vector<engine::Ref<engine::GameObject>> teamMembers;  // companion templates by the request's companion
  int currentTeamMemmber = 0;                        // runtime: the request's companion, clamped
  std::vector<engine::ui::Sprite> teamMemberSprites; // companion portraits, like teamMembers
  engine::Ref<engine::ui::Image> companionImage;
  engine::Ref<engine::ui::Image> companionHealthBar; // fill 0..1
  float time_BTW_NPC_Spawn = 2;                      // seconds of game time after each spawn
  int totalEnemies_To_Be_Killed = 0;                 // runtime: quota minus deaths
  int totalEnemies_Spawned = 0;                      // runtime
  int player_SpawnPoint_Number = 0;                  // runtime: child index of the player's point
  int current_Environment_Number = 0;                // runtime
  int current_Level_Number = 0;                      // runtime: 0-based
  int tempCounter = 0;                               // runtime: behaviour-mode cycle 0 -> 1 -> 2
  engine::Ref<engine::Transform> t;                  // runtime: the player's spawn point

  // --- mission summary (shown by the outcome panels) ---
  engine::Ref<engine::ui::Text> TotalCash;
  engine::Ref<engine::ui::Text> HeadShot;
  engine::Ref<engine::ui::Text> Timeremain;
  engine::Ref<engine::ui::Text> totalEnemykilled;
  engine::Ref<engine::ui::Text> NoofCollectcoinpack;
  engine::Ref<engine::ui::Text> Coincollected;
  engine::Ref<engine::ui::Text> Coinheadshot;
  engine::Ref<engine::ui::Text> Cointime;
  engine::Ref<engine::ui::Text> Coinenemykilled;
  int CoinsCollected = 0;                            // runtime: coin pickups of this mission

  // --- clock and cash ---
  float min = 8;                                     // minutes left on the clock
  float sec = 40;                                    // seconds left in the minute, game time
  int secd = 0;                                      // runtime: whole seconds of sec
  int currentCash = 0;                               // runtime: keys::Cash before the last credit
  int totalcash = 0;                                 // runtime: the mission's cash result
  int fullTotalCash = 0;                             // runtime: double-reward bookkeeping
  bool useTime = false;                              // the clock runs while true
  engine::Ref<engine::ui::Text> gameplayTimeText;

  // --- runtime, ours ---
  bool resultCredited = false;                       // the all-dead result was paid this mission

  MyNPCWaveManager() = default;
  MyNPCWaveManager(const MyNPCWaveManager&) = default;

  void Awake() override;   // Singleton, Initialization, LevelInitialization, PlayerInitialization
  void Update() override;  // the mission clock

  void Singleton();
  void CoinCollected() override { CoinsCollected += 1; }
  void Initialization();
  void LevelInitialization();
  void PlayerInitialization();
  engine::Routine SpawnEnemies(int count);
  void SpwanTeamMember(int setFaction);
  void Check_If_Enemy_Killed();
  void Check_If_All_Enemies_Dead();
  int SetGameCompleteTexts();
  void GameFailrComplete();
  void DoubleCash();
  void AddMoreCoins(int amount);
  void TimeCounterStart();
  void respawnEnemies(int checkfaction);
  // The companion died (the kit's death hook): cross over the portrait, empty bar, and a new
  // companion 2.95 s of game time later while more than one whole minute is left.
  void CompanionDied();
  // The quota of the level in play (0 without spawn data).
  int levelQuota() const;
  // Every enemy of the quota has been spawned and has died: what completes the mission, together
  // with an empty registry (which alone also holds in the gap before a replacement is listed).
  bool quotaCleared() const;

  void reflect(engine::FieldVisitor& v) override;
  void operations(engine::OperationList& ops) override;

 private:
  std::string clockLabel_;         // gameplayTimeText's text for the rounded clock below
  long clockMin_ = 0, clockSec_ = 0;
  engine::Routine EnemyDownSound();
  engine::Routine CompanionComeBack();
  engine::Transform* spawnParent() const;
  engine::Transform* patrolChild(int i) const;
};

}  // namespace game
