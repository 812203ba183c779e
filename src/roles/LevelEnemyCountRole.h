#pragma once
// Role: the level-list mission's level in play, told of each enemy's death (the kit's removal
// hook, enemies only). Claimed by the level controller that the game controller initialised.
// Reached with game::Partner<LevelEnemyCount>::get(); absent (the chapter scenes): skipped.
namespace game {

class LevelEnemyCount {
 public:
  virtual ~LevelEnemyCount() = default;
  virtual void UpdateEnemyCount() = 0;
};

}  // namespace game
