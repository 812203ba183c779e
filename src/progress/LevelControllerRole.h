#pragma once
// Role: the level-list framework's game controller (the "GamePlay" scene's mission controller).
// The player controller completes its level at the destination; the kit's hooks tell it of each
// enemy removal. Reached with game::Partner<LevelController>::get(); absent in the chapter scenes.
namespace game {

class LevelController {
 public:
  virtual ~LevelController() = default;
  virtual void SetLevelComplete() = 0;
  virtual void EnemyRemoved() = 0;  // one enemy left the level (its count is updated)
};

}  // namespace game
