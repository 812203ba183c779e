#pragma once
// Role: the level-list mission's outcome. The player reaching the level's destination completes
// it; the player's death fails it. Each level has one outcome: later calls do nothing.
// Reached with game::Partner<LevelOutcome>::get(); absent (the chapter scenes): skipped.
namespace game {

class LevelOutcome {
 public:
  virtual ~LevelOutcome() = default;
  virtual void SetLevelComplete() = 0;
  virtual void ShowLevelFailedPanel() = 0;
};

}  // namespace game
