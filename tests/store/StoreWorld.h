/*
 * Builds, inside one engine world, everything a purchase passes through, so a test can script the
 * store and then watch the whole chain. A test calls installStore(), scripts the returned store,
 * fills buttonsFor and calls build(); addInAppScreen() comes after build(), because it reads the
 * catalogue that build() loads. A purchase result reaches the listeners that addButton() attached,
 * which first note it in `runs` and then pass it to the bundles screen, where the grant ends up in
 * the prefs that cash() reads.
 */
#pragma once
// A test world with the store's persistent pieces: the sandbox in-app store (in memory, ticked
// every frame), the shipped product catalogue, the result hub, the store adapter, the message
// popup, the cash kit's manager, the cash-bundles screen with a purchase button per product id
// asked for, and (when asked) the ads manager over the simulated network and recording analytics.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "hud/MissionServicesRig.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "platform/sdk/SandboxInAppStore.h"
#include "platform/sdk/SandboxStoreTicker.h"
#include "services/SimulatedAdNetworkTicker.h"
#include "store/CashBundlesScreen.h"
#include "store/GenericPopup.h"
#include "store/ProductCatalogue.h"
#include "store/RXIAPButton.h"
#include "store/RXIAPListener.h"
#include "store/StorePurchaser.h"
#include "store/IN_APP_GameCont.h"
#include "store/cashBundlesManager.h"
#include "store/rewardsByVideos.h"
#include "progress/Economy.h"
#include "store/userFunctionsAfterBundles.h"

namespace game::test_store {

// The raw pointers refer to objects created in `w` and stay null until build() or addInAppScreen()
// sets them, so a test must not use them earlier or after destroying the object behind them.
class StoreWorld : public ::testing::Test {
 protected:
  // Call from the test (or SetUp) after scripting the sandbox; wakes everything and lets the store
  // initialise.
  void build(bool withAds = false) {
    std::string error;
    // Loaded first because the product ids below come from this catalogue. ASSERT_TRUE leaves only
    // build(), not the calling test, so after a failure here the pointers set below are still
    // null.
    ASSERT_TRUE(ProductCatalogue::load(ProductCatalogue::defaultPath(), ProductCatalogue::current.get(), error)) << error;
    {
      // The scope closes only after the last field is assigned, so the components are fully wired
      // before the first step runs.
      engine::World::BuildScope scope(w);
      if (withAds) {
        ads = test_rig::addAdsManager(w);
        SimulatedAdNetworkTicker::install(w, ads.network);
        analytics = test_rig::addAnalytics(w);
      }
      auto& hubGo = w.CreateGameObject("RXIAPListener");
      auto& hub = hubGo.AddComponent<RXIAPListener>();
      purchaser = &w.CreateGameObject("StorePurchaser").AddComponent<StorePurchaser>();
      // The ids come from the catalogue, not from the installed store, so the two can differ: a
      // test that installs only coins_pack2 and coins_pack3 still has coins_pack1 listed here.
      purchaser->IAP_SKUS = ProductCatalogue::current->productIds();
      purchaser->listener = &hub;

      auto& popupGo = w.CreateGameObject("GenericPopup");
      auto& panel = w.CreateGameObject("Panel", &popupGo.transform());
      message = &w.CreateGameObject("Message", &panel.transform()).AddComponent<engine::ui::Text>();
      panel.SetActive(false);
      popup = &popupGo.AddComponent<GenericPopup>();
      popup->messageText = message;
      popup->genericPopup = &panel;
      // Iterates over the addresses of the three popup fields, so each one receives its own hidden
      // object.
      for (auto* offer : {&popup->unlockAllGamePopup, &popup->unlockAllWeaponsPopup, &popup->unlockAllLevelsPopup}) {
        *offer = &w.CreateGameObject("Offer", &popupGo.transform());
        (*offer)->SetActive(false);
      }

      manager = &w.CreateGameObject("cashBundlesManager").AddComponent<cashBundlesManager>();
      manager->cashRewards_Videos = Economy::current().cashKitVideoCash;

      auto& screenGo = w.CreateGameObject("CashBundles");
      screen = &screenGo.AddComponent<CashBundlesScreen>();
      screen->_UIRoot = &w.CreateGameObject("Root", &screenGo.transform());
      screen->_UIRoot->SetActive(false);
      auto button = [&](const char* name) { return &w.CreateGameObject(name, &screenGo.transform()).AddComponent<engine::ui::Button>(); };
      screen->_UnlockAllWeaponsBtn = button("AllWeapons");
      screen->_UnlockStarterBtn = button("Starter");
      screen->_RemoveAdsBtn = button("RemoveAds");
      screen->_ClaimFreeBtn = button("ClaimFree");
      screen->_3VideosBtn = button("ThreeVideos");
      screen->_UnlockAllBtn = button("UnlockAll");
      // Must follow the assignment of `screen`, since addButton() captures the screen's current
      // value in its listeners.
      for (const auto& id : buttonsFor) addButton(id);
    }
    // Purchases the store already holds are delivered during start-up, so tests can check their
    // grants as soon as build() returns.
    for (int i = 0; i < 3; ++i) w.Step();
    if (withAds) test_rig::enableAnalytics();
  }
  // A purchase button of `id` whose success and failure are recorded and run the screen's grant.
  RXIAPButton& addButton(const std::string& id) {
    // Can also be called after build() for a second button of the same product; the caller then
    // steps the world so that it starts.
    auto& b = w.CreateGameObject("Buy_" + id).AddComponent<RXIAPButton>();
    b.productId = id;
    engine::Ref<CashBundlesScreen> s(screen);
    // The id is captured by value because the argument may not outlive this call. The run is
    // recorded before the screen is checked, so it is noted even when the screen is gone.
    b.onPurchaseSuccess.AddListener([this, s, id] {
      runs.push_back("success " + id);
      if (s) s->InAppBtnClick(id);
    });
    b.onPurchaseFail.AddListener([this, s, id] {
      runs.push_back("fail " + id);
      if (s) s->InAppFailedCallback();
    });
    // Buttons of one product are kept in creation order, so buttons[id][0] is the oldest.
    // Destroying a button does not remove its entry.
    buttons[id].push_back(&b);
    return b;
  }
  // Call before build(). Without entries the default sandbox catalogue is used, so an empty list
  // cannot stand for a store with no products.
  std::shared_ptr<sdk::SandboxInAppStore> installStore(std::vector<sdk::SandboxInAppStore::CatalogueEntry> entries = {}) {
    if (entries.empty()) {
      std::string error;
      // EXPECT_TRUE rather than ASSERT_TRUE, because the latter returns without a value and would
      // not compile in a function that returns the store.
      EXPECT_TRUE(sdk::SandboxInAppStore::loadCatalogue(sdk::SandboxInAppStore::defaultCataloguePath(), entries, error));
    }
    store = std::make_shared<sdk::SandboxInAppStore>(w.log(), std::move(entries));
    sdk::SandboxStoreTicker::install(w, store);
    return store;
  }
  // A missing key reads as 0, so a fresh world starts without cash.
  int cash() { return w.prefs().GetInt("Cash", 0); }

