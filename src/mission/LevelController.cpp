/*
 * Runs one level from placing the player to its outcome. Init claims the enemy-count role, sets
 * the count and moves the player; after that each reported death goes through UpdateEnemyCount,
 * which lowers the count and, by level type, completes the level or opens the destination. A wave
 * level can also complete through WavesOver; both paths ask quotaCleared, so whichever comes
 * later, the last kill or the end of the waves, completes it. The clock runs separately in
 * UpdateTimeForThisLevel.
 */
#include "mission/LevelController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "mission/AutomateLevelManager.h"
#include "mission/GameController.h"
#include "mission/UIController.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Text.h"
#include "kit/fpskit/WaveSpawner.h"
#include "progress/Money.h"
#include "progress/Saturating.h"
#include "roles/Partner.h"

namespace game {

engine::WorldStatic<engine::Ref<LevelController>> LevelController::instance;

void LevelController::OnEnable() { instance = this; }

void LevelController::OnDestroy() {
  Partner<LevelEnemyCount>::release(this);
  // Another controller may have been enabled since and taken over the instance; clearing it
  // without this test would drop that live reference.
  if (instance.get().get() == this) instance = nullptr;
}

void LevelController::Init() {
  // The level in play hears the enemies' deaths.
  Partner<LevelEnemyCount>::claim(this, this);
  // Replaces whatever the field held before. Wave enemies are not in this sum, and quotaCleared
  // relies on that when it works back from the count to the kills.
  totalNumOfEnemies = saturatingAdd(int(enemies.size()), arrivingEnemies());
  auto& gc = GameController::instance.get();
  if (gc && gc->PlayerCharacter && InitialPlayerPos) {
    engine::Transform& player = gc->PlayerCharacter->transform();
    player.SetPosition(InitialPlayerPos->position());
    player.SetRotation(InitialPlayerPos->rotation());
  }
  CheckForLevelType();
  if (auto& ui = UIController::instance.get()) ui->EnemyCountUpdate(totalNumOfEnemies);
}

void LevelController::CheckForLevelType() {
  // The count leaves the waves out, so in a wave level their deaths push it below zero and it is
  // no figure to show.
  if (auto& ui = UIController::instance.get()) ui->SHowEnemyCountObj(levelType != LevelType::WaveMode);
}

void LevelController::UpdateEnemyCount() {
  auto& gc = GameController::instance.get();
  if (gc) gc->enemyKilled += 1;
  totalNumOfEnemies -= 1;
  if (auto& ui = UIController::instance.get()) ui->EnemyCountUpdate(totalNumOfEnemies);
  world().log().info("Total Enemies :  " + std::to_string(totalNumOfEnemies));
  if (levelType == LevelType::WaveMode) {
    // The last kill of a wave level whose waves are over (its own enemies outliving them).
    if (quotaCleared() && gc) gc->SetLevelComplete();
    return;
  }
  if (totalNumOfEnemies > 0) return;
  switch (levelType) {
    case LevelType::DestinationMode:
      if (DestinationPoint) DestinationPoint->SetActive(true);  // the player must now reach it
      break;
    case LevelType::WaveMode:
      break;  // the waves bring more: see below
    case LevelType::SimpleMode:
      world().log().info("Level Complete");
      if (gc) gc->SetLevelComplete();
      break;
  }
}

fpskit::WaveSpawner* LevelController::waves() const {
  return WaveManagerObj ? WaveManagerObj->GetComponent<fpskit::WaveSpawner>() : nullptr;
}

int LevelController::arrivingEnemies() const { return arrivals ? std::max(arrivals->enemiesForLevel(), 0) : 0; }

int LevelController::levelCount() const {
  int n = saturatingAdd(int(enemies.size()), arrivingEnemies());
  // With 2 enemies of its own, no arrivals and 3 waves of 4, a wave level counts 2 + 3 * 4 = 14. A
  // negative wave setting counts as 0.
  if (const fpskit::WaveSpawner* s = levelType == LevelType::WaveMode ? waves() : nullptr)
    n = saturatingAdd(n, saturatingMul(std::max(s->waves, 0), std::max(s->waveSize, 0)));
  return n;
}

bool LevelController::quotaCleared() const {
  // Repeats the sum made in Init, so the enemy list and the arrivals figure must not change in
  // between. In a wave level of 2 own enemies and 12 from waves, the count runs from 2 to -12, and
  // killed is 2 - (-12) = 14.
  const int killed = saturatingAdd(int(enemies.size()), arrivingEnemies()) - totalNumOfEnemies;
  if (killed < levelCount()) return false;
  if (levelType != LevelType::WaveMode) return true;
  const fpskit::WaveSpawner* s = waves();
  return s && s->wavesOver;  // a wave level without its wave system is never over
}

// The spawner's wavesOver flag must already be set at this call: if the last enemy is dead, no
// later kill comes to repeat the test.
void LevelController::WavesOver() {
  // The waves can end while enemies of the level's own still stand: the last of them completes it.
  if (!quotaCleared()) return;
  if (auto& gc = GameController::instance.get()) gc->SetLevelComplete();
}

std::string LevelController::timeText(float seconds) {
  // To the nearest second, carried into the minutes (59.7 s reads "01:00", never "00:60").
  const int whole = seconds > 0 ? int(std::lround(seconds)) : 0;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d", whole / 60, whole % 60);
  return buf;
}

void LevelController::UpdateTimeForThisLevel() {
  if (hasOutcome()) return;  // the countdown stops at the outcome
  // Time is up at half a second, where the rounded display changes from 00:01 to 00:00. With 0.51
  // s left and a step of 0.02 s, the text shows 00:00 for 0.49 s, and the next call fails the
  // level.
  if (timeForTHisLevel > 0.5f) {
    timeForTHisLevel -= world().time().fixedDeltaTime;
    auto& ui = UIController::instance.get();
    if (ui && ui->timeTxt) ui->timeTxt->text = timeText(timeForTHisLevel);
    return;
  }
  if (auto& gc = GameController::instance.get()) gc->ShowLevelFailedPanel();
}

void LevelController::reflect(engine::FieldVisitor& v) {
  v.field("levelType", levelType);
  v.field("InitialPlayerPos", InitialPlayerPos);
  v.field("LevelObjectiveString", LevelObjectiveString);
  v.field("totalNumOfEnemies", totalNumOfEnemies);
  v.field("enemies", enemies);
  v.field("levelCompletionReward", levelCompletionReward);
  v.field("timeForTHisLevel", timeForTHisLevel);
  v.field("isLevelCompleted", isLevelCompleted);
  v.field("isLevelFailed", isLevelFailed);
  v.field("WaveManagerObj", WaveManagerObj);
  v.field("DestinationPoint", DestinationPoint);
  v.field("hasCutScene", hasCutScene);
  v.field("cutSceneObj", cutSceneObj);
  v.field("arrivals", arrivals);
}

void LevelController::operations(engine::OperationList& ops) {
  ops.add("UpdateEnemyCount", [this](const engine::OperationArg&) { UpdateEnemyCount(); });
  ops.add("WavesOver", [this](const engine::OperationArg&) { WavesOver(); });
  ops.add("UpdateTimeForThisLevel", [this](const engine::OperationArg&) { UpdateTimeForThisLevel(); });
}

}  // namespace game
