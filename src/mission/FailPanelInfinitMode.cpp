#include "mission/FailPanelInfinitMode.h"

#include <string>

#include "mission/EnemyCounter.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/World.h"
#include "roles/Partner.h"
#include "roles/PlayerControllerRole.h"
#include "progress/StoredKeys.h"
#include "services/RXAnalyticsManager.h"

namespace game {

void FailPanelInfinitMode::Start() {
  engine::World& w = world();

  // K: in the endless mode the counters count kills upward. F: flags the player captured.
  int K = 0;
  if (auto& counter = EnemyCounter::instance.get()) K = counter->RemainingEnemies;
  else w.log().warning("FailPanelInfinitMode: no mission counters; kills counted as 0");
  int F = 0;
  if (auto* player = Partner<PlayerController>::get()) F = player->FlagsCaptured();
  else w.log().warning("FailPanelInfinitMode: no player controller; flags counted as 0");

  auto logEvents = [K, F] {
    if (auto* analytics = RXAnalyticsManager::Instance()) {
      analytics->LogEvent("Infinite Mode Level Total Flags Captured: " + std::to_string(F));
      analytics->LogEvent("Infinite Mode Level Total Enemies Killed: " + std::to_string(K));
    }
  };

  const int once = keys::Once.get();
  if (once == 0) {
    previousEnemyKills = currentEnemyKills = K;
    previousFlagCaptured = currentFlagCaptured = F;
    UpdateText();
    keys::PreviousEnemyKills.set(K);
    keys::PreviousFlagCaptured.set(F);
    keys::Once.set(1);
    logEvents();
  } else if (once == 1) {
    currentEnemyKills = K;
    currentFlagCaptured = F;
    logEvents();
    // The previous counts are 0 on a fresh panel, so any positive count of this run replaces the
    // stored one. The texts are filled once, before either value is stored, so both "previous"
    // texts show the previous run's numbers even when kills and flags both went up.
    const bool newKills = previousEnemyKills < K;
    const bool newFlags = previousFlagCaptured < F;
    if (newKills || newFlags) UpdateText();
    if (newKills) keys::PreviousEnemyKills.set(K);
    if (newFlags) keys::PreviousFlagCaptured.set(F);
  }
}

void FailPanelInfinitMode::UpdateText() {
  if (previousEnemyKillsText) previousEnemyKillsText->text = std::to_string(keys::PreviousEnemyKills.get());
  if (currentEnemyKillsText) currentEnemyKillsText->text = std::to_string(currentEnemyKills);
  if (previousFlagsCapturedText) previousFlagsCapturedText->text = std::to_string(keys::PreviousFlagCaptured.get());
  if (currentFlagsCapturedText) currentFlagsCapturedText->text = std::to_string(currentFlagCaptured);
}

void FailPanelInfinitMode::reflect(engine::FieldVisitor& v) {
  v.required("previousEnemyKillsText", previousEnemyKillsText);
  v.required("currentEnemyKillsText", currentEnemyKillsText);
  v.required("previousFlagsCapturedText", previousFlagsCapturedText);
  v.required("currentFlagsCapturedText", currentFlagsCapturedText);
  v.field("previousEnemyKills", previousEnemyKills);
  v.field("currentEnemyKills", currentEnemyKills);
  v.field("previousFlagCaptured", previousFlagCaptured);
  v.field("currentFlagCaptured", currentFlagCaptured);
}

void FailPanelInfinitMode::operations(engine::OperationList& ops) {
  ops.add("UpdateText", [this](const engine::OperationArg&) { UpdateText(); });
}

}  // namespace game