  // The in-game store screen with `boxes` cash boxes (labels at child 1 and 2), its three unlock
  // buttons (the catalogue's), the video rewards on the same object and the unlocks component.
  void addInAppScreen(int boxes) {
    {
      engine::World::BuildScope scope(w);
      auto& go = w.CreateGameObject("InAppStore");
      inApp = &go.AddComponent<IN_APP_GameCont>();
      videos = &go.AddComponent<rewardsByVideos>();
      go.AddComponent<userFunctionsAfterBundles>();
      inApp->panelMain = &w.CreateGameObject("Main", &go.transform());
      inApp->panelConfirmation = &w.CreateGameObject("Confirm", &go.transform());
      inApp->panelConfirmation->SetActive(false);
      inApp->confirmCash = &w.CreateGameObject("ConfirmText", &go.transform()).AddComponent<engine::ui::Text>();
      inApp->blackOut = &w.CreateGameObject("BlackOut", &go.transform());
      inApp->blackOut->SetActive(false);
      const auto& catalogue = ProductCatalogue::current.get();
      for (int j = 0; j < boxes; ++j) {
        // The children are created in the order Buy, GameCash, ActualCash, which puts the two
        // labels at indexes 1 and 2.
        auto& box = w.CreateGameObject("Box" + std::to_string(j), &go.transform());
        for (const char* child : {"Buy", "GameCash", "ActualCash"})
          w.CreateGameObject(child, &box.transform()).AddComponent<engine::ui::Text>();
        inApp->pCashesBoxes.push_back(&box);
        // at() throws std::out_of_range when `boxes` exceeds the catalogue's cash boxes. Entry j
        // of listCashes describes box j, so both lists must grow together.
        const auto& c = catalogue.cashBoxes.at(std::size_t(j));
        inApp->listCashes.push_back({c.cash(), c.cashText(), c.actualCashText});
      }
      for (std::size_t i = 0; i < catalogue.unlockButtons.size(); ++i) {
        auto& b = w.CreateGameObject("Unlock" + std::to_string(i), &go.transform()).AddComponent<RXIAPButton>();
        b.productId = catalogue.unlockButtons[i];
        engine::Ref<IN_APP_GameCont> screenRef(inApp);
        // The index is captured by value and is the product's position in unlockButtons, so button
        // 0 asks for unlock reward 0. These buttons write nothing to `runs` and are not found in
        // `buttons`.
        b.onPurchaseSuccess.AddListener([screenRef, i] {
          if (screenRef) screenRef->giveReward_UNLOCKS(int(i));
        });
        inApp->IAP_nonConsumableButtons.push_back(&b);
      }
      claimLabel = &w.CreateGameObject("Claim", &go.transform()).AddComponent<engine::ui::Text>();
      videoLabel = &w.CreateGameObject("Videos", &go.transform()).AddComponent<engine::ui::Text>();
      // The claim label and its button share one object, which is also the only entry in
      // videos->buttons.
      claimButton = &claimLabel->gameObject().AddComponent<engine::ui::Button>();
      videos->buttons = {&claimLabel->gameObject()};
      videos->texts_ = {claimLabel, videoLabel};
    }
    w.Step();
  }
  IN_APP_GameCont* inApp = nullptr;
  rewardsByVideos* videos = nullptr;
  engine::ui::Text* claimLabel = nullptr;
  engine::ui::Text* videoLabel = nullptr;
  engine::ui::Button* claimButton = nullptr;

  // Declared before the store, so it is destroyed after the fixture's handle to the store, which
  // was constructed with this world's log.
  engine::World w;
  std::shared_ptr<sdk::SandboxInAppStore> store;
  test_rig::Ads ads;
  // Stays null unless build(true) was called.
  std::shared_ptr<sdk::RecordingAnalytics> analytics;
  StorePurchaser* purchaser = nullptr;
  GenericPopup* popup = nullptr;
  engine::ui::Text* message = nullptr;
  cashBundlesManager* manager = nullptr;
  CashBundlesScreen* screen = nullptr;
  std::vector<std::string> buttonsFor;  // set before build(): the purchase buttons to make
  std::map<std::string, std::vector<RXIAPButton*>> buttons;
  std::vector<std::string> runs;  // "success ID" / "fail ID", in order
};

}  // namespace game::test_store
