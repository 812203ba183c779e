/*
 * Builds the store canvas with its products, video rewards and dialogs, and hands it, switched
 * off, to the cash manager. The product catalogue drives both product loops: a product's position
 * there is the index passed to the screen's calls and its place in the screen's lists, so the two
 * must stay aligned. A click reaches the screen with that index, and the purchase button's success
 * or failure event comes back to the same screen.
 */
#include "scenes/InAppStoreScreen.h"

#include "platform/engine/World.h"
#include "scenes/UiFactory.h"
#include "store/IN_APP_GameCont.h"
#include "store/ProductCatalogue.h"
#include "store/ProductType.h"
#include "store/RXIAPButton.h"
#include "store/cashBundlesManager.h"
#include "store/cashPlusButton.h"
#include "store/rewardsByVideos.h"
#include "store/userFunctionsAfterBundles.h"

namespace scenes {

using UF = UiFactory;

// A second call for the same manager would make another canvas and point the manager at that one
// instead.
engine::GameObject& InAppStoreScreen::build(engine::World& w, game::cashBundlesManager& manager) {
  const auto& catalogue = game::ProductCatalogue::current.get();
  auto& canvas = UF::canvas(w, kCanvasName, kSortingOrder);
  auto& storeGo = UF::panel(w, canvas, "InAppStore", {640, 360, 1280, 720}, false);
  auto& screen = storeGo.AddComponent<game::IN_APP_GameCont>();
  auto& videos = storeGo.AddComponent<game::rewardsByVideos>();
  auto& unlocks = storeGo.AddComponent<game::userFunctionsAfterBundles>();
  // Taken from the catalogue, so it equals the number of unlock buttons the second loop makes.
  unlocks.number = int(catalogue.unlockButtons.size());

  auto& main = UF::panel(w, storeGo, "PanelMain", {640, 340, 1280, 600});
  screen.panelMain = &main;
  for (std::size_t j = 0; j < catalogue.cashBoxes.size(); ++j) {
    const auto& box = catalogue.cashBoxes[j];
    // Centres are 260 apart for boxes 240 wide, which leaves a gap of 20: box 2 sits at 200 + 260
    // * 2 = 720.
    const float x = 200.0f + 260.0f * float(j);
    // Children in the screen's order: 0 the buy button, 1 and 2 the two labels.
    auto& boxGo = UF::panel(w, main, "CashBox_" + std::to_string(j), {x, 480, 240, 160});
    auto& buy = UF::button(w, boxGo, "Buy", {120, 30, 200, 50}, "BUY");
    UF::text(w, boxGo, "GameCash", {120, 130, 200, 30});
    auto& actual = UF::text(w, boxGo, "ActualCash", {120, 90, 200, 30});
    auto& iap = buy.gameObject().AddComponent<game::RXIAPButton>();
    iap.productId = box.productId;
    iap._priceTxt = &actual;  // the store's own price once it arrives
    // One click has two listeners: the screen is given the box index, and the purchase button gets
    // its own purchase call.
    buy.onClick.AddListener(UF::call(&screen, &game::IN_APP_GameCont::ButtonCashIAP, int(j)));
    buy.onClick.AddListener(UF::call(&iap, &game::RXIAPButton::purchaseProduct));
    iap.onPurchaseSuccess.AddListener(UF::call(&screen, &game::IN_APP_GameCont::giveReward_ofIAP, int(j)));
    iap.onPurchaseFail.AddListener(UF::call(&screen, &game::IN_APP_GameCont::purchaseFailed));
    // Entry j here and entry j of pCashesBoxes describe the same box, the one the handlers above
    // name by index.
    screen.listCashes.push_back({box.cash(), box.cashText(), box.actualCashText});
    screen.pCashesBoxes.push_back(&boxGo);
  }
  using Type = game::cashPlusButton::type_;
  // Both arrays run parallel to the catalogue's first three unlock products, so a change of order
  // there has to be made here too.
  const Type kinds[] = {Type::IAP_UNLOCK_ALL, Type::IAP_UNLOCK_LEVELS, Type::IAP_UNLOCK_ITEMS};
  const char* labels[] = {"UNLOCK ALL", "ALL LEVELS", "ALL WEAPONS"};
  for (std::size_t i = 0; i < catalogue.unlockButtons.size(); ++i) {
    // A fourth or later product gets the plain label, and the same `i < 3` test below keeps
    // `kinds` from being read past its end.
    auto& b = UF::button(w, main, "Unlock_" + std::to_string(i), {200.0f + 260.0f * float(i), 320, 220, 60},
                         i < 3 ? labels[i] : "UNLOCK");
    auto& iap = b.gameObject().AddComponent<game::RXIAPButton>();
    iap.productId = catalogue.unlockButtons[i];
    iap._productType = game::ProductType::NONCONSUMABLE;
    iap._priceTxt = &UF::text(w, b.gameObject(), "Price", {110, -14, 200, 24}, "", 18);
    // Shown only while its unlock is not owned.
    if (i < 3) b.gameObject().AddComponent<game::cashPlusButton>().buttonType = kinds[i];
    // Unlike a cash box, this click has no purchaseProduct listener; the screen alone receives it
    // and holds the purchase buttons, in index order, in IAP_nonConsumableButtons.
    b.onClick.AddListener(UF::call(&screen, &game::IN_APP_GameCont::unlockButtonCall, int(i)));
    iap.onPurchaseSuccess.AddListener(UF::call(&screen, &game::IN_APP_GameCont::giveReward_UNLOCKS, int(i)));
    iap.onPurchaseFail.AddListener(UF::call(&screen, &game::IN_APP_GameCont::purchaseFailed));
    screen.IAP_nonConsumableButtons.push_back(&iap);
  }
  auto& claim = UF::button(w, main, "Claim", {200, 200, 200, 60}, "CLAIM", UF::call(&videos, &game::rewardsByVideos::functionVideo, 0));
  auto& video3 = UF::button(w, main, "Video3", {460, 200, 200, 60}, "", UF::call(&videos, &game::rewardsByVideos::functionVideo, 1));
  UF::button(w, main, "Video6", {720, 200, 200, 60}, "WATCH 6 VIDEOS", UF::call(&videos, &game::rewardsByVideos::functionVideo, 2));
  UF::button(w, main, "WatchVideo", {980, 200, 200, 60}, "VIDEO", UF::call(&screen, &game::IN_APP_GameCont::watchVideo));
  // Entries 0 and 1 match the arguments that Claim and Video3 pass to functionVideo. Video6 passes
  // 2 and is in neither list, so its label is written out above, while Video3 starts blank.
  videos.buttons = {&claim.gameObject(), &video3.gameObject()};
  videos.texts_ = {claim.gameObject().GetComponentInChildren<engine::ui::Text>(),
                   video3.gameObject().GetComponentInChildren<engine::ui::Text>()};

  auto& confirm = UF::panel(w, storeGo, "PanelConfirmation", {640, 360, 600, 300}, true, false);
  screen.panelConfirmation = &confirm;
  screen.confirmCash = &UF::text(w, confirm, "ConfirmText", {300, 190, 560, 80});
  // The handler outlives this call, so it keeps a Ref that it tests before use.
  engine::Ref<engine::GameObject> confirmRef(&confirm);
  UF::button(w, confirm, "OkButton", {300, 60, 200, 60}, "OK", [confirmRef] {
    if (confirmRef) confirmRef->SetActive(false);
  });
  screen.blackOut = &UF::panel(w, storeGo, "BlackOut", {640, 360, 1280, 720}, true, false);

  // The kit's cash bar over the screen.
  auto& bar = UF::panel(w, canvas, "StoreTopBar", {640, 680, 1280, 80});
  auto& cash = UF::text(w, bar, "CashText", {880, 40, 240, 50}, "0", 30);
  // The component that marks the unlock buttons serves the cash display here, through `cashText`
  // and without a buttonType being set.
  cash.gameObject().AddComponent<game::cashPlusButton>().cashText = &cash;
  // The way out is the main panel's own, so it stays pressable while the panel takes the input.
  UF::button(w, main, "CloseButton", {1220, 570, 80, 60}, "X", [] { game::cashBundlesManager::hideCashBundleS(); });

  manager.bundlesCanvas = &canvas;
  manager.TOPBAR = &bar;
  manager.InAppScript = &screen;
  canvas.SetActive(false);
  return canvas;
}

}  // namespace scenes
