// The screens of the road to a mission, opened from the menu: the mode chooser (the home panel's
// "Modes" button), the level selection, the weapon selection with its grenade and kit shop (also
// the weapon screen of the menu's own button), team and talents. The panels and their components
// come from MenuSelectionPanels (data/menu); here the menu gets its references to them and the
// buttons that lead back into the menu are bound.
#include "frontend/MainMenuController.h"
#include "platform/engine/World.h"
#include "progress/GameConfiguration.h"
#include "scenes/MainMenuParts.h"
#include "scenes/MenuSelectionPanels.h"
#include "scenes/SelectionData.h"
#include "scenes/UiFactory.h"
#include "services/CrossPromoClientController.h"

namespace scenes {

using UF = UiFactory;
using game::MainMenuController;

void buildSelectionPanels(MainMenuParts& p) {
  MainMenuController& m = p.menu;
  engine::World& w = p.w;
  std::string error;
  auto data = SelectionData::load(SelectionData::defaultDir(), error);
  if (!data) {
    w.log().error(error);
    return;
  }
  MenuSelectionPanels::Built built = MenuSelectionPanels::build(w, p.canvas, *data);
  m.LevelSelectionPanel = built.levelSelection;
  m.ItemSelectionPanel = built.itemSelection;
  m.gunSelectionPanel = built.itemSelection;  // the menu's own weapon button opens the same screen
  m.teamSelectionPanel = built.team;
  m.talentPanel = built.talents;
  built.teamBack->onClick.AddListener(UF::call(&m, &MainMenuController::BackFromTeamSelection));

  // "Modes" on the home panel: the chooser between the campaign and the endless mode. The start
  // button keeps opening the level selection directly.
  if (m.MainMenuPanel) {
    engine::Ref<MainMenuController> menu(&m);
    engine::Ref<engine::GameObject> modes(built.modeSelection);
    UF::button(w, *m.MainMenuPanel, "ModesBtn", {640, 450, 240, 70}, p.data.text("ModesBtn"), [menu, modes] {
      auto* mm = menu.get();
      if (!mm || !modes) return;
      game::GameConfiguration::SetNoScreenFlags();
      mm->OnButtonClickSound();
      if (auto* promo = game::CrossPromoClientController::Instance()) promo->HideIcons();
      if (mm->MainMenuPanel) mm->MainMenuPanel->SetActive(false);
      modes->SetActive(true);
    });
  }
}

}  // namespace scenes
