/*
 * Drives the in-game store panel: it labels the cash boxes, covers the screen while a purchase is
 * pending, and shows and pays the result. ButtonCashIAP raises the blackOut overlay, and a
 * giveReward method, popup_dg or purchaseFailed takes it down again. Boxes and unlocks are known
 * by list index throughout, so the order of listCashes, pCashesBoxes and IAP_nonConsumableButtons
 * is part of the contract. Cash is added through cashBundlesManager and unlocks are handed to
 * userFunctionsAfterBundles.
 */
#include "store/IN_APP_GameCont.h"

#include "platform/engine/World.h"
#include "services/PlaceholderName.h"
#include "services/RXAdsManager.h"
#include "services/RXAnalyticsManager.h"
#include "store/RXIAPButton.h"
#include "store/StorePurchaser.h"
#include "store/cashBundlesManager.h"
#include "progress/Economy.h"
#include "store/userFunctionsAfterBundles.h"

namespace game {

namespace {
// Both overloads drop the event silently when there is no analytics manager, so callers need no
// check.
void logEvent(const std::string& name) {
  if (auto* a = RXAnalyticsManager::Instance()) a->LogEvent(name);
}
void logEvent(RXAnalyticsEvent e, int number) {
  if (auto* a = RXAnalyticsManager::Instance()) a->LogEvent(e, number);
}
}  // namespace

// Searches the current world on each call instead of keeping a pointer, so there is none to go
// stale after a scene change. Null without a world or without such an object.
IN_APP_GameCont* IN_APP_GameCont::Instance() {
  auto* w = engine::World::currentOrNull();
  return w ? w->FindObjectOfType<IN_APP_GameCont>(true) : nullptr;
}

void IN_APP_GameCont::Start() {
  // Box j shows row j of listCashes. The loop stops at the shorter list, and an empty slot is
  // skipped without shifting the rows after it.
  for (std::size_t j = 0; j < pCashesBoxes.size() && j < listCashes.size(); ++j) {
    if (!pCashesBoxes[j]) continue;
    const auto& children = pCashesBoxes[j]->transform().children();
    // Finds a label by its child position in the box. An index outside the children, or a child
    // without a Text, gives null and the scene's text stays: index 1 in a box with one child
    // changes nothing.
    auto label = [&](int index) -> engine::ui::Text* {
      return index >= 0 && index < int(children.size()) ? children[std::size_t(index)]->gameObject().GetComponent<engine::ui::Text>()
                                                         : nullptr;
    };
    if (auto* t = label(indexGameCashText)) t->text = listCashes[j].gameCashText;
    if (auto* t = label(indexActualCashText)) t->text = listCashes[j].actualCashText;
  }
}

// The overlay goes first, since the purchase it was covering has ended by the time a confirmation
// is shown.
void IN_APP_GameCont::showConfirmation(const std::string& text) {
  if (blackOut) blackOut->SetActive(false);
  if (panelConfirmation) panelConfirmation->SetActive(true);
  if (confirmCash) confirmCash->text = text;
}

void IN_APP_GameCont::plus_button() { logEvent("cash_button_plus_iap"); }

// Only logs and raises the overlay; the purchase itself is not started here. Event names count
// from 1, so val 0 logs "cashBox_1_IAPs_button".
void IN_APP_GameCont::ButtonCashIAP(int val) {
  if (val < 0 || val >= int(pCashesBoxes.size())) return;
  logEvent("cashBox_" + std::to_string(val + 1) + "_IAPs_button");
  // Without an initialised store the purchase fails before any result event, so nothing would
  // take the overlay down again.
  if (blackOut && StorePurchaser::IsInitialized()) blackOut->SetActive(true);
}

void IN_APP_GameCont::giveReward_ofIAP(int v) {
  // The row is checked against listCashes, which holds the amounts, while ButtonCashIAP checks
  // pCashesBoxes. The overlay must come down on this path too, or the player would be stuck behind
  // it.
  if (v < 0 || v >= int(listCashes.size())) {
    world().log().warning("IN_APP_GameCont: no cash box " + std::to_string(v));
    if (blackOut) blackOut->SetActive(false);
    return;
  }
  showConfirmation(listCashes[std::size_t(v)].gameCashText + " CASH !");
  cashBundlesManager::addCash(listCashes[std::size_t(v)].gameCashToGive);
  // Counted from 1 like the button's event: box 0 is reported as 1.
  logEvent(RXAnalyticsEvent::InAppPurchased, v + 1);
}

void IN_APP_GameCont::giveReward_VIDEOS(int v) {
  if (blackOut) blackOut->SetActive(false);
  if (panelConfirmation) panelConfirmation->SetActive(true);
  if (!confirmCash) return;
  // A negative amount means there is nothing to show for v, and the label keeps its earlier text.
  if (const int cash = cashBundlesManager::videoReward(v); cash >= 0) confirmCash->text = std::to_string(cash) + " CASH !";
}

// 0 is everything, 1 the levels, 2 the vehicles. Another value still opens the panel and is passed
// on, but leaves the text as it was. The same numbers are used as positions in
// IAP_nonConsumableButtons by the restore, so that list must keep this order.
void IN_APP_GameCont::giveReward_UNLOCKS(int i) {
  const char* text = i == 0 ? " ALL THE LOCKED GAME CONTENT !" : i == 1 ? " ALL THE LEVELS UNLOCKED !"
                     : i == 2 ? " ALL THE VEHICLES UNLOCKED !" : nullptr;
  if (blackOut) blackOut->SetActive(false);
  if (panelConfirmation) panelConfirmation->SetActive(true);
  if (confirmCash && text) confirmCash->text = text;
  if (auto* unlocks = userFunctionsAfterBundles::instance.get().get()) unlocks->callback_(i);
}

void IN_APP_GameCont::popup_dg(const std::string& msg) { showConfirmation(msg); }

void IN_APP_GameCont::unlockButtonCall(int i) {
  // Covers both an index outside the list, including the -1 of a missing argument, and a slot left
  // empty in the scene.
  if (i < 0 || i >= int(IAP_nonConsumableButtons.size()) || !IAP_nonConsumableButtons[std::size_t(i)]) {
    world().log().warning("IN_APP_GameCont: no unlock button " + std::to_string(i));
    return;
  }
  IAP_nonConsumableButtons[std::size_t(i)]->purchaseProduct();
}

void IN_APP_GameCont::watchVideo() {
  logEvent(RXAnalyticsEvent::WatchVideoEarnCoins, 0);
  auto* ads = RXAdsManager::Instance();
  if (!ads) return;
  // Captures nothing, so the reward is paid even if this object is gone when the video ends.
  ads->ShowRewardedVideo(PlaceholderName::RewardedLocation1, [](const std::string& state, const std::string&) {
    // Only a video watched to the end pays.
    if (state == RXAdsManager::kRewardCompleteState) cashBundlesManager::addCash(Economy::current().storeVideoCash);
  });
}

// Matches each restored id to the buttons by productId and passes on the button's position: an id
// found on the second button calls callback_(1), the number giveReward_UNLOCKS uses for the
// levels. Ids without a button are ignored, and status and count are not consulted. No
// confirmation is shown.
void IN_APP_GameCont::IAP_restoreButton_success(const IAPRestoreIDs& obj) {
  auto* unlocks = userFunctionsAfterBundles::instance.get().get();
  if (!unlocks) return;
  for (const auto& id : obj.productIds)
    for (std::size_t k = 0; k < IAP_nonConsumableButtons.size(); ++k)
      if (IAP_nonConsumableButtons[k] && IAP_nonConsumableButtons[k]->productId == id) unlocks->callback_(int(k));
}

// This and the restore click below only record the press; they start no purchase or restore.
void IN_APP_GameCont::zClixk_noAds() { logEvent("noAds_IAPs_button"); }
void IN_APP_GameCont::zClixk_restore() { logEvent("restore_IAPs_button"); }

// The counterpart of the overlay raised in ButtonCashIAP; nothing is paid and no panel opens.
void IN_APP_GameCont::purchaseFailed() {
  if (blackOut) blackOut->SetActive(false);
}

// No entry is registered as required, which is why the methods check references and indices before
// use.
void IN_APP_GameCont::reflect(engine::FieldVisitor& v) {
  v.field("listCashes", listCashes);
  v.field("indexGameCashText", indexGameCashText);
  v.field("indexActualCashText", indexActualCashText);
  v.field("pCashesBoxes", pCashesBoxes);
  v.field("panelMain", panelMain);
  v.field("panelConfirmation", panelConfirmation);
  v.field("blackOut", blackOut);
  v.field("confirmCash", confirmCash);
  v.field("IAP_nonConsumableButtons", IAP_nonConsumableButtons);
}

void IN_APP_GameCont::operations(engine::OperationList& ops) {
  // A missing or non-integer argument becomes -1, which the range checks in ButtonCashIAP,
  // giveReward_ofIAP and unlockButtonCall turn away. Falling back to 0 would instead pick the
  // first box or unlock.
  auto intArg = [](const engine::OperationArg& a) { return std::holds_alternative<int>(a) ? std::get<int>(a) : -1; };
  ops.add("plus_button", [this](const engine::OperationArg&) { plus_button(); });
  ops.add("ButtonCashIAP", [this, intArg](const engine::OperationArg& a) { ButtonCashIAP(intArg(a)); });
  ops.add("giveReward_ofIAP", [this, intArg](const engine::OperationArg& a) { giveReward_ofIAP(intArg(a)); });
  ops.add("giveReward_VIDEOS", [this, intArg](const engine::OperationArg& a) { giveReward_VIDEOS(intArg(a)); });
  ops.add("giveReward_UNLOCKS", [this, intArg](const engine::OperationArg& a) { giveReward_UNLOCKS(intArg(a)); });
  ops.add("unlockButtonCall", [this, intArg](const engine::OperationArg& a) { unlockButtonCall(intArg(a)); });
  ops.add("watchVideo", [this](const engine::OperationArg&) { watchVideo(); });
  ops.add("zClixk_noAds", [this](const engine::OperationArg&) { zClixk_noAds(); });
  ops.add("zClixk_restore", [this](const engine::OperationArg&) { zClixk_restore(); });
}

}  // namespace game
