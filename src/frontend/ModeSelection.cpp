/*
 * Each button hides the chooser and opens its next panel through the menu partner. The mode
 * travels only through the store, so ShowLevelSelection and ShowGunSelection write it before that
 * panel is activated. Without a menu partner or the panel asked for, the chooser still hides and
 * nothing opens in its place.
 */
#include "frontend/ModeSelection.h"

#include "frontend/MainMenuScreens.h"
#include "platform/engine/GameObject.h"
#include "roles/Partner.h"
#include "progress/StoredKeys.h"
#include "services/CrossPromoClientController.h"

namespace game {

namespace {
void showMenuPanel(MainMenuScreens::Panel which) {
  if (auto* menu = Partner<MainMenuScreens>::get())
    if (auto* panel = menu->MenuPanel(which)) panel->SetActive(true);
}
}  // namespace

void ModeSelection::ShowLevelSelection() {
  keys::InfiniteMode.set("No");
  gameObject().SetActive(false);
  showMenuPanel(MainMenuScreens::Panel::LevelSelectionPanel);
}

void ModeSelection::ShowGunSelection() {
  keys::InfiniteMode.set("Yes");
  gameObject().SetActive(false);
  showMenuPanel(MainMenuScreens::Panel::ItemSelectionPanel);
}

// Leaves keys::InfiniteMode as it was, since going back chooses no mode.
void ModeSelection::GoToMenu() {
  if (auto* promo = CrossPromoClientController::Instance()) promo->ShowIcons(CrossPromoScreen::MainMenu);
  showMenuPanel(MainMenuScreens::Panel::MainMenuPanel);
  gameObject().SetActive(false);
  if (auto* menu = Partner<MainMenuScreens>::get()) menu->OnButtonClickSound();
}

void ModeSelection::operations(engine::OperationList& ops) {
  ops.add("ShowLevelSelection", [this](const engine::OperationArg&) { ShowLevelSelection(); });
  ops.add("ShowGunSelection", [this](const engine::OperationArg&) { ShowGunSelection(); });
  ops.add("GoToMenu", [this](const engine::OperationArg&) { GoToMenu(); });
}

}  // namespace game
