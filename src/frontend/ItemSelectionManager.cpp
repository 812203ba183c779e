/*
 * Shows one weapon at a time from itemsList, with counter as the shared index of the one in view.
 * Browsing changes counter and calls InitItem, which redraws models, texts, buttons and locks from
 * the stored ownership keys, while FixedUpdate moves the stat bars towards the same index's
 * values. Buying writes the ownership key and redraws; selecting stores the weapon and leaves for
 * the loading screen. Lists parallel to itemsList may be shorter, as each lookup checks its
 * bounds.
 */
#include "frontend/ItemSelectionManager.h"

#include <cmath>
#include <variant>

#include "frontend/CashLedger.h"
#include "frontend/MainMenuScreens.h"
#include "platform/engine/Input.h"
#include "platform/engine/World.h"
#include "progress/Economy.h"
#include "progress/GameConfiguration.h"
#include "roles/MessagePopupRole.h"
#include "roles/Partner.h"
#include "progress/SingleInstance.h"
#include "progress/StoredKeys.h"
#include "roles/TopBarRole.h"
#include "services/CrossPromoClientController.h"
#include "services/RXAdsManager.h"
#include "services/RXAnalyticsManager.h"

namespace game {

engine::WorldStatic<engine::Ref<ItemSelectionManager>> ItemSelectionManager::instance;
engine::WorldStatic<int> ItemSelectionManager::weaponSelectionCounter;

void ItemStats::reflect(engine::FieldVisitor& v) {
  v.field("statName", statName);
  v.field("statValue", statValue);
  v.field("statHeadingTxt", statHeadingTxt);
  v.field("statFillerImage", statFillerImage);
}

void ItemAttributes::reflect(engine::FieldVisitor& v) {
  v.field("itemName", itemName);
  v.field("itemIndex", itemIndex);
  v.field("gunNumber", gunNumber);
  v.field("itemObject", itemObject);
  v.field("itemsstats", itemsstats);
  v.field("itemPrice", itemPrice);
}

namespace {
void show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}
void show(const engine::Ref<engine::ui::Button>& b, bool on) {
  if (b) b->gameObject().SetActive(on);
}
// Returns null for an index outside the list, so callers can use a weapon index on lists of
// another length. The pointer refers into the vector and must not be kept across a change to it.
template <class T>
const engine::Ref<T>* at(const std::vector<engine::Ref<T>>& v, int i) {
  return i >= 0 && i < int(v.size()) ? &v[std::size_t(i)] : nullptr;
}
// The item's name is the storage key, so renaming an item loses its stored ownership, and two
// items with the same name would share it.
keys::IntKey ownership(const ItemAttributes& item) { return keys::Named(item.itemName); }
}  // namespace

// Reads the key on each call instead of caching, so a purchase or unlock counts at the next
// redraw. An index outside the list is not owned.
bool ItemSelectionManager::isOwned(int i) const {
  if (i < 0 || i >= int(itemsList.size())) return false;
  int v = ownership(itemsList[std::size_t(i)]).get();
  return v == 1 || v == 5;
}

// A component that fails to claim the instance adds no listeners, so its buttons do nothing
// through this class.
void ItemSelectionManager::Awake() {
  if (!claimInstance(instance, *this)) return;
  if (selectBtn) selectBtn->onClick.AddListener([this] { OnSelectBtnClick(); });
  if (purchaseBtn) purchaseBtn->onClick.AddListener([this] { OnPurchaseBtnClick(); });
  if (backBtn) backBtn->onClick.AddListener([this] { OnBackBtnCLick(); });
}

void ItemSelectionManager::OnDestroy() { releaseInstance(instance, *this); }

void ItemSelectionManager::hideAllLocks() {
  for (auto& l : lockImages) show(l, false);
}

