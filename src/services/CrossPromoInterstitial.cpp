/*
 * Shows the promoted applications in rotation, one per call, by recording and logging the package
 * name. The list belongs to CrossPromoClientController and is read afresh on each call, so this
 * class keeps only its position in it.
 */
#include "services/CrossPromoInterstitial.h"

#include "platform/engine/World.h"
#include "progress/SingleInstance.h"
#include "services/CrossPromoClientController.h"
#include "services/RXLogsManager.h"

namespace game {

engine::WorldStatic<engine::Ref<CrossPromoInterstitial>> CrossPromoInterstitial::_instance;

CrossPromoInterstitial* CrossPromoInterstitial::Instance() { return _instance.get().get(); }

void CrossPromoInterstitial::Awake() {
  if (!claimInstance(_instance, *this)) return;
  world().DontDestroyOnLoad(gameObject());
}

bool CrossPromoInterstitial::isInterstitialLoaded() const { return !CrossPromoClientController::promotedGames->empty(); }

void CrossPromoInterstitial::showInterstitial() {
  const auto& games = CrossPromoClientController::promotedGames.get();
  // Besides having nothing to show, an empty list would make the remainder below divide by zero.
  if (games.empty()) return;
  // With three applications the index runs 0, 1, 2, 0. The remainder here also covers a list that
  // has shrunk since the last show: position 2 in a list of two gives 0.
  const AppDetails& app = games[next_ % games.size()];
  next_ = (next_ + 1) % games.size();
  shown.push_back(app.packageName);
  RXLogsManager::DebugLog(*this, "showInterstitial: " + app.packageName);
}

void CrossPromoInterstitial::operations(engine::OperationList& ops) {
  ops.add("showInterstitial", [this](const engine::OperationArg&) { showInterstitial(); });
}

}  // namespace game
