#pragma once
// The designer data of one mission scene ("Chapter_1".."Chapter_6"), read from
// data/chapters/chapter_N.json and checked as a whole before the scene is built: an arena of
// solid boxes, spawn points, patrol routes, flags, doors, pickups, the enemy and companion
// templates, and the twenty levels (quota, enemy difficulty; their rewards are the economy's). Units are metres, degrees
// and seconds of game time.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/Math.h"

namespace engine { class DataReader; }

namespace scenes {

class ChapterData {
 public:
  static constexpr int kTeamMembers = 3;
  static constexpr int kMinSpawnPoints = 10;
  static constexpr int kMinPatrolGroups = 3;

  struct Box {
    std::string name;
    engine::Vector3 center;
    engine::Vector3 size;  // full size
  };
  struct SpawnPoint {
    engine::Vector3 position;  // on the floor
    float yaw = 0;             // the player faces this way when spawned here
  };
  struct Door {
    std::string name;
    engine::Vector3 center;
    engine::Vector3 size;
  };
  struct Level {
    int quota = 0;              // enemies to kill
    float enemyHitPoints = 0;
    float enemyDamage = 0;      // hit points per enemy hit
    float enemyFireRate = 0;    // seconds between enemy shots
    float enemyViewRange = 0;   // metres an enemy sees
  };
  // An enemy kind of data/enemies.json; chapters and the level list name theirs.
  struct EnemyType {
    std::string name;
    float walkSpeed = 0;  // metres per second
    float runSpeed = 0;   // metres per second
  };
  struct TeamMember {
    std::string name;
    std::string portrait;       // sprite name of the HUD portrait
    float hitPoints = 100;
    float damage = 6;
    float fireRate = 1;
  };
  struct Clock {
    float min = 8;
    float sec = 40;
  };

  std::string file;              // where it was read from (error texts)
  int environment = 0;           // 0..5; the scene is "Chapter_" + (environment + 1)
  std::string levelName;
  float halfSize = 20;           // metres from the centre to the outer walls (square arena)
  float wallHeight = 3;
  std::vector<Box> boxes;        // inner walls and crates, solid
  std::vector<SpawnPoint> spawnPoints;
  std::vector<std::vector<engine::Vector3>> patrolGroups;
  std::vector<engine::Vector3> flags;
  std::vector<Door> doors;
  std::vector<engine::Vector3> coinPickups;
  std::vector<engine::Vector3> ammoPickups;
  std::vector<engine::Vector3> healthPickups;
  engine::Vector3 m64cPickup;
  engine::Vector3 scriflePickup;
  std::vector<EnemyType> enemyTypes;
  std::vector<TeamMember> teamMembers;
  std::vector<Level> levels;
  Clock clock;
  int enemies_PerLevel_AtStart = 0;
  float time_BTW_NPC_Spawn = 0;
  float flagDisableTime = 7;
  float cutTime = 4;             // seconds of the opening shot over the arena on the first level
  int ammoPerPickup = 30;        // rounds per ammunition pickup
  float healthPerPickup = 25;    // hit points per health pack

  // Reads and checks `path`. On failure returns nothing and sets `error` to one line naming the
  // file and the field ("data/chapters/chapter_1.json: levels[3].quota: must be at least ...").
  static std::optional<ChapterData> load(const std::string& path, std::string& error);
  // The same from text already read (`file` names it in errors).
  static std::optional<ChapterData> parse(const std::string& text, const std::string& file, std::string& error);
  // parse() without the process's cache of parsed texts.
  static std::optional<ChapterData> parseUncached(const std::string& text, const std::string& file, std::string& error);
  // data/chapters/chapter_<environment + 1>.json under the data folder ($FPS_DATA_DIR first).
  static std::string pathFor(int environment);
  // Reads doc's "arena" (size, wall height, boxes) into d with r. Missions need at least one box
  // (minBoxes 1); the shared gameplay arena may be open (minBoxes 0).
  static void readArena(engine::DataReader& r, const nlohmann::json& doc, ChapterData& d, std::size_t minBoxes);
  static std::string dataDir();
  // data/enemies.json: every enemy kind, once.
  static std::string enemiesPath();
  // The kind named by `name` (a text at `field`) in the enemies file; on a name the file does not
  // hold, `r` fails on that field, naming the file.
  static EnemyType namedEnemyType(engine::DataReader& r, const nlohmann::json& name, const std::string& field);
};

}  // namespace scenes
