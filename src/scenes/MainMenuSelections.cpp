// The screens of the road to a mission, opened from the menu: the mode chooser (the home panel's
// "Modes" button) with its third entry, the single-list levels of "GamePlay", the level selection, the weapon selection with its grenade and kit shop (also
// the weapon screen of the menu's own button), team and talents. The panels and their components
// come from MenuSelectionPanels (data/menu); here the menu gets its references to them and the
// buttons that lead back into the menu are bound.
#include "frontend/LevelManager.h"
#include "frontend/MainMenuController.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "progress/GameConfiguration.h"
#include "scenes/GamePlayData.h"
#include "scenes/MainMenuParts.h"
#include "scenes/MenuSelectionPanels.h"
#include "scenes/SelectionData.h"
#include "scenes/UiFactory.h"
#include "services/CrossPromoClientController.h"

namespace scenes {

using UF = UiFactory;
using game::MainMenuController;

namespace {

// The single-list level screen of the level-list mission, one button per level of "GamePlay";
// reached from the mode chooser. Its select button leads on to the weapon selection, whose play
// button then starts "GamePlay"; back returns to the chooser.
engine::GameObject& buildLevelList(MainMenuParts& p, engine::GameObject& modes) {
  engine::World& w = p.w;
  MainMenuController& m = p.menu;
  std::string error;
  auto gameplay = GamePlayData::load(GamePlayData::path(), error);
  if (!gameplay) w.log().error(error);
  const int count = gameplay ? int(gameplay->levels.size()) : 0;
  engine::GameObject& panel = UF::panel(w, p.canvas, "LevelListPanel", {640, 360, 1280, 640}, true, false);
  auto& lm = panel.AddComponent<game::LevelManager>();
  lm.LockedImage.name = "level_locked";
  lm.UnlockedImage.name = "level_open";
  UF::text(w, panel, "Title", {640, 580, 600, 60}, p.data.text("LevelListTitle"), 36);
  for (int i = 0; i < count; ++i) {
    auto& b = UF::button(w, panel, "Level" + std::to_string(i + 1), {240.0f + 200 * float(i % 5), 400.0f - 200 * float(i / 5), 160, 160},
                         "", UF::call(&lm, &game::LevelManager::LevelClicked, i + 1));
    // The button's first child is its label (UiFactory made it), the second its highlight.
    UF::image(w, b.gameObject(), "Highlight", {80, 80, 170, 170}, "level_highlight", false);
    lm.Levels.emplace_back(&b.gameObject());
  }
  lm.CashTxt = &UF::text(w, panel, "Cash", {1120, 580, 200, 40}, "0");
  engine::Ref<MainMenuController> menu(&m);
  engine::Ref<engine::GameObject> self(&panel), chooser(&modes);
  lm.backBtn = &UF::button(w, panel, "BackButton", {120, 60, 160, 60}, p.data.text("Back"), [self, chooser] {
    if (self) self->SetActive(false);
    if (chooser) chooser->SetActive(true);
  });
  lm.selectBtn = &UF::button(w, panel, "SelectButton", {1160, 60, 160, 60}, p.data.text("Select"), [menu] {
    if (auto* mm = menu.get()) mm->levelListRoad = true;
  });
  lm.unlockLevelBtn = &UF::button(w, panel, "UnlockButton", {640, 60, 260, 60}, p.data.text("UnlockNextLevel"));
  return panel;
}

}  // namespace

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

  // Back from the weapon selection on the endless road (the chooser went straight to it): the
  // chooser again, not an empty menu.
  if (m.ItemSelectionPanel)
    if (auto* back = m.ItemSelectionPanel->transform().Find("BackBtn"))
      if (auto* button = back->gameObject().GetComponent<engine::ui::Button>())
        button->onClick.AddListener([menu = engine::Ref<MainMenuController>(&m), chooser = engine::Ref<engine::GameObject>(built.modeSelection)] {
          auto* mm = menu.get();
          if (!mm || !chooser) return;
          // (The weapon selection's own back, bound when it wakes, hides it after this one.)
          for (const auto* screen : {mm->MainMenuPanel.get(), mm->LevelSelectionPanel.get()})
            if (screen && screen->activeInHierarchy()) return;
          if (auto* list = mm->world().FindIncludingInactive("Canvas/LevelListPanel"); list && list->activeInHierarchy()) return;
          chooser->SetActive(true);
        });

  // The mode chooser's third entry: the single-list levels of "GamePlay".
  engine::Ref<engine::GameObject> levelList(&buildLevelList(p, *built.modeSelection));
  engine::Ref<engine::GameObject> chooser(built.modeSelection);
  UF::button(w, *built.modeSelection, "LevelListButton", {640, 160, 320, 100}, p.data.text("LevelListBtn"), [levelList, chooser, menu = engine::Ref<MainMenuController>(&m)] {
    if (auto* mm = menu.get()) mm->OnButtonClickSound();
    if (chooser) chooser->SetActive(false);
    if (levelList) levelList->SetActive(true);
  });

  // "Modes" on the home panel: the chooser between the campaign and the endless mode. The start
  // button keeps opening the level selection directly.
  if (m.MainMenuPanel) {
    engine::Ref<MainMenuController> menu(&m);
    engine::Ref<engine::GameObject> modes(built.modeSelection);
    UF::button(w, *m.MainMenuPanel, "ModesBtn", {640, 450, 240, 70}, p.data.text("ModesBtn"), [menu, modes] {
      auto* mm = menu.get();
      if (!mm || !modes) return;
      game::GameConfiguration::SetNoScreenFlags();
      mm->levelListRoad = false;
      mm->OnButtonClickSound();
      if (auto* promo = game::CrossPromoClientController::Instance()) promo->HideIcons();
      if (mm->MainMenuPanel) mm->MainMenuPanel->SetActive(false);
      modes->SetActive(true);
    });
  }
}

}  // namespace scenes
