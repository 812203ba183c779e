/*
 * Builds the store's long-lived objects and wires them to each other. ensure() loads the product
 * catalogue, installs a sandbox store if the world has no store service, then creates the
 * listener, purchaser, manager, overlay and in-game screen. A tap on a product button goes to its
 * RXIAPButton, whose success or failure event comes back to the overlay screen or the message
 * popup. attachOverlay() has to run after ensure(), since it finds the overlay's canvas by name
 * before moving its root to another canvas.
 */
#include "scenes/StoreObjects.h"

#include <memory>

#include "platform/engine/WorldStatic.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/sdk/SandboxInAppStore.h"
#include "platform/sdk/SandboxStoreTicker.h"
#include "scenes/InAppStoreScreen.h"
#include "scenes/UiFactory.h"
#include "store/CashBundlesScreen.h"
#include "store/GenericPopup.h"
#include "store/ProductCatalogue.h"
#include "store/RXIAPButton.h"
#include "store/RXIAPListener.h"
#include "store/StorePurchaser.h"
#include "progress/Economy.h"
#include "store/cashBundlesManager.h"

namespace scenes {

namespace {
// Kept per world, so a new world builds its own set of store objects.
engine::WorldStatic<bool> gMade{false};

// The products the overlay sells, in the order of its grid.
const char* const kOverlayProducts[] = {"coins_pack1",   "coins_pack2",   "coins_pack3",   "grenade_pack1", "grenade_pack2",
                                        "grenade_pack3", "medikit_pack1", "medikit_pack2", "medikit_pack3", "starter_pack",
                                        "remove_ads",    "all_weapons",   "unlock_all"};
}  // namespace

bool StoreObjects::ensure(engine::World& w, std::string& error) {
  if (gMade.get()) return true;
  auto& catalogue = game::ProductCatalogue::current.get();
  // The catalogue is shared, so it is read from disk only while it is empty. A failed load returns
  // before gMade is set, so the next ensure() does not stop at the early return.
  if (catalogue.products.empty() && !game::ProductCatalogue::load(game::ProductCatalogue::defaultPath(), catalogue, error))
    return false;
  // A store service that is already registered is kept; the sandbox is filled with the catalogue's
  // own ids and prices.
  if (!w.service<sdk::InAppStore>()) {
    std::vector<sdk::SandboxInAppStore::CatalogueEntry> entries;
    for (const auto& p : catalogue.products) entries.push_back({p.id, p.price});
    sdk::SandboxStoreTicker::install(w, std::make_shared<sdk::SandboxInAppStore>(w.log(), std::move(entries)));
  }
  // Nothing below returns false, so the flag can be set before the objects exist.
  gMade = true;

  // The scope stays open until ensure() returns, so the references between the objects are filled
  // in while it is in force.
  engine::World::BuildScope scope(w);
  auto& listenerGo = w.CreateGameObject("RXIAPListener");
  auto& listener = listenerGo.AddComponent<game::RXIAPListener>();
  auto& purchaser = w.CreateGameObject("StorePurchaser").AddComponent<game::StorePurchaser>();
  purchaser.IAP_SKUS = catalogue.productIds();
  purchaser.listener = &listener;

  auto& managerGo = w.CreateGameObject("cashBundlesManager");
  auto& coinSound = managerGo.AddComponent<engine::AudioSource>();
  // The sound waits for the manager to play it; otherwise it would be heard as soon as the object
  // wakes.
  coinSound.playOnAwake = false;
  coinSound.clip = {"CoinRefresh", 1.0f};
  auto& manager = managerGo.AddComponent<game::cashBundlesManager>();
  manager.CASH_STR_ASSIGN = catalogue.cashKey;
  manager.cashRewards_Videos = game::Economy::current().cashKitVideoCash;
  manager.coinRefreshSound = &coinSound;

  auto& canvas = UiFactory::canvas(w, "CashBundlesCanvas", 50);
  // Starts hidden. Its 1200 is over 90% of the canvas width of 1280, so it stretches sideways; 600
  // of 720 is not, so the height stays fixed and the centre sits 30 units below the canvas's
  // middle.
  auto& root = UiFactory::panel(w, canvas, "StoreRoot", {640, 330, 1200, 600}, true, false);
  auto& screen = canvas.AddComponent<game::CashBundlesScreen>();
  screen._UIRoot = &root;
  // The kit's canvas, top bar and store screen are the in-game store screen's; the overlay's
  // purchase buttons are the ones the kit's test mode renames.
  manager.iapButtons = &root;
  engine::GameObject& inAppCanvas = InAppStoreScreen::build(w, manager);
  screen._ClaimFreeBtn = &UiFactory::button(w, root, "ClaimFreeBtn", {200, 560, 220, 60}, "FREE " + std::to_string(game::Economy::current().freeClaimCash),
                                            UiFactory::call(&screen, &game::CashBundlesScreen::ClaimFreeBtnClick));
  screen._3VideosBtn = &UiFactory::button(w, root, "ThreeVideosBtn", {440, 560, 220, 60},
                                          game::CashBundlesScreen::threeVideosLabel(0),
                                          UiFactory::call(&screen, &game::CashBundlesScreen::ThreeVideosBtnClick));
  // Picks up the Label text that button() made. The search includes inactive objects because
  // StoreRoot is inactive here.
  screen._3VideosText = screen._3VideosBtn->gameObject().GetComponentInChildren<engine::ui::Text>(true);
  UiFactory::button(w, root, "WatchVideoBtn", {680, 560, 220, 60}, "VIDEO: " + std::to_string(game::Economy::current().bundlesVideoCash),
                    UiFactory::call(&screen, &game::CashBundlesScreen::WatchVideoCoinsBtnClick));
  UiFactory::button(w, root, "CloseBtn", {1180, 600, 60, 60}, "X",
                    UiFactory::call(&screen, &game::CashBundlesScreen::HideCashBundleScreen));

  int slot = 0;
  // Five buttons to a row, each row 110 lower: slot 7 lands at x = 160 + 240 * 2 = 640, y = 440 -
  // 110 = 330. The slot advances only for products the catalogue has, so an absent one leaves no
  // gap.
  for (const char* id : kOverlayProducts) {
    if (!game::ProductCatalogue::find(id)) continue;
    const float x = 160.0f + 240.0f * float(slot % 5), y = 440.0f - 110.0f * float(slot / 5);
    ++slot;
    auto& button = UiFactory::button(w, root, std::string("Product_") + id, {x, y, 220, 90}, id);
    auto& price = UiFactory::text(w, button.gameObject(), "Price", {110, 14, 200, 24}, "", 18);  // under the name
    auto& iap = button.gameObject().AddComponent<game::RXIAPButton>();
    iap.productId = id;
    iap._priceTxt = &price;
    button.onClick.AddListener(UiFactory::call(&iap, &game::RXIAPButton::purchaseProduct));
    iap.onPurchaseSuccess.AddListener(UiFactory::call(&screen, &game::CashBundlesScreen::InAppBtnClick, std::string(id)));
    iap.onPurchaseFail.AddListener(UiFactory::call(&screen, &game::CashBundlesScreen::InAppFailedCallback));
    const std::string s = id;
    // These products also get a field on the screen; one that is absent from the catalogue leaves
    // its field unassigned here.
    if (s == "all_weapons") screen._UnlockAllWeaponsBtn = &button;
    else if (s == "starter_pack") screen._UnlockStarterBtn = &button;
    else if (s == "remove_ads") screen._RemoveAdsBtn = &button;
    else if (s == "unlock_all") screen._UnlockAllBtn = &button;
  }
  // The offer panels of the message popup sell their offer's product.
  // Found by object: while a scene is being built the popup has not woken as the instance yet.
  auto* popupGo = w.FindIncludingInactive("GenericPopup");
  // The popup has to exist by the first successful ensure() of a world: later calls return at the
  // top and do not reach this step.
  if (auto* popup = popupGo ? popupGo->GetComponent<game::GenericPopup>() : nullptr) {
    const std::pair<engine::Ref<engine::GameObject>*, const char*> offers[] = {
        {&popup->unlockAllGamePopup, "Unlock_All_Game"},
        {&popup->unlockAllWeaponsPopup, "Unlock_All_Weapons"},
        {&popup->unlockAllLevelsPopup, "Unlock_All_Levels"}};
    // Each panel's type name is looked up in the catalogue's offers to get the product id. A panel
    // that is not set, or an offer the catalogue lacks, gets no button.
    for (const auto& [panel, type] : offers) {
      auto it = catalogue.offers.find(type);
      if (!*panel || it == catalogue.offers.end()) continue;
      auto& buy = UiFactory::button(w, **panel, "PurchaseBtn", {640, 300, 260, 80}, "BUY");
      auto& iap = buy.gameObject().AddComponent<game::RXIAPButton>();
      iap.productId = it->second;
      iap._priceTxt = &UiFactory::text(w, buy.gameObject(), "Price", {130, 14, 240, 24}, "", 18);  // under "BUY"
      buy.onClick.AddListener(UiFactory::call(&iap, &game::RXIAPButton::purchaseProduct));
      iap.onPurchaseSuccess.AddListener(UiFactory::call(popup, &game::GenericPopup::OfferBuyBtnClick, std::string(type)));
      // Failures go to the overlay screen's handler, as for the grid, while successes go to the
      // popup.
      iap.onPurchaseFail.AddListener(UiFactory::call(&screen, &game::CashBundlesScreen::InAppFailedCallback));
    }
  }
  // Children follow their roots, so StoreRoot needs no entry. The offer buttons belong to the
  // popup and last as long as it does.
  for (auto* go : {&listenerGo, &purchaser.gameObject(), &manager.gameObject(), &canvas, &inAppCanvas}) w.DontDestroyOnLoad(*go);
  return true;
}

void StoreObjects::attachOverlay(engine::World& w, engine::GameObject& canvas) {
  auto* holder = w.FindIncludingInactive("CashBundlesCanvas");
  auto* screen = holder ? holder->GetComponent<game::CashBundlesScreen>() : nullptr;
  if (!screen || !screen->_UIRoot) return;
  // Only the root moves; the screen component stays on its own canvas and still reaches the root
  // through _UIRoot. Passing false keeps the local anchors and offsets, so the layout is read
  // against the new parent.
  screen->_UIRoot->transform().SetParent(&canvas.transform(), false);
}

}  // namespace scenes