void ItemSelectionManager::OnEnable() {
  // Both ways out, OnSelectBtnClick and OnBackBtnCLick, undo this with SetNoScreenFlags.
  GameConfiguration::SetItemSelectionScreenFlags();
  if (GameConfiguration::unlockAllWeapons.get()) hideAllLocks();
  show(hideShowPanel, true);
  if (hideShowTxt) hideShowTxt->text = "Hide  Panel";
  show(itemViewCamera, true);
  int& visits = weaponSelectionCounter.get();
  // The cap before the addition keeps the count from overflowing, since it goes on growing while
  // no popup exists to reset it.
  visits = std::min(visits, 1 << 30) + 1;
  // The count returns to 0 only when a popup was there to ask. With one present, visits 1, 2 and 3
  // pass and the fourth makes the offer; without one, the offer waits for the first later visit
  // that finds it.
  if (visits >= kOfferEveryVisits) {
    if (auto* popup = Partner<MessagePopup>::get()) {
      visits = 0;
      popup->OfferPopupActive("Unlock_All_Weapons");
    }
  }
}

// Puts the screen in its opening state, and also makes weapon 1 both owned and the one to arm,
// whatever was selected before. InitItem first draws the weapon in counter; NewGunSelectON then
// moves counter to selectedGun and draws again, so with the defaults counter goes from 1 to 0.
void ItemSelectionManager::Start() {
  for (auto& h : selectedIndicator) show(h, false);
  for (auto& n : newGunSpecs) show(n, false);
  keys::Selected_Gun.set(1);
  keys::WeaponOwned(1).set(1);  // the starting weapon is always owned
  world().log().info("this is default set Item Index : " + std::to_string(keys::SelectedItem.get()));
  InitItem();
  // Guns is set only here; later browsing switches each item's itemObject instead.
  for (auto& g : Guns) show(g, false);
  if (auto* g = at(Guns, selectedGun)) show(*g, true);
  if (auto* h = at(selectedIndicator, selectedGun)) show(*h, true);
  if (itemNameTxt) itemNameTxt->text = keys::WeaponOwned(1).name;
  // NewGunSelectON makes the same choice for weapon 0, but it returns early when itemsList is
  // empty, and these lines set the buttons in that case too.
  if (selectedGun == 0) {
    show(selectBtn, true);
    show(purchaseBtn, false);
    show(coinsBtn, false);
  }
  NewGunSelectON(selectedGun);
}

// Escape acts as the back button, but only while this object and its parents are active.
void ItemSelectionManager::Update() {
  if (engine::Input::GetKeyDown("Escape") && gameObject().activeInHierarchy()) OnBackBtnCLick();
}

// Redraws the whole screen from counter and the stored keys, so it must run after a change to
// either. It goes through all items because the models that are not in view have to be hidden.
void ItemSelectionManager::InitItem() {
  for (int i = 0; i < int(itemsList.size()); ++i) {
    const auto& item = itemsList[std::size_t(i)];
    const bool own = isOwned(i);
    const auto* lock = at(lockImages, i);
    // Locks of owned weapons are hidden even when the weapon is not in view. A lock is shown again
    // only for the weapon in view, further down.
    if (own && lock) show(*lock, false);
    if (i == counter) {
      world().log().info("this is Initial Method");
      show(item.itemObject, true);
      if (itemNameTxt) itemNameTxt->text = item.itemName;
      if (itemDescriptionTxt && i < int(ItemDescriptions.size())) itemDescriptionTxt->text = ItemDescriptions[std::size_t(i)];
      if (itemPriceTxt) itemPriceTxt->text = std::to_string(item.itemPrice);
      // Exactly one of select and purchase is shown, and the coins button goes with purchase.
      show(selectBtn, own);
      show(purchaseBtn, !own);
      show(coinsBtn, !own);
      if (lock) show(*lock, !own);
    } else {
      show(item.itemObject, false);
    }
  }
}

void ItemSelectionManager::playBtnSound() {
  if (auto* menu = Partner<MainMenuScreens>::get()) menu->OnButtonClickSound();
}

