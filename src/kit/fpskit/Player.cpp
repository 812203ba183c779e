/*
 * Keeps the player's health, reports its death and mirrors health on the HUD. Damage, healing and
 * the per-frame Update all go through refreshBar, so hit points written directly from outside
 * still reach the bar at the next Update. Once dead is set, damage, healing and zoom are refused.
 */
#include "kit/fpskit/Player.h"

#include <algorithm>

#include "platform/engine/Input.h"
#include "platform/engine/World.h"
#include "kit/fpskit/MissionHooks.h"

namespace fpskit {

void Player::Awake() {
  if (!animator) animator = GetComponentInChildren<engine::Animator>(true);
  refreshBar();
}

void Player::Update() {
  zoomed = !dead && world().input().GetButton("Zoom");
  refreshBar();
}

void Player::ApplyDamage(float amount, const DamageInfo& info) {
  if (dead || amount <= 0) return;
  hitPoints -= amount;
  ++damageTaken;
  lastDamageDirection = info.direction;
  refreshBar();
  // Death comes above zero: a hit of 99 on 100 points leaves exactly 1 and kills.
  if (hitPoints > kDeathThreshold) return;
  // Set before the trigger and the hook, so damage dealt from within playerDied returns early and
  // death is not reported again.
  dead = true;
  ++deathReports;
  if (animator) animator->SetTrigger("PlayerDeath");
  if (auto* hooks = MissionHooks::of(world())) hooks->playerDied(*this);
}

void Player::Heal(float amount) {
  if (dead || amount <= 0) return;
  hitPoints = std::min(maximumHitPoints, hitPoints + amount);
  refreshBar();
}

void Player::HealWithNeeds(float amount, float hungerRelief, float thirstRelief) {
  if (dead) return;
  // Heal ignores an amount of 0 or less, but hunger and thirst are still relieved below.
  Heal(amount);
  hungerPoints = std::max(0.0f, hungerPoints - hungerRelief);
  thirstPoints = std::max(0.0f, thirstPoints - thirstRelief);
}

void Player::refreshBar() {
  // A maximum of 0 or less shows an empty bar instead of dividing by it.
  float fill = maximumHitPoints > 0 ? std::clamp(hitPoints / maximumHitPoints, 0.0f, 1.0f) : 0.0f;
  // Only a change of health moves the bar, so a fill the game sets (a medical kit fills it to
  // 1) stays until the next change.
  if (fill == lastFill_) return;
  // lastFill_ starts at -1, outside the range of fill, so the first refresh gets this far and sets
  // the bar.
  lastFill_ = fill;
  healthBarFill = fill;
  if (healthBar) healthBar->SetFillAmount(fill);
}

void Player::reflect(engine::FieldVisitor& v) {
  v.field("hitPoints", hitPoints);
  v.field("maximumHitPoints", maximumHitPoints);
  v.field("hungerPoints", hungerPoints);
  v.field("thirstPoints", thirstPoints);
  v.field("healthBarFill", healthBarFill);
  v.field("healthBar", healthBar);
  v.field("hudRect", hudRect);
  v.field("zoomed", zoomed);
  v.field("cameraTransform", cameraTransform);
  v.field("animator", animator);
  v.field("autoFire", autoFire);
  v.field("dead", dead);
}

void Player::operations(engine::OperationList& ops) {
  // Takes a float or an int; an argument of another type does nothing.
  ops.add("ApplyDamage", [this](const engine::OperationArg& a) {
    if (auto* f = std::get_if<float>(&a)) ApplyDamage(*f);
    else if (auto* i = std::get_if<int>(&a)) ApplyDamage(float(*i));
  });
  ops.add("Heal", [this](const engine::OperationArg& a) {
    if (auto* f = std::get_if<float>(&a)) Heal(*f);
    else if (auto* i = std::get_if<int>(&a)) Heal(float(*i));
  });
}

}  // namespace fpskit
