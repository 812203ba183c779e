/*
 * Runs the upgrade cycle of the talents screen, from stored progress to labels, random draw,
 * payment and result popup. Enabling the object loads the price step, talent levels and combat
 * value from the store into static copies and draws the labels from them. A press on the upgrade
 * button starts a coroutine that flashes random tiles, then checks the cash again, debits it,
 * raises the drawn talent, moves the price step on and opens the popup. The drawn index stays in
 * randomNumber, which links the draw, the level change and the popup.
 */
#include "frontend/TalentsManager.h"

#include <algorithm>
#include <variant>

#include "frontend/CashLedger.h"
#include "frontend/MainMenuScreens.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/RectTransform.h"
#include "roles/CashBundlesRole.h"
#include "progress/GameConfiguration.h"
#include "roles/MessagePopupRole.h"
#include "roles/Partner.h"
#include "progress/StoredKeys.h"
#include "services/CrossPromoClientController.h"
#include "services/RXAnalyticsManager.h"

namespace game {

// CheckIntialInfo fills these from the store, and an upgrade writes the copy and its key together,
// so a new write to one needs the matching write to the other.
engine::WorldStatic<int> TalentsManager::upgradePriceIndex;
engine::WorldStatic<int> TalentsManager::healtheCounter;
engine::WorldStatic<int> TalentsManager::coinsCounter;
engine::WorldStatic<int> TalentsManager::bulletsCounter;
engine::WorldStatic<int> TalentsManager::reloadCounter;
engine::WorldStatic<int> TalentsManager::fireCounter;
engine::WorldStatic<int> TalentsManager::powerCounter;
engine::WorldStatic<int> TalentsManager::combatValue;

void TalentsManager::ItemsList::reflect(engine::FieldVisitor& v) {
  v.field("itemsUnlockedNames", itemsUnlockedNames);
  v.field("itemsPopupName", itemsPopupName);
  v.field("itemsUnlockedMsg", itemsUnlockedMsg);
  v.field("itemsUnlockedText", itemsUnlockedText);
  v.field("itemsLvlText", itemsLvlText);
  v.field("itemsLvlValue", itemsLvlValue);
  v.field("itemsCombatLvl", itemsCombatLvl);
  v.field("highlightImages", highlightImages);
  v.field("itemsLockedImages", itemsLockedImages);
  v.field("itemsUnlockedSprite", itemsUnlockedSprite);
}

namespace {
// Labels and images may be left unassigned in the scene; these two helpers then do nothing.
void setText(const engine::Ref<engine::ui::Text>& t, const std::string& s) {
  if (t) t->text = s;
}
void showImage(const engine::Ref<engine::ui::Image>& i, bool on) {
  if (i) i->gameObject().SetActive(on);
}
// Reads a per-level array that may be shorter than the level asked for: an index outside it gives
// 0, so a missing entry adds no combat value.
int entry(const std::vector<int>& v, int i) { return i >= 0 && i < int(v.size()) ? v[std::size_t(i)] : 0; }
}  // namespace

// Returns a reference, so assigning to the result changes the static copy itself. Any value
// outside 0..4 lands on powerCounter; callers therefore keep t within 0..5 before calling.
int& TalentsManager::counterOf(int t) {
  switch (t) {
    case 0: return healtheCounter.get();
    case 1: return coinsCounter.get();
    case 2: return bulletsCounter.get();
    case 3: return reloadCounter.get();
    case 4: return fireCounter.get();
    default: return powerCounter.get();
  }
}

bool TalentsManager::ladderFull() const { return upgradePriceIndex.get() >= int(upgradePrices.size()); }

// The index is not checked here. At the end of the ladder this would read past the vector, which
// is why callers test ladderFull() first, often in the same condition.
int TalentsManager::nextPrice() const { return upgradePrices[std::size_t(upgradePriceIndex.get())]; }

// Also gives the button back after a roulette, since UpgradeBtnClick switches it off; both endings
// of the coroutine pass through here.
void TalentsManager::showLadder() {
  if (ladderFull()) {
    setText(upgradePriceText, "Full");
    if (upgradeBtn) upgradeBtn->interactable = false;
  } else {
    setText(upgradePriceText, std::to_string(nextPrice()));
    if (upgradeBtn) upgradeBtn->interactable = true;
  }
}

void TalentsManager::OnEnable() {
  if (auto* promo = CrossPromoClientController::Instance()) promo->HideIcons();
  CheckIntialInfo();
}

void TalentsManager::OnDisable() {
  if (auto* promo = CrossPromoClientController::Instance()) promo->ShowIcons(CrossPromoScreen::MainMenu);
}

// Clamping touches the copies alone; the store keeps its raw number until the next upgrade writes
// it. A stored level of 9 is thus shown and counted as 4. Tiles whose unlocked flag is not 1 keep
// the look the scene gave them, though their level is still loaded.
void TalentsManager::CheckIntialInfo() {
  // A stored step past the ladder reads as "Full", one below 0 as the first step.
  upgradePriceIndex = std::clamp(keys::PriceIndex.get(), 0, int(upgradePrices.size()));
  world().log().info("Upgrade Price : " + std::to_string(upgradePriceIndex.get()));
  showLadder();
  for (int t = 0; t < kTalents; ++t) {
    const int level = std::clamp(keys::ItemLevelNumber(t).get(), 0, kMaxLevel);
    counterOf(t) = level;
    const int flag = keys::ItemUnlocked(t).get();
    if (flag == 1 && t < int(itemsList.size())) {
      auto& item = itemsList[std::size_t(t)];
      showImage(item.itemsLockedImages, false);
      setText(item.itemsUnlockedText, item.itemsUnlockedNames);
      setText(item.itemsLvlText, "Lvl " + std::to_string(level));
      world().log().info("Unlocked Items : " + std::to_string(flag));
    }
  }
  setText(upgradeValue, "Upgraded  " + std::to_string(upgradePriceIndex.get()) + "  times");
  combatValue = keys::CombatValue.get();
  setText(mainCombatValue, std::to_string(combatValue.get()));
  world().log().info("Combat Value  : " + std::to_string(combatValue.get()));
}

// A press anywhere closes the popup, not just one on its own button.
void TalentsManager::Update() {
  if (world().input().pointerDown() && unlockedPopup) unlockedPopup->SetActive(false);
}

// The click sound plays for each press, also when the ladder is full, a roulette is running or the
// cash is short.
void TalentsManager::UpgradeBtnClick() {
  currentCash = keys::Cash.get();
  // The ladder test must come before nextPrice() is called below. The running() test keeps a
  // second call from starting another roulette, and so another payment, while one is under way.
  if (!ladderFull() && !roulette_.running()) {
    if (currentCash < nextPrice()) {
      if (SorryPanel) SorryPanel->SetActive(true);
    } else {
      if (upgradeBtn) upgradeBtn->interactable = false;
      roulette_ = StartCoroutine(UnlockOrUpgradeItems());
    }
  }
  if (auto* menu = Partner<MainMenuScreens>::get()) menu->OnButtonClickSound();
}

// Nothing is paid until the ticks are over: 19 waits of 0.1 s, about 1.9 s after the press.
engine::Routine TalentsManager::UnlockOrUpgradeItems() {
  for (int tick = 0; tick < kRouletteTicks; ++tick) {
    // Each tick draws afresh and overwrites the last number, so the 19th draw is the one that
    // counts.
    randomNumber = engine::Random::Range(0, kTalents);
    if (randomNumber < int(itemsList.size())) showImage(itemsList[std::size_t(randomNumber)].highlightImages, true);
    co_await engine::WaitForSeconds{kTickSeconds};
    for (auto& item : itemsList) showImage(item.highlightImages, false);
    if (audioSource && audioClip) audioSource->PlayOneShot(audioClip);
  }
  // Cash may have changed during the roulette, so the check made at the press is repeated on a
  // fresh reading before anything is debited.
  currentCash = keys::Cash.get();
  if (ladderFull() || currentCash < nextPrice()) {
    if (auto* popup = Partner<MessagePopup>::get()) popup->SetMessageText("Failed", "You have Not Enough Coins for Upgarde");
    showLadder();  // the player may try again once the cash is there
    co_return;
  }
  // The debit has to precede the step below, because nextPrice() reads upgradePriceIndex: with
  // prices 100, 200 and step 0 it takes 100, while after the increment it would take 200.
  CashLedger::Debit(nextPrice());
  CheckUnlockItems(randomNumber);
  upgradePriceIndex = upgradePriceIndex.get() + 1;
  keys::PriceIndex.set(upgradePriceIndex.get());
  showLadder();
  if (!ladderFull()) setText(upgradeValue, "Upgraded  " + std::to_string(upgradePriceIndex.get()) + "  times");
  UnlockedPopupEnable();
}

// Raises one talent by a level and fills the popup's numbers. With a stored combat value of 100
// and itemsCombatLvl starting 10, 15, a talent at level 0 brings the total to 110 and moves to
// level 1; the popup shows 10 as the current combat entry and 15 as the next.
void TalentsManager::CheckUnlockItems(int index) {
  if (index < 0 || index >= kTalents) return;
  int& counter = counterOf(index);
  // A snapshot of the old level: counter is a reference and changes halfway down, while the lines
  // after that still count from the old value.
  const int L = counter;
  // Level 3 is the last that can rise, which keeps L + 1 within the five per-level entries.
  if (L > kMaxLevel - 1) return;
  // Stands in when itemsList has no entry for the talent: its arrays are empty, so the values read
  // as 0, yet the level and flag are still stored.
  static const ItemsList kNone{};
  const ItemsList& item = index < int(itemsList.size()) ? itemsList[std::size_t(index)] : kNone;
  setText(popupItemCuurentValue, "+ " + std::to_string(entry(item.itemsLvlValue, L)) + "%");
  setText(popupCurrentCombatValue, std::to_string(entry(item.itemsCombatLvl, L)));
  // Adds to the stored total, not to the static copy, so a change made to the key elsewhere is
  // kept.
  combatValue = CashLedger::SaturatingAdd(keys::CombatValue.get(), entry(item.itemsCombatLvl, L));
  keys::CombatValue.set(combatValue.get());
  setText(mainCombatValue, std::to_string(combatValue.get()));
  counter = L + 1;
  setText(popupNextCombatValue, std::to_string(entry(item.itemsCombatLvl, L + 1)));
  setText(popupCurrentLvl, std::to_string(L + 1));
  setText(popupItemNextValue, std::to_string(entry(item.itemsLvlValue, L + 1)));
  setText(popupNextLvl, std::to_string(L + 2));
  keys::ItemUnlocked(index).set(1);
  keys::ItemLevelNumber(index).set(L + 1);
  setText(item.itemsLvlText, "Lvl " + std::to_string(L + 1));
  showImage(item.itemsLockedImages, false);
  setText(item.itemsUnlockedText, item.itemsUnlockedNames);
  if (auto* analytics = RXAnalyticsManager::Instance())
    analytics->LogEvent("Talents_" + std::to_string(index) + " _level_" + std::to_string(L + 1) + "_unlocked");
}

// Fills the picture and texts from randomNumber, so it must run before another draw replaces it;
// the numbers were already set by CheckUnlockItems.
void TalentsManager::UnlockedPopupEnable() {
  if (randomNumber < 0 || randomNumber >= int(itemsList.size())) return;
  const auto& item = itemsList[std::size_t(randomNumber)];
  if (popupUnlock) {
    popupUnlock->sprite = item.itemsUnlockedSprite;
    // Gives the picture a fixed square of 345 units, whatever sprite was just assigned.
    if (auto* rt = popupUnlock->GetComponent<engine::ui::RectTransform>()) rt->sizeDelta = {kPopupImageSize, kPopupImageSize};
  }
  setText(popupTitle, item.itemsUnlockedNames);
  setText(popupMsg, item.itemsUnlockedMsg);
  setText(popupItem, item.itemsPopupName);
  if (unlockedPopup) unlockedPopup->SetActive(true);
}

void TalentsManager::Close() {
  if (SorryPanel) SorryPanel->SetActive(false);
}

void TalentsManager::UnlockedPopupDisable() {
  if (unlockedPopup) unlockedPopup->SetActive(false);
}

// The screen's own object goes off last, after the menu flags and the bundles icon are set.
void TalentsManager::BackToMainMenu() {
  GameConfiguration::SetMainMenuScreenFlags();
  if (auto* bundles = Partner<CashBundles>::get()) bundles->ShowIcon();
  gameObject().SetActive(false);
}

// The static copies are listed through get(), so the visitor works on the values shared by the run
// and not on something owned by this object.
void TalentsManager::reflect(engine::FieldVisitor& v) {
  v.field("SorryPanel", SorryPanel);
  v.field("itemsList", itemsList);
  v.field("randomNumber", randomNumber);
  v.field("currentCash", currentCash);
  v.field("upgradePriceIndex", upgradePriceIndex.get());
  v.field("healtheCounter", healtheCounter.get());
  v.field("coinsCounter", coinsCounter.get());
  v.field("bulletsCounter", bulletsCounter.get());
  v.field("reloadCounter", reloadCounter.get());
  v.field("fireCounter", fireCounter.get());
  v.field("powerCounter", powerCounter.get());
  v.field("combatValue", combatValue.get());
  v.field("upgradePrices", upgradePrices);
  v.field("upgradePriceText", upgradePriceText);
  v.required("upgradeBtn", upgradeBtn);
  v.field("mainCombatValue", mainCombatValue);
  v.field("upgradeValue", upgradeValue);
  v.field("unlockedPopup", unlockedPopup);
  v.field("popupTitle", popupTitle);
  v.field("popupMsg", popupMsg);
  v.field("popupItem", popupItem);
  v.field("popupItemCuurentValue", popupItemCuurentValue);
  v.field("popupItemNextValue", popupItemNextValue);
  v.field("popupCurrentCombatValue", popupCurrentCombatValue);
  v.field("popupNextCombatValue", popupNextCombatValue);
  v.field("popupCurrentLvl", popupCurrentLvl);
  v.field("popupNextLvl", popupNextLvl);
  v.field("popupUnlock", popupUnlock);
  v.field("audioSource", audioSource);
  v.field("audioClip", audioClip);
}

// These operations ignore their argument.
void TalentsManager::operations(engine::OperationList& ops) {
  ops.add("UpgradeBtnClick", [this](const engine::OperationArg&) { UpgradeBtnClick(); });
  ops.add("Close", [this](const engine::OperationArg&) { Close(); });
  ops.add("UnlockedPopupDisable", [this](const engine::OperationArg&) { UnlockedPopupDisable(); });
  ops.add("BackToMainMenu", [this](const engine::OperationArg&) { BackToMainMenu(); });
  ops.add("CheckIntialInfo", [this](const engine::OperationArg&) { CheckIntialInfo(); });
}

}  // namespace game