// Jumps straight to a weapon by its list index. A number outside the list is ignored before
// anything changes, which also covers the -1 that operations passes for a non-integer argument.
void ItemSelectionManager::NewGunSelectON(int num) {
  if (num < 0 || num >= int(itemsList.size())) return;
  counter = num;
  playBtnSound();
  for (auto& h : selectedIndicator) show(h, false);
  for (auto& n : newGunSpecs) show(n, false);
  if (auto* h = at(selectedIndicator, num)) show(*h, true);
  InitItem();
  // Runs after InitItem on purpose: the first weapon is free, so its buttons are forced to select
  // whatever its ownership key holds.
  if (num == 0) {
    show(selectBtn, true);
    show(purchaseBtn, false);
    show(coinsBtn, false);
  }
}

void ItemSelectionManager::SetGunNumbersAccordingToKit(int num) {
  // The mission arms this number: only a weapon the player owns.
  if (keys::WeaponOwned(num).get() == 1 || keys::WeaponOwned(num).get() == 5) keys::Selected_Gun.set(num);
}

void ItemSelectionManager::OnNextItemClick() {
  if (itemsList.empty()) return;
  // Wraps round at the end: with 3 weapons, index 2 goes to 0. The empty check above matters,
  // because wrapping would otherwise leave counter at 0 with no item behind it.
  counter = counter + 1 >= int(itemsList.size()) ? 0 : counter + 1;
  playBtnSound();
  InitItem();
}

void ItemSelectionManager::OnPrevItemClick() {
  if (itemsList.empty()) return;
  // Wraps the other way: with 3 weapons, index 0 goes to 2. On an empty list this would give -1,
  // hence the check above.
  counter = counter - 1 < 0 ? int(itemsList.size()) - 1 : counter - 1;
  playBtnSound();
  InitItem();
}

// Order matters here: ownership is checked first, then the cash, which is Debit's precondition.
// The key is written before InitItem, so the redraw swaps the purchase button for select.
// Selected_Gun is not touched; the weapon is armed only through OnSelectBtnClick.
void ItemSelectionManager::OnPurchaseBtnClick() {
  playBtnSound();
  if (counter < 0 || counter >= int(itemsList.size())) return;
  if (isOwned(counter)) return;  // owned already: nothing to buy, no cash taken
  const auto& item = itemsList[std::size_t(counter)];
  const int cash = keys::Cash.get();
  // Cash equal to the price is enough to buy.
  if (item.itemPrice > cash) {
    // Cannot take away a weapon: a stored 1 or 5 has already returned above.
    ownership(item).set(0);
    if (auto* bar = Partner<TopBar>::get()) bar->CashPlusBtnClick();
    return;
  }
  // Logs a 1-based position, so the item at index 2 is reported as 3.
  if (auto* analytics = RXAnalyticsManager::Instance()) analytics->LogEvent(RXAnalyticsEvent::WeaponPurchased, counter + 1);
  world().log().info("Item purchased");
  CashLedger::Debit(item.itemPrice);
  ownership(item).set(1);
  keys::SelectedItem.set(item.itemIndex);
  InitItem();
  PlayGunUnclockSound();
}

void ItemSelectionManager::OnSelectBtnClick() {
  if (counter >= 0 && counter < int(itemsList.size())) {
    const auto& item = itemsList[std::size_t(counter)];
    // itemIndex and gunNumber are separate numbers with separate keys. A stored 5 leaves
    // SelectedItem as it was, while Selected_Gun is stored for both 1 and 5.
    if (ownership(item).get() == 1) keys::SelectedItem.set(item.itemIndex);
    // The mission arms the weapon the player saw when it is theirs.
    if (isOwned(counter)) keys::Selected_Gun.set(item.gunNumber);
  }
  show(itemViewCamera, false);
  if (auto* menu = Partner<MainMenuScreens>::get()) menu->ShowLoadingScreen();
  if (auto* ads = RXAdsManager::Instance()) ads->ShowInterstitial(PlaceholderName::ItemSelectNext);
  if (auto* promo = CrossPromoClientController::Instance()) {
    // The icons of this screen are hidden before those of the loading screen are requested.
    promo->HideIcons();
    promo->ShowIcons(CrossPromoScreen::Loading);
  }
  if (auto* bar = Partner<TopBar>::get()) bar->HideTopBar();
  gameObject().SetActive(false);
  GameConfiguration::SetNoScreenFlags();
}

