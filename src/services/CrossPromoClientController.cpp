/*
 * Holds the promoted applications that the banner and the interstitial also read, and tracks
 * whether the icons are up and for which screen. Showing or hiding changes the state, appends to
 * the request history and writes a log line; nothing is drawn here. Awake claims the single
 * instance that Instance returns.
 */
#include "services/CrossPromoClientController.h"

#include "platform/engine/World.h"
#include "progress/SingleInstance.h"
#include "services/RXLogsManager.h"

namespace game {

// Static and per world, so the list can be read even when no controller object exists.
engine::WorldStatic<std::vector<AppDetails>> CrossPromoClientController::promotedGames;
engine::WorldStatic<engine::Ref<CrossPromoClientController>> CrossPromoClientController::_instance;

std::string CrossPromoScreenToString(CrossPromoScreen s) {
  switch (s) {
    case CrossPromoScreen::MainMenu: return "MainMenu";
    case CrossPromoScreen::Loading: return "Loading";
    case CrossPromoScreen::GamePlay: return "GamePlay";
    case CrossPromoScreen::ItemSelection: return "ItemSelection";
  }
  // Reached by a number outside the enum, which the ShowIcons operation can pass in: 7 gives "7".
  return std::to_string(int(s));
}

CrossPromoClientController* CrossPromoClientController::Instance() { return _instance.get().get(); }

void CrossPromoClientController::Awake() {
  if (!claimInstance(_instance, *this)) return;
  world().DontDestroyOnLoad(gameObject());
}

void CrossPromoClientController::ShowIcons(CrossPromoScreen s) {
  screen = s;
  iconsVisible = true;
  requests.push_back("ShowIcons " + CrossPromoScreenToString(s));
  std::string apps;
  // The separator goes in only once there is text before it: packages "a" and "b" give "a, b". An
  // empty list is logged as "(none)", though iconsVisible is still true.
  for (const auto& a : promotedGames.get()) apps += (apps.empty() ? "" : ", ") + a.packageName;
  RXLogsManager::DebugLog(*this, "ShowIcons " + CrossPromoScreenToString(s) + ": " + (apps.empty() ? "(none)" : apps));
}

void CrossPromoClientController::HideIcons() {
  // The screen field is left alone, so it still tells where the icons were last shown.
  iconsVisible = false;
  requests.push_back("HideIcons");
  RXLogsManager::DebugLog(*this, "HideIcons");
}

void CrossPromoClientController::reflect(engine::FieldVisitor& v) {
  v.field("iconsVisible", iconsVisible);
  v.field("screen", screen);
}

void CrossPromoClientController::operations(engine::OperationList& ops) {
  ops.add("ShowIcons", [this](const engine::OperationArg& a) {
    // An argument that is not an int counts as 0, MainMenu. An int is cast without a range check.
    ShowIcons(CrossPromoScreen(std::holds_alternative<int>(a) ? std::get<int>(a) : 0));
  });
  ops.add("HideIcons", [this](const engine::OperationArg&) { HideIcons(); });
}

}  // namespace game
