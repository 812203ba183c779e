#pragma once
// The scene "MainMenu" (build index 1): the menu's camera, its canvas with every panel, the
// MainMenuController with its references and buttons, and (once per world) the persistent canvas
// with the top bar and the settings panel. Starts the persistent services when the menu is the
// first scene loaded.
namespace engine { class World; }

namespace scenes {

class MainMenuScene {
 public:
  static void build(engine::World& w);
};

}  // namespace scenes