// Closes the screen through the menu's panel and does not deactivate this object directly, so
// without a menu only the icons and flags change.
void ItemSelectionManager::OnBackBtnCLick() {
  if (auto* menu = Partner<MainMenuScreens>::get()) {
    menu->OnButtonClickSound();
    if (auto* panel = menu->MenuPanel(MainMenuScreens::Panel::ItemSelectionPanel)) panel->SetActive(false);
    // The flag is used up here, so the top bar buttons are turned back on only for a visit that
    // began at the main menu.
    if (menu->IsFromMainMenu()) {
      menu->TopBarBtnsStatus(true);
      menu->ClearIsFromMainMenu();
    }
  }
  if (auto* promo = CrossPromoClientController::Instance()) promo->HideIcons();
  GameConfiguration::SetNoScreenFlags();
}

void ItemSelectionManager::OnWatchVideoBtnClick2() {
  auto* ads = RXAdsManager::Instance();
  if (!ads) return;
  // The callback may run after this screen is gone, so it holds a Ref and tests it instead of
  // capturing this.
  engine::Ref<ItemSelectionManager> self(this);
  ads->ShowRewardedVideo(PlaceholderName::ItemSelectionRewarded, [self](const std::string& state, const std::string&) {
    if (state != RXAdsManager::kRewardCompleteState || !self) return;
    ItemSelectionManager& s = *self.get();
    s.world().log().info("test0 : Rewarded Video Successful");
    // Added to the cash as it is when the reward arrives, so nothing credited meanwhile is lost.
    CashLedger::Credit(Economy::current().weaponScreenVideoCash);
    // Cancelling first leaves a single pending call when two rewards arrive close together, and
    // the 2.5 seconds then count from the later one.
    s.CancelInvoke("AwardPanelFalse2");
    s.Invoke("AwardPanelFalse2", kRewardPanelSeconds, [&s] { s.AwardPanelFalse2(); });
  });
}

void ItemSelectionManager::AwardPanelFalse2() { show(itemViewCamera, true); }

// The label names what the next press will do, so it reads "Hide" while the panel is shown.
// OnEnable sets panel and label together, which keeps the two in step at each opening.
void ItemSelectionManager::HideAndShowBtnClick() {
  if (!hideShowPanel) return;
  const bool nowShown = !hideShowPanel->activeSelf();
  hideShowPanel->SetActive(nowShown);
  if (hideShowTxt) hideShowTxt->text = nowShown ? "Hide  Panel" : "Show  Panel";
}

// Only turns off the camera that views the weapon model; CloseSorryPanel turns it on again.
void ItemSelectionManager::ShowSorryPanel() { show(itemViewCamera, false); }

void ItemSelectionManager::CloseSorryPanel() {
  playBtnSound();
  show(itemViewCamera, true);
}

// InitItem comes last so that it reads the ownership keys after the unlock callback has run.
void ItemSelectionManager::UnlockAllGunsSuccess() {
  GameConfiguration::UnlockAllGunsCallBack();
  hideAllLocks();
  InitItem();
}

void ItemSelectionManager::PlayGunUnclockSound() {
  if (keys::SoundKey.get() == 1 && UnlockedSOund) UnlockedSOund->Play();
}

// Each physics step closes 5% of the gap between a bar and its target, so bars move fast at first
// and then slow down. From 0 to a target of 0.5 the fill goes to 0.025, then about 0.049, and the
// text shows 2, then 4. The text is cut off, not rounded: a fill of 0.798 shows 79.
void ItemSelectionManager::FixedUpdate() {
  if (counter < 0) return;
  const std::size_t i = std::size_t(counter);
  auto glide = [i](const engine::Ref<engine::ui::Image>& bar, const std::vector<float>& values,
                   const engine::Ref<engine::ui::Text>& number) {
    // A stat list with no entry for this weapon leaves its bar and number as they were.
    if (!bar || i >= values.size()) return;
    bar->SetFillAmount(bar->fillAmount() + (values[i] - bar->fillAmount()) * kBarGlide);
    if (number) number->text = std::to_string(int(std::trunc(bar->fillAmount() * 100.0f)));
  };
  glide(damageFiller, damageValue, damage);
  glide(accurracyFiller, accuracyValue, accurracy);
  glide(rangeFiller, rangeValue, range);
  glide(fireRateFiller, fireRateValue, fireRate);
  glide(mobilityFiller, mobilityValue, mobility);
}

