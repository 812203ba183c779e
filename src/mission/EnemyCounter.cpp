/*
 * Keeps the mission's enemy and grenade counts and shows them on the HUD. Awake settles which
 * instance is the live one, Start loads the counts for the level, and Update then refreshes
 * grenades, enemy numbers and the picked-up gun in a fixed order. In the "Yes" mode an empty count
 * can also start the timer that reports completion to GameStat. Scene events reach the flag and
 * health methods through the operations.
 */
#include "mission/EnemyCounter.h"

#include <string>

#include "mission/GameStat.h"
#include "mission/MissionHooksImpl.h"
#include "mission/MyNPCWaveManager.h"
#include "platform/engine/World.h"
#include "kit/fpskit/Player.h"
#include "kit/fpskit/Weapon.h"
#include "kit/fpskit/Weapons.h"
#include "kit/kits/TouchControls.h"
#include "progress/GameConfiguration.h"
#include "roles/Partner.h"
#include "roles/PlayerControllerRole.h"
#include "progress/SingleInstance.h"
#include "progress/StoredIndex.h"
#include "progress/StoredKeys.h"
#include "services/RXSoundManager.h"

namespace game {

engine::WorldStatic<engine::Ref<EnemyCounter>> EnemyCounter::instance;

namespace {

// The player switches to `number` through the player controller, or the kit's arsenal when the
// scene has no controller.
void switchWeapon(engine::World& w, int number) {
  // The controller takes precedence; the arsenal is used only when there is none, so a single call
  // never switches twice.
  if (auto* controller = Partner<PlayerController>::get()) {
    controller->SwitchUnlockedWeapons(number);
    return;
  }
  if (auto* weapons = w.FindObjectOfType<fpskit::Weapons>()) weapons->SelectWeapon(number);
}

}  // namespace

void EnemyCounter::Awake() {
  SingleTon();
  // Tested after the claim, so a duplicate that lost it does not install the hooks.
  if (instance.get().get() == this) MissionHooksImpl::ensureInstalled(world());
}

void EnemyCounter::SingleTon() { claimInstance(instance, *this); }

void EnemyCounter::OnEnable() { GameConfiguration::grantSignal->registerConsumer(*this); }
void EnemyCounter::OnDisable() { GameConfiguration::grantSignal->unregisterConsumer(*this); }

void EnemyCounter::Start() {
  // A duplicate must not go on to set the grenade weapon's ammo.
  if (instance.get().get() != this) return;
  // The request keeps the mode the mode chooser stored, so the endless mode reaches this scene.
  totalGernade = keys::TotalGernades.get();
  if (grenadeWeapon) grenadeWeapon->ammo = totalGernade;

  SelectedLevel = request.levelIndex("EnemyCounter");
  // With an empty list both numbers keep their editor values. With entries 10, 15 and 20, level 5
  // is clamped to index 2 and both become 20.
  if (!LevelEnemies.empty()) {
    const int used = clampIndex(SelectedLevel, 0, int(LevelEnemies.size()) - 1, "EnemyCounter", "level");
    RemainingEnemies = totalEnemies = LevelEnemies[std::size_t(used)];
  }
}

void EnemyCounter::Update() {
  if (instance.get().get() != this) return;
  // Has to run before the grenade panel, which saves the weapon's ammo back to storage every
  // frame. In the other order a newly granted total would be overwritten by the old ammo before it
  // was read.
  refreshAfterGrant();
  ShowGernadeMedicKitPanel();
  IsInfiniteMode();
  if (isPickUpGun) CheckPickUpGunsDetails();
}

void EnemyCounter::refreshAfterGrant() {
  // Reads storage again only when a grant is pending for this consumer, and reports back at the
  // end, once the weapon and the text have the new total.
  if (!GameConfiguration::grantSignal->shouldReload(*this)) return;
  totalGernade = keys::TotalGernades.get();
  if (grenadeWeapon) grenadeWeapon->ammo = totalGernade;
  if (gernadeLeftText) gernadeLeftText->text = std::to_string(totalGernade);
  world().log().info(" Yes Its Purchased");
  GameConfiguration::grantSignal->reloaded(*this);
}

void EnemyCounter::ShowGernadeMedicKitPanel() {
  if (grenadeWeapon) {
    const int left = grenadeWeapon->ammo;
    // The number is formatted only when it moves; the text is set to it every frame.
    if (left != shownGrenades_ || grenadeLabel_.empty()) {
      grenadeLabel_ = std::to_string(left);
      shownGrenades_ = left;
    }
    if (gernadeLeftText && gernadeLeftText->text != grenadeLabel_) gernadeLeftText->text = grenadeLabel_;
    keys::TotalGernades.set(left);  // thrown ones saved at once
    totalGernade = left;
  }
  // The search repeats each frame until controls are found, then the stored reference is used.
  if (!touch_) touch_ = kits::TouchControls::find(world());
  kits::TouchControls* touch = touch_.get();
  // When a grenade weapon is set, totalGernade was refreshed from its ammo just above, so an empty
  // one plays no sound.
  if (touch && touch->GetButton("Throw Grenade") && totalGernade != 0)
    if (auto* sound = RXSoundManager::Instance()) sound->PlaySound("fire in the hole");
}

// Handles both modes in spite of its name. "No" shows remaining and total, "Yes" shows a single
// number and watches for zero, and any other mode leaves the text as it is.
void EnemyCounter::IsInfiniteMode() {
  const std::string& mode = request.mode;
  if (mode == "No") {
    // While a director exists its numbers win, and changes made to RemainingEnemies elsewhere last
    // only until this point. Without one, the counter's own values are shown.
    if (auto& director = MyNPCWaveManager::instance.get()) {
      RemainingEnemies = director->totalEnemies_To_Be_Killed;
      totalEnemies = director->levelQuota();
    }
    // The label is rebuilt when either number moves, for example from "7 / 20" to "6 / 20".
    if (RemainingEnemies != shownRemaining_ || totalEnemies != shownTotal_ || remainingLabel_.empty()) {
      remainingLabel_ = std::to_string(RemainingEnemies) + " / " + std::to_string(totalEnemies);
      shownRemaining_ = RemainingEnemies;
      shownTotal_ = totalEnemies;
    }
    if (RemainingText && RemainingText->text != remainingLabel_) RemainingText->text = remainingLabel_;
  } else if (mode == "Yes") {
    // Runs on every frame the count is exactly zero, so what it starts has to tolerate repeated
    // calls.
    if (RemainingEnemies == 0) {
      if (captureFlagInicator) captureFlagInicator->SetActive(true);
      if (isDisableFlagIndicator) DisbaleFlagIndicator();
    }
    if (RemainingText) RemainingText->text = std::to_string(RemainingEnemies);
  }
}

// Watches a picked-up gun until it runs dry, then switches the player to a fixed weapon number. If
// both pick-up guns are active, the m64 one is checked and the other is ignored.
void EnemyCounter::CheckPickUpGunsDetails() {
  // Both numbers must be zero; a gun with 0 in bulletsLeft but some ammo stays in hand.
  auto emptied = [](fpskit::Weapon& w) { return w.bulletsLeft == 0 && w.ammo == 0; };
  fpskit::Weapon* pickup = nullptr;
  int fallback = 0;
  if (m64PickUp_Weapon && m64PickUp_Weapon->gameObject().activeInHierarchy()) {
    pickup = m64PickUp_Weapon.get();
    fallback = 8;
  } else if (scriflePickUp_Weapon && scriflePickUp_Weapon->gameObject().activeInHierarchy()) {
    pickup = scriflePickUp_Weapon.get();
    fallback = 5;
  }
  if (!pickup || !emptied(*pickup)) return;
  // Cleared before the switch, so these flags no longer offer the empty gun when the replacement
  // is selected.
  pickup->haveWeapon = false;
  pickup->cycleSelect = false;
  switchWeapon(world(), fallback);
  // Ends the check in Update until the flag is set again.
  isPickUpGun = false;
}

void EnemyCounter::DisbaleFlagIndicator() {
  // Every frame of an empty count asks again; one timer per mission completes it once.
  if (flagTimerStarted) return;
  // Set before the coroutine starts and not reset in this class, so later requests return at once,
  // even after the timer has run out.
  flagTimerStarted = true;
  StartCoroutine(FlagTimer());
}

engine::Routine EnemyCounter::FlagTimer() {
  co_await engine::WaitForSeconds{flagDisableTime};
  FlagCaptured();
}

void EnemyCounter::FlagCaptured() {
  // An outcome component on this object is preferred to the shared one. With neither, the call
  // does nothing.
  if (auto* outcome = GetComponent<GameStat>()) outcome->CompleteFun();
  else if (GameStat::instance) GameStat::instance->CompleteFun();
}

void EnemyCounter::DisableAllFlags() {
  for (auto& f : levelFlags)
    if (f) f->SetActive(false);
}

// Sets the medic kit's warning look from the player's health. Exactly 45 matches neither branch
// and keeps the current look: 44 turns it red, 45 leaves it red, 46 turns it white.
void EnemyCounter::CheckPlayerHealth() {
  fpskit::Player* p = player ? player.get() : world().FindObjectOfType<fpskit::Player>();
  if (!p) return;
  if (p->hitPoints < 45) {
    if (medicKitAnimator) medicKitAnimator->SetEnabled(true);
    if (medicKitButtonImage) medicKitButtonImage->color = engine::Color::red();
  } else if (p->hitPoints > 45) {
    if (medicKitAnimator) medicKitAnimator->SetEnabled(false);
    if (medicKitButtonImage) {
      medicKitButtonImage->color = engine::Color::white();
      // Puts the size back to normal, so a scale left over from when the animator was running does
      // not stay.
      medicKitButtonImage->transform().localScale = engine::Vector3::one();
    }
  }
}

void EnemyCounter::reflect(engine::FieldVisitor& v) {
  v.field("m64PickUp_Weapon", m64PickUp_Weapon);
  v.field("scriflePickUp_Weapon", scriflePickUp_Weapon);
  v.required("grenadeWeapon", grenadeWeapon);
  v.required("gernadeLeftText", gernadeLeftText);
  v.field("LevelEnemies", LevelEnemies);
  v.field("captureFlagInicator", captureFlagInicator);
  v.field("isDisableFlagIndicator", isDisableFlagIndicator);
  v.field("flagDisableTime", flagDisableTime);
  v.field("levelFlags", levelFlags);
  v.field("RemainingEnemies", RemainingEnemies);
  v.required("RemainingText", RemainingText);
  v.field("SelectedLevel", SelectedLevel);
  v.field("totalEnemies", totalEnemies);
  v.field("totalGernade", totalGernade);
  v.field("isPickUpGun", isPickUpGun);
  v.field("HeadSHotCOunter", HeadSHotCOunter);
  v.field("player", player);
  v.field("medicKitAnimator", medicKitAnimator);
  v.field("medicKitButtonImage", medicKitButtonImage);
  v.field("flagTimerStarted", flagTimerStarted);
}

void EnemyCounter::operations(engine::OperationList& ops) {
  ops.add("DisbaleFlagIndicator", [this](const engine::OperationArg&) { DisbaleFlagIndicator(); });
  // Called this way, completion is reported at once, without the delay or the one-timer guard of
  // DisbaleFlagIndicator.
  ops.add("FlagCaptured", [this](const engine::OperationArg&) { FlagCaptured(); });
  ops.add("DisableAllFlags", [this](const engine::OperationArg&) { DisableAllFlags(); });
  ops.add("CheckPlayerHealth", [this](const engine::OperationArg&) { CheckPlayerHealth(); });
}

}  // namespace game
