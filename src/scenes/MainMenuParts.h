#pragma once
// The pieces of the "MainMenu" scene builder. MainMenuScene::build makes the camera, the canvas
// and the menu's controller, then calls one function per panel; each function makes its panel
// under `canvas`, sets the controller's references to it and binds its buttons.
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "scenes/FrontendData.h"

namespace game { class MainMenuController; }

namespace scenes {

struct MainMenuParts {
  engine::World& w;
  const FrontendData& data;
  engine::GameObject& canvas;
  game::MainMenuController& menu;
};

// MainMenuScene.cpp: the home panel with the main buttons.
void buildHomePanel(MainMenuParts& p);
// MainMenuDialogs.cpp: exit, privacy, rate us, more games, the menu's settings dialog, the
// quality chooser, the video reward banner and the first-run privacy notice.
void buildDialogs(MainMenuParts& p);
// MainMenuScreens.cpp: the profile, the ranking and the daily-reward dialog.
void buildProfile(MainMenuParts& p);
void buildRanking(MainMenuParts& p);
void buildDailyReward(MainMenuParts& p);
// MainMenuSelections.cpp: the screens of the road to a mission (level and weapon selection,
// team, talents, the weapon screen from the menu). Each panel of that road is made here.
void buildSelectionPanels(MainMenuParts& p);

}  // namespace scenes
