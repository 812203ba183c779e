#pragma once
// The designer data of the level-list scene "GamePlay", read from data/gameplay.json and checked
// as a whole before the scene is built: one arena (solid boxes), the enemy kind, the framework's
// weapons (by "SelectedItem", 1-based) and the level objects in order ("SelectedLevel" 1 is the
// first). Each level says what completes it ("simple": all its enemies dead; "destination": then
// the player reaches its destination; "wave": the waves are over), its time, objective
// text, the player's start, its enemies and their difficulty, and optionally a cut-scene. Units
// are metres, degrees and seconds of game time.
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "scenes/ChapterData.h"

namespace scenes {

class GamePlayData {
 public:
  static constexpr int kMinLevels = 5;

  struct Point {
    engine::Vector3 position;  // on the floor
    float yaw = 0;             // degrees about up
  };
  struct Waves {
    int count = 0;             // waves
    int size = 0;              // enemies per wave
    float interval = 0;        // seconds between a cleared wave and the next
    std::vector<engine::Vector3> spawnPoints;
  };
  // Enemies that arrive one after another at random points (the automated-level spawner), beside
  // or instead of the placed ones; a "simple" level's own, optional.
  struct Arrivals {
    int count = 0;             // enemies that arrive; 0: none
    float delay = 0;           // seconds before the first
    float interval = 0;        // seconds between two
    std::vector<engine::Vector3> spawnPoints;
  };
  struct Level {
    std::string name;
    std::string type;          // "simple", "destination" or "wave"
    std::string objective;     // shown before the level starts
    float time = 0;            // seconds to complete it
    bool cutScene = false;
    Point start;
    ChapterData::Level difficulty;  // enemy hit points, damage, fire rate, view range (quota unused)
    std::vector<Point> enemies;
    engine::Vector3 destination;    // "destination" levels
    Waves waves;                    // "wave" levels
    Arrivals arrivals;              // "simple" levels, optional
  };

  std::string file;
  ChapterData arena;                // only halfSize, wallHeight and boxes are used
  ChapterData::EnemyType enemyType;
  std::vector<int> weapons;         // weapon numbers 1..17
  std::vector<Level> levels;

  // Reads and checks `path`; on failure nothing, and `error` is one line naming the file and the field.
  static std::optional<GamePlayData> load(const std::string& path, std::string& error);
  static std::optional<GamePlayData> parse(const std::string& text, const std::string& file, std::string& error);
  // data/gameplay.json under the data folder.
  static std::string path();
};

}  // namespace scenes
