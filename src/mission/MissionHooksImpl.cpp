/*
 * Turns the kit's combat events into mission bookkeeping. A removed enemy lowers the level's count
 * and the wave director's, a head shot pays cash and raises the statistics, and the player's death
 * is passed on as a failure. The director's two checks hang on different events: the kill check on
 * removal, the all-dead check on the ragdoll.
 */
#include "mission/MissionHooksImpl.h"

#include "mission/EnemyCounter.h"
#include "mission/GameStat.h"
#include "mission/MyNPCWaveManager.h"
#include "mission/PlayerTalents.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/World.h"
#include "kit/fpskit/Npc.h"
#include "kit/fpskit/Player.h"
#include "progress/Economy.h"
#include "progress/GameConfiguration.h"
#include "roles/LevelEnemyCountRole.h"
#include "roles/LevelListUiRole.h"
#include "roles/LevelOutcomeRole.h"
#include "roles/Partner.h"
#include "progress/Saturating.h"
#include "progress/StoredKeys.h"
#include "services/RXSoundManager.h"
#include "progress/Money.h"

namespace game {

namespace {
// 100 hit points fill the bar to 0.5 and 40 to 0.2; 30 would give 0.15, which is under the floor,
// so the bar is emptied.
constexpr float kCompanionBarScale = 0.5f;   // bar fill per hit point / 100
constexpr float kCompanionBarFloor = 0.18f;  // a fill this low reads as empty
}  // namespace

void MissionHooksImpl::ensureInstalled(engine::World& world) {
  // Hooks of another type do not pass the cast and are replaced, while an installed set of this
  // type stays in place.
  if (dynamic_cast<MissionHooksImpl*>(fpskit::MissionHooks::of(world))) return;
  fpskit::MissionHooks::install(world, std::make_shared<MissionHooksImpl>());
}

void MissionHooksImpl::npcDied(fpskit::Npc&) { GameConfiguration::SetKills(1); }

void MissionHooksImpl::enemyRemoved(fpskit::Npc&, int faction) {
  if (faction == 1) return;  // the player's side is not counted
  if (auto* level = Partner<LevelEnemyCount>::get()) level->UpdateEnemyCount();
  auto& director = MyNPCWaveManager::instance.get();
  if (!director) return;
  // Lowered before the call, so that Check_If_Enemy_Killed finds this death already counted.
  director->totalEnemies_To_Be_Killed -= 1;
  director->Check_If_Enemy_Killed();
}

void MissionHooksImpl::ragdollActivated(fpskit::Npc&) {
  if (auto& director = MyNPCWaveManager::instance.get()) director->Check_If_All_Enemies_Dead();
}

void MissionHooksImpl::headShot(fpskit::Npc&, fpskit::BodyLocation&) {
  // Paid whatever else is present; the counter, the outcome component and the level-list interface
  // below are each optional.
  addCash(Economy::current().headShotCash);
  if (auto& counter = EnemyCounter::instance.get())
    counter->HeadSHotCOunter = saturatingAdd(counter->HeadSHotCOunter, 1);
  GameConfiguration::SetHeadshots(1);
  if (auto& outcome = GameStat::instance.get()) {
    if (outcome->headShotImage) outcome->headShotImage->SetActive(true);
    outcome->DisableHeadshotImg();
  }
  if (auto* ui = Partner<LevelListUi>::get()) ui->ShowHeadshotTxt();
}

void MissionHooksImpl::companionDamaged(fpskit::Npc&, float hitPointsBefore) {
  auto& director = MyNPCWaveManager::instance.get();
  if (!director || !director->companionHealthBar) return;
  auto& bar = *director->companionHealthBar;
  // The hit points are those from before this hit, so the damage just dealt is not yet in the
  // fill.
  bar.SetFillAmount(hitPointsBefore / 100.0f * kCompanionBarScale);
  if (bar.fillAmount() <= kCompanionBarFloor) bar.SetFillAmount(0);
}

void MissionHooksImpl::companionDied(fpskit::Npc&) {
  if (auto& director = MyNPCWaveManager::instance.get()) director->CompanionDied();
}

void MissionHooksImpl::playerDied(fpskit::Player& player) {
  // Only one side reports the failure: the level-list role is asked only when there is no GameStat
  // instance.
  if (auto& outcome = GameStat::instance.get()) outcome->FailFun("health");
  else if (auto* level = Partner<LevelOutcome>::get()) level->ShowLevelFailedPanel();
  // The death has been reported: the player's talents stop flagging a failure to come.
  if (auto* talents = player.GetComponent<PlayerTalents>()) talents->FailFlag = false;
}

void MissionHooksImpl::weaponPickedUp(fpskit::Weapon&) {
  if (auto& counter = EnemyCounter::instance.get()) counter->isPickUpGun = true;
}

bool MissionHooksImpl::soundOn() const {
  // The sound manager's setting, read straight from the store so it holds without the manager.
  return keys::isSoundON.get() == 1;
}

}  // namespace game