void ItemSelectionManager::reflect(engine::FieldVisitor& v) {
  // Passes the shared static count, not a field of this object.
  v.field("weaponSelectionCounter", weaponSelectionCounter.get());
  v.field("itemsList", itemsList);
  v.field("ItemDescriptions", ItemDescriptions);
  v.field("Guns", Guns);
  v.field("selectedIndicator", selectedIndicator);
  v.field("newGunSpecs", newGunSpecs);
  v.field("lockImages", lockImages);
  v.field("counter", counter);
  v.field("selectedGun", selectedGun);
  v.field("itemViewCamera", itemViewCamera);
  v.field("hideShowPanel", hideShowPanel);
  v.field("hideShowTxt", hideShowTxt);
  v.required("selectBtn", selectBtn);
  v.required("purchaseBtn", purchaseBtn);
  v.field("backBtn", backBtn);
  v.field("coinsBtn", coinsBtn);
  v.field("itemNameTxt", itemNameTxt);
  v.field("itemDescriptionTxt", itemDescriptionTxt);
  v.field("itemPriceTxt", itemPriceTxt);
  v.field("UnlockedSOund", UnlockedSOund);
  v.field("damageFiller", damageFiller);
  v.field("accurracyFiller", accurracyFiller);
  v.field("rangeFiller", rangeFiller);
  v.field("fireRateFiller", fireRateFiller);
  v.field("mobilityFiller", mobilityFiller);
  v.field("damageValue", damageValue);
  v.field("accuracyValue", accuracyValue);
  v.field("rangeValue", rangeValue);
  v.field("fireRateValue", fireRateValue);
  v.field("mobilityValue", mobilityValue);
  v.field("damage", damage);
  v.field("accurracy", accurracy);
  v.field("range", range);
  v.field("fireRate", fireRate);
  v.field("mobility", mobility);
}

void ItemSelectionManager::operations(engine::OperationList& ops) {
  // Turns an argument that is not an integer into -1, so std::get is never called on the wrong
  // alternative.
  auto num = [](const engine::OperationArg& a) { return std::holds_alternative<int>(a) ? std::get<int>(a) : -1; };
  ops.add("NewGunSelectON", [this, num](const engine::OperationArg& a) { NewGunSelectON(num(a)); });
  ops.add("SetGunNumbersAccordingToKit", [this, num](const engine::OperationArg& a) { SetGunNumbersAccordingToKit(num(a)); });
  ops.add("OnNextItemClick", [this](const engine::OperationArg&) { OnNextItemClick(); });
  ops.add("OnPrevItemClick", [this](const engine::OperationArg&) { OnPrevItemClick(); });
  ops.add("OnPurchaseBtnClick", [this](const engine::OperationArg&) { OnPurchaseBtnClick(); });
  ops.add("OnSelectBtnClick", [this](const engine::OperationArg&) { OnSelectBtnClick(); });
  ops.add("OnBackBtnCLick", [this](const engine::OperationArg&) { OnBackBtnCLick(); });
  ops.add("OnWatchVideoBtnClick2", [this](const engine::OperationArg&) { OnWatchVideoBtnClick2(); });
  ops.add("AwardPanelFalse2", [this](const engine::OperationArg&) { AwardPanelFalse2(); });
  ops.add("HideAndShowBtnClick", [this](const engine::OperationArg&) { HideAndShowBtnClick(); });
  ops.add("ShowSorryPanel", [this](const engine::OperationArg&) { ShowSorryPanel(); });
  ops.add("CloseSorryPanel", [this](const engine::OperationArg&) { CloseSorryPanel(); });
  ops.add("UnlockAllGunsSuccess", [this](const engine::OperationArg&) { UnlockAllGunsSuccess(); });
  ops.add("InitItem", [this](const engine::OperationArg&) { InitItem(); });
}

}  // namespace game
