#include "actors/CustomCharacterController.h"

#include <string>

#include "actors/BulletsAllpickup.h"
#include "actors/PickupCoins.h"
#include "platform/engine/Animator.h"
#include "platform/engine/World.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Collision.h"
#include "kit/fpskit/HealthPickup.h"
#include "kit/fpskit/Player.h"
#include "kit/fpskit/Weapon.h"
#include "kit/fpskit/Weapons.h"
#include "kit/kits/MinimapItem.h"
#include "roles/AutoFireSwitchRole.h"
#include "progress/GameConfiguration.h"
#include "roles/LevelOutcomeRole.h"
#include "roles/MissionOutcomeRole.h"
#include "roles/Partner.h"
#include "progress/SingleInstance.h"
#include "progress/StoredKeys.h"
#include "roles/WeaponButtonsRole.h"
#include "services/RXSoundManager.h"

namespace game {

engine::WorldStatic<engine::Ref<CustomCharacterController>> CustomCharacterController::instance;

namespace {
void playSound(const std::string& name) {
  if (auto* s = RXSoundManager::Instance()) s->PlaySound(name);
}

bool owned(int number) {
  return keys::WeaponOwned(number).get() == 1;  // numbers outside 1..17 read 0
}
}  // namespace

void CustomCharacterController::SingleTon() {
  if (claimInstance(instance, *this)) Partner<PlayerController>::claim(this, this);
}

void CustomCharacterController::Start() {
  SingleTon();
  if (instance.get().get() != this) return;  // a second controller is on its way out
  totalMedicKitsAvailable = keys::TotalMedicKits.get();
  showMedicKits();
  CrntGun = request.weapon;
  if (armAtStart) ArmPlayer();
}

void CustomCharacterController::OnEnable() {
  GameConfiguration::grantSignal->registerConsumer(*this);
  // A grant taken up by the others while this controller was away cleared the signal without
  // it; the stored stock is the truth, so a stale count never overwrites it on the next use.
  totalMedicKitsAvailable = keys::TotalMedicKits.get();
  showMedicKits();
}
void CustomCharacterController::OnDisable() { GameConfiguration::grantSignal->unregisterConsumer(*this); }

void CustomCharacterController::Update() {
  if (!GameConfiguration::grantSignal->shouldReload(*this)) return;
  totalMedicKitsAvailable = keys::TotalMedicKits.get();
  showMedicKits();
  world().log().info("Medi Kit Purchased");
  GameConfiguration::grantSignal->reloaded(*this);
}

void CustomCharacterController::showMedicKits() {
  if (medicKitText) medicKitText->text = std::to_string(totalMedicKitsAvailable);
  if (medicKitBtn) medicKitBtn->interactable = totalMedicKitsAvailable > 0;
}

// --- loadout ---

void CustomCharacterController::CarryOwnedWeapons() {
  if (!weapons) return;
  const bool trial = request.trialWeapon;
  const int selected = request.weapon;
  for (int n = 1; n <= keys::kWeaponCount; ++n) {
    fpskit::Weapon* w = weapons->weapon(n);
    if (!w) continue;
    // Weapon 1 is free: nobody goes into a mission unarmed, even on a store that never saw the
    // weapon screen.
    if (n == 1 || owned(n) || (trial && n == selected)) w->haveWeapon = true;
  }
}

void CustomCharacterController::ArmPlayer() {
  if (!weapons) return;
  for (int n = 1; n <= keys::kWeaponCount; ++n)
    if (fpskit::Weapon* w = weapons->weapon(n)) w->haveWeapon = false;
  CarryOwnedWeapons();
  const int selected = request.weapon;
  fpskit::Weapon* w = weapons->weapon(selected);
  int raise = w && w->haveWeapon ? selected : 1;
  if (raise != selected)
    world().log().warning("CustomCharacterController: \"" + keys::Selected_Gun.name + "\" " + std::to_string(selected) +
                          " is not carried; weapon 1 is raised");
  weapons->SelectWeapon(raise, false);
}

// --- contacts ---

void CustomCharacterController::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& go = other.gameObject();
  if (go.CompareTag("pickuphealthkit")) {
    if (auto* h = go.GetComponent<fpskit::HealthPickup>()) h->PickUpItem(player.get());
    playSound("pickup_health");
  }
  if (go.CompareTag("pickupcoins")) {
    if (auto* c = go.GetComponent<PickupCoins>()) c->PickUpItem();
    playSound("terminal_hacked");
  }
  if (go.CompareTag("pickupbullets")) {
    if (auto* b = go.GetComponent<BulletsAllpickup>()) b->PickUpItem();
    playSound("terminal_hacked");
  }
  if (go.CompareTag("FinalDestination")) {
    go.tag = "Untagged";  // completes the level once
    // Only the level-list scene has a level outcome; in the chapter scenes the tag just goes.
    if (auto* level = Partner<LevelOutcome>::get()) level->SetLevelComplete();
  }
}

