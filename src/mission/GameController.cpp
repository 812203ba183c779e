/*
 * Runs one level of the level list, from choosing its object to recording how it ends. Start calls
 * Init, which turns the request's 1-based numbers into indexes, leaves one level object active and
 * arms one weapon. Completion and failure then both go through that level's LevelController, whose
 * flags let the first outcome stand. Completion stores progress and pays at once, while its panel
 * follows on a timer.
 */
#include "mission/GameController.h"

#include <cstdint>
#include <limits>

#include "mission/LevelController.h"
#include "mission/UIController.h"
#include "platform/engine/World.h"
#include "kit/fpskit/Weapon.h"
#include "kit/fpskit/Weapons.h"
#include "roles/Partner.h"
#include "progress/Economy.h"
#include "progress/SingleInstance.h"
#include "progress/StoredIndex.h"
#include "progress/StoredKeys.h"
#include "progress/Money.h"

namespace game {

engine::WorldStatic<engine::Ref<GameController>> GameController::instance;

void GameController::Awake() {
  // When the claim fails, this controller never takes the LevelOutcome role, and Start's test
  // keeps it from touching the levels.
  if (!claimInstance(instance, *this)) return;
  Partner<LevelOutcome>::claim(this, this);
  if (!playerWeaponComponent) playerWeaponComponent = world().FindObjectOfType<fpskit::Weapons>();
}

void GameController::Start() {
  if (instance.get().get() != this) return;
  Init();
}

void GameController::OnDestroy() {
  Partner<LevelOutcome>::release(this);
  releaseInstance(instance, *this);
}

LevelController* GameController::currentController() const {
  // Uses activeLevel_ because currentLevel changes meaning: for level 3 Init sets both to 2, but
  // completion sets currentLevel to 3, which would pick the next level's object. The negative test
  // comes before the cast, which would turn -1 into a huge index.
  if (activeLevel_ < 0 || std::size_t(activeLevel_) >= Levels.size() || !Levels[std::size_t(activeLevel_)]) return nullptr;
  return Levels[std::size_t(activeLevel_)]->GetComponent<LevelController>();
}

void GameController::Init() {
  currentLevel = saturatingAdd(request.listLevel, -1);  // any stored value, then range-checked
  isFirstLevelPlayedFirstTime = keys::isPlayedFirstTimeKey.get();
  currentWeaponIndex = saturatingAdd(request.listWeapon, -1);

  // With 5 levels a stored 6 gives index 5, which is out of range, so play restarts at level 1. An
  // empty list also comes through here and is caught by the test before the level is dereferenced.
  if (currentLevel < 0 || std::size_t(currentLevel) >= Levels.size()) {
    currentLevel = 0;
    request.listLevel = 1;  // stored, so the level screen and the next level start from here
    keys::SelectedLevel.set(request.listLevel);
  }
  activeLevel_ = currentLevel;
  for (std::size_t i = 0; i < Levels.size(); ++i)
    if (Levels[i] && int(i) != currentLevel) Levels[i]->SetActive(false);
  if (Levels.empty() || !Levels[std::size_t(currentLevel)]) {
    world().log().warning("GameController: the scene has no level objects");
    return;
  }
  engine::GameObject& level = *Levels[std::size_t(currentLevel)];
  level.SetActive(true);
  GetObjectivesDetail(level);
  if (LevelController* lc = currentController()) lc->Init();
  SelectWeapon();
}

void GameController::GetObjectivesDetail(engine::GameObject& level) {
  auto* lc = level.GetComponent<LevelController>();
  auto& ui = UIController::instance.get();
  if (lc && ui) ui->ShowObjectivePanel(lc->LevelObjectiveString);
}

void GameController::SelectWeapon() {
  if (weaponsUsedinGame.empty()) return;  // nothing to arm
  // A player who never chose (no "SelectedItem") gets the first weapon without a warning.
  if (!request.listWeaponChosen && currentWeaponIndex < 0) currentWeaponIndex = 0;
  currentWeaponIndex = clampIndex(currentWeaponIndex, 0, int(weaponsUsedinGame.size()) - 1, "GameController",
                                  "\"SelectedItem\" - 1");
  // All flags are cleared before the chosen one is set, so one weapon at most stays marked. The
  // player's weapons are then addressed by weaponNumber, not by the position in this list.
  for (auto& w : weaponsUsedinGame)
    if (w) w->haveWeapon = false;
  fpskit::Weapon* chosen = weaponsUsedinGame[std::size_t(currentWeaponIndex)].get();
  if (!chosen) return;
  chosen->haveWeapon = true;
  if (playerWeaponComponent) playerWeaponComponent->SelectWeapon(chosen->weaponNumber);
}

void GameController::SetLevelComplete() {
  LevelController* lc = currentController();
  if (!lc || lc->hasOutcome()) return;  // one outcome per level
  lc->isLevelCompleted = true;
  currentLevel = request.listLevel;  // 1-based, as stored (or as Init settled it)
  currentCompleteLevel = keys::CompletedLevels.get();
  // With 3 stored, completing level 3 stores 4; replaying level 2 with 4 stored changes nothing,
  // though it is still paid.
  if (currentLevel >= currentCompleteLevel) {
    if (isFirstLevelPlayedFirstTime == 0) {
      keys::isPlayedFirstTimeKey.set(1);
      isFirstLevelPlayedFirstTime = 1;
    }
    keys::CompletedLevels.set(saturatingAdd(currentLevel, 1));
  }
  // The kill counts are read now, so kills made during the panel's delay do not change the reward.
  reward = Economy::current().levelListReward(lc->levelCompletionReward, headshotCount, enemyKilled);
  addCash(reward);
  Invoke("ShowLevelCompletePanel", kCompletePanelDelay, [this] { ShowLevelCompletePanel(); });
}

void GameController::ShowLevelCompletePanel() {
  if (auto& ui = UIController::instance.get()) ui->ShowLevelCompletePanel();
}

void GameController::ShowLevelFailedPanel() {
  LevelController* lc = currentController();
  // Without a level controller there is no outcome to test or record, yet the fail panel still
  // shows; completion does nothing in that case.
  if (lc) {
    if (lc->hasOutcome()) return;  // once, and never after a completion
    lc->isLevelFailed = true;
  }
  if (auto& ui = UIController::instance.get()) ui->ShowLevelFailedPanel();
}

// activeLevel_ is not listed, so changing currentLevel through a visitor does not change which
// level an outcome applies to.
void GameController::reflect(engine::FieldVisitor& v) {
  v.field("PlayerCharacter", PlayerCharacter);
  v.field("Levels", Levels);
  v.field("currentLevel", currentLevel);
  v.field("playerWeaponComponent", playerWeaponComponent);
  v.field("weaponsUsedinGame", weaponsUsedinGame);
  v.field("currentWeaponIndex", currentWeaponIndex);
  v.field("enemyKilled", enemyKilled);
  v.field("headshotCount", headshotCount);
  v.field("reward", reward);
  v.field("isFirstLevelPlayedFirstTime", isFirstLevelPlayedFirstTime);
  v.field("currentCompleteLevel", currentCompleteLevel);
}

void GameController::operations(engine::OperationList& ops) {
  ops.add("SetLevelComplete", [this](const engine::OperationArg&) { SetLevelComplete(); });
  ops.add("ShowLevelFailedPanel", [this](const engine::OperationArg&) { ShowLevelFailedPanel(); });
  ops.add("SelectWeapon", [this](const engine::OperationArg&) { SelectWeapon(); });
}

}  // namespace game
