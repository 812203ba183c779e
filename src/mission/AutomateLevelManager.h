#pragma once
// A simpler enemy spawner a mission scene may carry besides the wave director: after a start
// delay it makes the current level's number of hunting enemies, one per pause, at random spawn
// points, each with the level's damage against the player. It neither replaces deaths nor
// decides completion. It also puts the player at a random start point, looking the way the
// level's own start point faces, and gives the grenade weapon the stored grenades.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/Text.h"
#include "progress/MissionRequest.h"

namespace fpskit {
class LookControl;
class Weapon;
}  // namespace fpskit

namespace game {

class AutomateLevelManager : public engine::Component {
 public:
  MissionRequest request;  // what this mission plays (level, mode); set by the scene builder

  engine::Ref<engine::Transform> fps_Player;
  engine::Ref<fpskit::LookControl> lookControl;               // receives the base rotation
  std::vector<engine::Ref<engine::Transform>> player_Spawn_Points;
  std::vector<engine::Ref<engine::GameObject>> types_OF_NPC;  // enemy templates
  std::vector<engine::Ref<engine::Transform>> npc_Spawn_Points;
  std::vector<int> total_Enemies_Per_Level;                   // by level index
  std::vector<float> damageToPlayer;                          // hit points per enemy attack, by level index
  engine::Ref<fpskit::Weapon> grenadeWeapon;
  engine::Ref<engine::ui::Text> gernadeLeftText;              // not written here
  int levelNumber = 0;             // the editor's value until start-up replaces it
  int remainingEnemies = 0;        // runtime: entry of the editor's levelNumber at start-up
  int totalGernades = 0;           // runtime: grenades held at start-up
  float time_BTW_NPC_Spawns = 1;   // seconds, game time
  float time_Before_Start_Spawning = 0;  // seconds, game time

  int spawnedEnemies = 0;          // runtime: enemies this routine has made

  void Start() override;

  void reflect(engine::FieldVisitor& v) override;

  // The enemies this level's routine creates: total_Enemies_Per_Level at levelNumber (0 without).
  int enemiesForLevel() const;

 private:
  engine::Routine SpawnRoutine();
};

}  // namespace game
