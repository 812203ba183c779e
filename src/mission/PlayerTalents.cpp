/*
 * Carries stored progress over to the kit's player. Awake finds the player and applies the saved
 * auto-fire preference, and Start then adds the health talent's points to that same player.
 * TurnAutoFire, the player's autoFire and the button's look mirror one state, which ToggleAutoFire
 * changes together and saves.
 */
#include "mission/PlayerTalents.h"

#include <string>

#include "mission/GameStat.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "kit/fpskit/Player.h"
#include "progress/GameConfiguration.h"
#include "progress/StoredKeys.h"

namespace game {

namespace {
// The frame's tint while auto-fire is on.
constexpr engine::Color kOnTint = engine::Color::green();
constexpr engine::Color kOffTint = engine::Color::white();
}  // namespace

int PlayerTalents::TalentLevel(int index) {
  if (keys::ItemUnlocked(index).get() != 1) return 0;
  return keys::ItemLevelNumber(index).get();
}

// Level 3 gives 45. A level above 4 gives 0; it is not capped at 60.
int PlayerTalents::PointsBonus(int level) { return level >= 1 && level <= 4 ? 15 * level : 0; }

void PlayerTalents::SetAutoFireSwitch(fpskit::Player& p, bool on) { setAutoFireSwitch(p, on); }

void PlayerTalents::Awake() {
  if (!player) player = GetComponent<fpskit::Player>();
  TurnAutoFire = GameConfiguration::GetAutoFirePref() == 1;
  if (player) player->autoFire = TurnAutoFire;
  showAutoFire();
}

void PlayerTalents::Start() {
  FailFlag = true;
  healthLvl = TalentLevel(kHealthTalent);
  // A locked talent already has level 0 and no bonus; leaving here also skips the log line.
  if (keys::ItemUnlocked(kHealthTalent).get() != 1) return;
  world().log().info("healthh Lvl : " + std::to_string(healthLvl));
  int bonus = PointsBonus(healthLvl);
  if (bonus == 0 || !player) return;
  // Both values rise together, so the player starts with the bonus filled: 100 of 100 at level 2
  // becomes 130 of 130.
  player->hitPoints += float(bonus);
  player->maximumHitPoints += float(bonus);
}

void PlayerTalents::ToggleAutoFire() {
  TurnAutoFire = !TurnAutoFire;
  if (player) player->autoFire = TurnAutoFire;
  showAutoFire();
  if (TurnAutoFire) {
    // Stored so that the next Awake restores the choice.
    GameConfiguration::SetAutoFire(1);
  } else {
    // Without auto-fire the player needs the fire buttons back.
    if (GameStat::instance) GameStat::instance->FireBtnDisable(true);
    GameConfiguration::SetAutoFire(0);
  }
}

void PlayerTalents::showAutoFire() {
  // Reads only TurnAutoFire, so callers change that first.
  if (AutoFireBtn) AutoFireBtn->sprite = TurnAutoFire ? Onbtn : OffBtn;
  if (autoFireBtnParent) autoFireBtnParent->color = TurnAutoFire ? kOnTint : kOffTint;
}

void PlayerTalents::reflect(engine::FieldVisitor& v) {
  v.field("healthLvl", healthLvl);
  v.field("TurnAutoFire", TurnAutoFire);
  v.field("Onbtn", Onbtn);
  v.field("OffBtn", OffBtn);
  v.required("AutoFireBtn", AutoFireBtn);
  v.required("autoFireBtnParent", autoFireBtnParent);
  v.field("FailFlag", FailFlag);
  v.field("player", player);
}

void PlayerTalents::operations(engine::OperationList& ops) {
  ops.add("ToggleAutoFire", [this](const engine::OperationArg&) { ToggleAutoFire(); });
}

}  // namespace game
