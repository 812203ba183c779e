#pragma once
// A driver scene for the single-list level screen until a menu scene carries it: the screen with
// five level buttons, and a stand-in for the main menu's part it uses (its click sound, the
// weapon-selection panel with a Play button that starts the level-list mission "GamePlay", the
// level-selection panel). Layout (the driver's addresses):
//   Menu                         LevelListTestMenu
//   Canvas
//     LevelSelectionPanel        LevelManager
//       Level1..Level5           level buttons (children Label, Highlight)
//       BackButton  SelectButton  UnlockButton
//       Cash                     the stored cash
//     ItemSelectionPanel [inactive]
//       PlayButton               loads "GamePlay" (the stored "SelectedLevel")
namespace engine { class World; }

namespace driver {

class LevelListTestScene {
 public:
  static void build(engine::World& w);
};

}  // namespace driver
