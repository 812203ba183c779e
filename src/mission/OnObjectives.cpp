/*
 * Holds the mission at its objectives panel until the player confirms. Start schedules MyFun,
 * which shows the panel and freezes game time, and OkButtonWork must undo both, or scaled waits
 * and the mission clock stay stopped. The director, ads, top bar, outcome and promo objects are
 * looked up at the press and skipped when absent.
 */
#include "mission/OnObjectives.h"

#include "mission/GameStat.h"
#include "mission/MyNPCWaveManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "kit/fpskit/Footsteps.h"
#include "services/CrossPromoClientController.h"
#include "services/RXAdsManager.h"
#include "roles/Partner.h"
#include "roles/TopBarRole.h"
#include "services/RXSoundManager.h"

namespace game {

void OnObjectives::Start() {
  footsteps = world().FindObjectOfType<fpskit::Footsteps>();
  Invoke("MyFun", 0.5f, [this] { MyFun(); });
}

void OnObjectives::MyFun() {
  if (ObjectivePanel) ObjectivePanel->SetActive(true);
  // Frozen here and not in Start, because the half-second Invoke needs running game time to fire.
  engine::Time::SetTimeScale(0);
}

void OnObjectives::OkButtonWork() {
  // The kit's footsteps consult the terrain's active state on every step themselves, so there is
  // nothing to refresh on them here.
  if (auto* sound = RXSoundManager::Instance()) sound->PlayBtnClickSound();
  // The cues wait in game time, so they make no progress until the time scale is restored below.
  StartCoroutine(PlayStartSFX());
  if (ObjectivePanel) ObjectivePanel->SetActive(false);
  engine::Time::SetTimeScale(1);
  if (auto& director = MyNPCWaveManager::instance.get()) director->TimeCounterStart();
  if (auto* ads = RXAdsManager::Instance()) ads->showBanner();
  if (auto* bar = Partner<TopBar>::get()) bar->HideTopBar();
  if (auto& outcome = GameStat::instance.get()) outcome->CheckTalents();
  if (auto* promo = CrossPromoClientController::Instance()) promo->HideIcons();
}

engine::Routine OnObjectives::PlayStartSFX() {
  co_await engine::WaitForSeconds{0.5f};
  if (auto* sound = RXSoundManager::Instance()) sound->PlaySound("iSR-Good_Luck");
  co_await engine::WaitForSeconds{2.0f};
  // Looked up again after the second wait, because a pointer kept across it could be stale.
  if (auto* sound = RXSoundManager::Instance()) sound->PlaySound("iSR-Go_Go_Go");
}

void OnObjectives::reflect(engine::FieldVisitor& v) {
  v.required("ObjectivePanel", ObjectivePanel);
  v.field("footsteps", footsteps);
}

void OnObjectives::operations(engine::OperationList& ops) {
  ops.add("MyFun", [this](const engine::OperationArg&) { MyFun(); });
  ops.add("OkButtonWork", [this](const engine::OperationArg&) { OkButtonWork(); });
}

}  // namespace game
