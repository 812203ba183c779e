#pragma once
// Role: the level-list mission's interface, as the kit's head-shot hook and the gameplay panel
// reach it: the head-shot notice, and the loading panel shown before a scene load.
// Reached with game::Partner<LevelInterface>::get(); absent (the chapter scenes): skipped.
namespace game {

class LevelInterface {
 public:
  virtual ~LevelInterface() = default;
  virtual void ShowHeadshotTxt() = 0;
  virtual void ShowLoadingPanel() = 0;
};

}  // namespace game