void CustomCharacterController::OnTriggerStay(engine::Collider& other) {
  engine::GameObject& flag = other.gameObject();
  // A flag already taken this step (another of the player's colliders reported it) is gone.
  if (!flag.CompareTag("Flag") || !flag.activeInHierarchy() || !Partner<MissionOutcome>::get()) return;
  if (request.endless()) ++flagCapturedNumbers;
  if (flagCapturedSound) flagCapturedSound->Play();
  if (auto* item = flag.GetComponentInChildren<kits::MinimapItem>(true)) {
    item->HideItem();
    item->HideCircleArea();
  }
  flag.SetActive(false);  // a flag counts once
}

void CustomCharacterController::OnCollisionEnter(engine::Collision& c) {
  if (!c.gameObject || !c.gameObject->CompareTag("Door")) return;
  if (auto* anim = c.gameObject->GetComponent<engine::Animator>()) anim->SetEnabled(true);
  c.gameObject->tag = "Untagged";
}

// --- buttons ---

void CustomCharacterController::RefillPlayerHealth() {
  world().log().info("Medic Button Clicked");
  if (totalMedicKitsAvailable <= 0) return;
  // A dead player cannot be healed: the kit would be used up for nothing.
  if (player && player->dead) return;
  if (player) {
    player->Heal(kMedicKitHeal);
    if (player->healthBar) player->healthBar->SetFillAmount(1);
  }
  --totalMedicKitsAvailable;
  keys::TotalMedicKits.set(totalMedicKitsAvailable);
  showMedicKits();
  if (totalMedicKitsAvailable <= 0) keys::TotalMedicKits.set(0);
}

void CustomCharacterController::SwitchUnlockedWeapons(int gunIndex) {
  auto* outcome = Partner<MissionOutcome>::get();
  if (outcome) outcome->HideZoomImage();
  if (owned(gunIndex)) {
    CrntGun = gunIndex;
    if (gunIndex == kBazooka && player) setAutoFireSwitch(*player, false);
    if (outcome) outcome->WeaponSelectionPanel();
  }
  // The kit ignores a weapon the player does not carry.
  if (weapons) weapons->SelectWeapon(gunIndex, false);
  if (auto* s = RXSoundManager::Instance()) s->PlayBtnClickSound();
  if (player && player->hudRect) player->hudRect->SetActive(true);
}

void CustomCharacterController::WeaponInappPurchaseSuccess(int indexNumber) {
  GameConfiguration::WeaponInappPurchaseCallBack(indexNumber);
  // A weapon bought in the mission is in the player's hands at once, not only next mission.
  CarryOwnedWeapons();
  if (auto* buttons = Partner<WeaponButtons>::get()) buttons->CheckWeapons();
}

void CustomCharacterController::ClosestEnemy() {
  float best = maxRange;
  engine::Vector3 here = transform().position();
  for (auto& e : enemiesList) {
    if (!e) continue;
    float d = engine::Vector3::Distance(e->transform().position(), here);
    if (d < best) {
      best = d;
      closestEnemy = e;
    }
  }
  for (auto& l : lookAtEnemies)
    if (l) l->enemy = closestEnemy;
}

void CustomCharacterController::reflect(engine::FieldVisitor& v) {
  v.field("flagCapturedSound", flagCapturedSound);
  v.required("player", player);
  v.required("weapons", weapons);
  v.field("totalMedicKitsAvailable", totalMedicKitsAvailable);
  v.required("medicKitText", medicKitText);
  v.field("flagCapturedNumbers", flagCapturedNumbers);
  v.field("lookAtEnemies", lookAtEnemies);
  v.field("enemiesList", enemiesList);
  v.field("closestEnemy", closestEnemy);
  v.field("maxRange", maxRange);
  v.field("CrntGun", CrntGun);
  v.field("armAtStart", armAtStart);
}

void CustomCharacterController::operations(engine::OperationList& ops) {
  ops.add("RefillPlayerHealth", [this](const engine::OperationArg&) { RefillPlayerHealth(); });
  ops.add("SwitchUnlockedWeapons", [this](const engine::OperationArg& a) {
    if (auto* i = std::get_if<int>(&a)) SwitchUnlockedWeapons(*i);
  });
  ops.add("WeaponInappPurchaseSuccess", [this](const engine::OperationArg& a) {
    if (auto* i = std::get_if<int>(&a)) WeaponInappPurchaseSuccess(*i);
  });
  ops.add("ClosestEnemy", [this](const engine::OperationArg&) { ClosestEnemy(); });
}

}  // namespace game
