// The screens of the road to a mission, opened from the menu: level selection, weapon (item)
// selection, the weapon screen reached from the menu's own button, team and talents. Each panel
// is made here with the references the menu holds to it; the screens' own components are added
// to these panels.
#include "frontend/MainMenuController.h"
#include "progress/GameConfiguration.h"
#include "scenes/MainMenuParts.h"
#include "scenes/UiFactory.h"

namespace scenes {

using UF = UiFactory;
using game::MainMenuController;

namespace {

engine::GameObject& screen(MainMenuParts& p, const std::string& name, const std::string& title) {
  engine::GameObject& panel = UF::panel(p.w, p.canvas, name, {640, 330, 1280, 660}, true, false);
  UF::text(p.w, panel, "Title", {640, 600, 800, 60}, p.data.text(title), 36);
  return panel;
}

}  // namespace

void buildSelectionPanels(MainMenuParts& p) {
  MainMenuController& m = p.menu;
  engine::World& w = p.w;
  engine::Ref<MainMenuController> menu(&m);

  // Level selection; its back button returns to the home panel.
  engine::GameObject& levels = screen(p, "LevelSelectionPanel", "LevelSelectionTitle");
  m.LevelSelectionPanel = &levels;
  UF::button(w, levels, "BackBtn", {120, 600, 180, 60}, p.data.text("Back"), [menu] {
    auto* mm = menu.get();
    if (!mm) return;
    game::GameConfiguration::SetMainMenuScreenFlags();
    mm->ShowLevelSelection(false);
    if (mm->MainMenuPanel) mm->MainMenuPanel->SetActive(true);
    mm->TopBarBtnsStatus(true);
    mm->OnButtonClickSound();
  });

  m.ItemSelectionPanel = &screen(p, "ItemSelectionPanel", "ItemSelectionTitle");
  m.gunSelectionPanel = &screen(p, "GunSelectionPanel", "ItemSelectionTitle");
  engine::GameObject& team = screen(p, "TeamSelectionPanel", "TeamTitle");
  m.teamSelectionPanel = &team;
  UF::button(w, team, "BackBtn", {120, 600, 180, 60}, p.data.text("Back"), UF::call(&m, &MainMenuController::BackFromTeamSelection));
  engine::GameObject& talents = screen(p, "TalentPanel", "TalentsTitle");
  m.talentPanel = &talents;
  engine::Ref<engine::GameObject> talentsRef(&talents);
  UF::button(w, talents, "BackBtn", {120, 600, 180, 60}, p.data.text("Back"), [menu, talentsRef] {
    auto* mm = menu.get();
    if (!mm) return;
    game::GameConfiguration::SetMainMenuScreenFlags();
    if (talentsRef) talentsRef->SetActive(false);
    mm->OnButtonClickSound();
  });
}

}  // namespace scenes
