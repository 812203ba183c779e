#pragma once
// Role: the level-list framework's mission interface (its head-shot text, its loading panel).
// Reached with game::Partner<LevelListUi>::get(); absent in the chapter scenes, where the mission
// outcome's own panels serve.
namespace game {

class LevelListUi {
 public:
  virtual ~LevelListUi() = default;
  virtual void ShowHeadshotTxt() = 0;
  virtual void ShowLoadingPanel() = 0;  // before a scene load
};

}  // namespace game
