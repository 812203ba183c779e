/*
 * Keeps the banner's visible state in step with show and hide requests, and records and logs each
 * one. Whether a show takes effect depends on the list of promoted applications held by
 * CrossPromoClientController. Other code reaches the component through Instance, which Awake sets
 * up.
 */
#include "services/CrossPromoBanner.h"

#include "platform/engine/World.h"
#include "progress/SingleInstance.h"
#include "services/CrossPromoClientController.h"
#include "services/RXLogsManager.h"

namespace game {

engine::WorldStatic<engine::Ref<CrossPromoBanner>> CrossPromoBanner::_instance;

CrossPromoBanner* CrossPromoBanner::Instance() { return _instance.get().get(); }

void CrossPromoBanner::Awake() {
  // A copy that loses the claim must stop here, before it is marked to survive scene loads.
  if (!claimInstance(_instance, *this)) return;
  world().DontDestroyOnLoad(gameObject());
}

void CrossPromoBanner::ShowCrossPromoBanner() {
  // Recorded before the check, so the list tells what was asked even when the banner stays hidden.
  requests.push_back("ShowCrossPromoBanner");
  // Nothing to advertise without promoted applications.
  bannerVisible = !CrossPromoClientController::promotedGames->empty();
  RXLogsManager::DebugLog(*this, bannerVisible ? "ShowCrossPromoBanner" : "ShowCrossPromoBanner: no promoted games");
}

void CrossPromoBanner::HideCrossPromoBanner() {
  requests.push_back("HideCrossPromoBanner");
  bannerVisible = false;
  RXLogsManager::DebugLog(*this, "HideCrossPromoBanner");
}

void CrossPromoBanner::reflect(engine::FieldVisitor& v) { v.field("bannerVisible", bannerVisible); }

// Exposes both calls by name to the engine's operation list; their argument is ignored.
void CrossPromoBanner::operations(engine::OperationList& ops) {
  ops.add("ShowCrossPromoBanner", [this](const engine::OperationArg&) { ShowCrossPromoBanner(); });
  ops.add("HideCrossPromoBanner", [this](const engine::OperationArg&) { HideCrossPromoBanner(); });
}

}  // namespace game
