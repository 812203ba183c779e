#pragma once
// The menu's selection screens, built under the menu's canvas from data/menu: the mode chooser,
// the level selection, the weapon selection with its grenade and kit shop, the team and the
// talents. Every panel starts hidden; the menu shows them from its buttons. The buttons inside
// the panels are wired here; the few that lead back into the menu itself (team and talents back,
// the mode chooser's entry) are returned for the menu's builder to wire.
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Button.h"
#include "scenes/SelectionData.h"

namespace scenes {

class MenuSelectionPanels {
 public:
  struct Built {
    engine::GameObject* modeSelection = nullptr;   // "ModeSelectionPanel"
    engine::GameObject* levelSelection = nullptr;  // "LevelSelectionPanel"
    engine::GameObject* itemSelection = nullptr;   // "ItemSelectionPanel"
    engine::GameObject* shop = nullptr;            // "GernadeMedicPanel"
    engine::GameObject* team = nullptr;            // "TeamSelectionPanel"
    engine::GameObject* talents = nullptr;         // "TalentPanel"
    engine::GameObject* itemViewCamera = nullptr;  // root object "ItemViewCamera"
    engine::ui::Button* teamBack = nullptr;        // the menu's BackFromTeamSelection
  };

  static Built build(engine::World& w, engine::GameObject& canvas, const SelectionData& data);
  // The grenade and kit shop "GernadeMedicPanel" (hidden) under `canvas`: the menu's, whose next
  // button starts the mission (`withNext`), or the mission's overlay, left by its back button.
  static engine::GameObject& buildShop(engine::World& w, engine::GameObject& canvas, const SelectionData::Shop& shop,
                                       bool withNext);
};

}  // namespace scenes
