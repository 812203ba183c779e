#include "driver/StoreTestScene.h"

#include "platform/engine/World.h"
#include "roles/Partner.h"
#include "progress/StoredKeys.h"
#include "roles/TopBarRole.h"
#include "scenes/StoreObjects.h"
#include "scenes/UiFactory.h"
#include "scenes/ServicesBootstrap.h"
#include "store/CashBundlesScreen.h"
#include "store/IN_APP_GameCont.h"
#include "store/ProductCatalogue.h"
#include "store/RXIAPButton.h"
#include "store/cashPlusButton.h"
#include "store/rewardsByVideos.h"
#include "store/userFunctionsAfterBundles.h"

namespace driver {

namespace {

// The stand-in top bar: what the store overlay asks of the real one.
class StoreTestTopBar : public engine::Component, public game::TopBar {
 public:
  engine::Ref<engine::GameObject> watchVideoButton;
  engine::Ref<engine::ui::Text> cashText;
  void Awake() override {
    game::Partner<game::TopBar>::claim(this, this);
  }
  void ShowTopBar() override { gameObject().SetActive(true); }
  void HideTopBar() override { gameObject().SetActive(false); }
  void MoreGameBtnStatus(bool) override {}
  void SettingBtnStatus(bool) override {}
  void CashPlusBtnClick() override {}
  void RefreshCashText() override {
    if (cashText) cashText->text = std::to_string(game::keys::Cash.get()) + " ";
  }
  engine::GameObject& topBarObject() override { return gameObject(); }
  void WatchVideoBtnStatus(bool shown) override {
    if (watchVideoButton) watchVideoButton->SetActive(shown);
  }
};

void openStore() {
  if (auto* s = game::CashBundlesScreen::Instance()) s->ShowCashBundleScreen();
}

}  // namespace

void StoreTestScene::build(engine::World& w) {
  using scenes::UiFactory;
  std::string error;
  if (!game::ServicesBootstrap::Start(w, error)) w.log().error("services not started: " + error);
  if (!scenes::StoreObjects::ensure(w, error)) w.log().error("store not started: " + error);
  const auto& catalogue = game::ProductCatalogue::current.get();

  auto& canvas = UiFactory::canvas(w, "TopBarCanvas", 60);
  auto& bar = UiFactory::panel(w, canvas, "TopBar", {640, 690, 1280, 60});
  auto& topBar = bar.AddComponent<StoreTestTopBar>();
  auto& cashText = UiFactory::text(w, bar, "CashText", {200, 690, 200, 40});
  cashText.gameObject().AddComponent<game::cashPlusButton>().cashText = &cashText;
  topBar.cashText = &cashText;
  UiFactory::button(w, bar, "PlusButton", {320, 690, 50, 50}, "+", openStore);
  topBar.watchVideoButton = &UiFactory::button(w, bar, "WatchVideoButton", {420, 690, 120, 50}, "VIDEO").gameObject();

  auto& storeGo = w.CreateGameObject("InAppStore");
  auto& screen = storeGo.AddComponent<game::IN_APP_GameCont>();
  auto& videos = storeGo.AddComponent<game::rewardsByVideos>();
  storeGo.AddComponent<game::userFunctionsAfterBundles>();
  auto& ui = UiFactory::canvas(w, "InAppStoreCanvas", 10);
  storeGo.transform().SetParent(&ui.transform());
  auto& main = UiFactory::panel(w, storeGo, "PanelMain", {640, 360, 1280, 600});
  screen.panelMain = &main;
  for (std::size_t j = 0; j < catalogue.cashBoxes.size(); ++j) {
    const auto& box = catalogue.cashBoxes[j];
    const float x = 200.0f + 260.0f * float(j);
    auto& boxGo = UiFactory::panel(w, main, "CashBox_" + std::to_string(j), {x, 500, 240, 160});
    auto& buy = UiFactory::button(w, boxGo, "Buy", {x, 460, 200, 50}, "BUY");
    UiFactory::text(w, boxGo, "GameCash", {x, 540, 200, 30});
    UiFactory::text(w, boxGo, "ActualCash", {x, 510, 200, 30});
    auto& iap = buy.gameObject().AddComponent<game::RXIAPButton>();
    iap.productId = box.productId;
    buy.onClick.AddListener(UiFactory::call(&screen, &game::IN_APP_GameCont::ButtonCashIAP, int(j)));
    buy.onClick.AddListener(UiFactory::call(&iap, &game::RXIAPButton::purchaseProduct));
    iap.onPurchaseSuccess.AddListener(UiFactory::call(&screen, &game::IN_APP_GameCont::giveReward_ofIAP, int(j)));
    iap.onPurchaseFail.AddListener(UiFactory::call(&screen, &game::IN_APP_GameCont::purchaseFailed));
    screen.listCashes.push_back({box.gameCashToGive, box.gameCashText, box.actualCashText});
    screen.pCashesBoxes.push_back(&boxGo);
  }
  for (std::size_t i = 0; i < catalogue.unlockButtons.size(); ++i) {
    auto& b = UiFactory::button(w, main, "Unlock_" + std::to_string(i), {200.0f + 260.0f * float(i), 340, 220, 60}, "UNLOCK");
    auto& iap = b.gameObject().AddComponent<game::RXIAPButton>();
    iap.productId = catalogue.unlockButtons[i];
    iap._productType = game::ProductType::NONCONSUMABLE;
    b.onClick.AddListener(UiFactory::call(&screen, &game::IN_APP_GameCont::unlockButtonCall, int(i)));
    iap.onPurchaseSuccess.AddListener(UiFactory::call(&screen, &game::IN_APP_GameCont::giveReward_UNLOCKS, int(i)));
    iap.onPurchaseFail.AddListener(UiFactory::call(&screen, &game::IN_APP_GameCont::purchaseFailed));
    screen.IAP_nonConsumableButtons.push_back(&iap);
  }
  auto& claim = UiFactory::button(w, main, "Claim", {200, 220, 200, 60}, "CLAIM",
                                  UiFactory::call(&videos, &game::rewardsByVideos::functionVideo, 0));
  auto& video3 = UiFactory::button(w, main, "Video3", {460, 220, 200, 60}, "",
                                   UiFactory::call(&videos, &game::rewardsByVideos::functionVideo, 1));
  UiFactory::button(w, main, "Video6", {720, 220, 200, 60}, "WATCH 6 VIDEOS",
                    UiFactory::call(&videos, &game::rewardsByVideos::functionVideo, 2));
  UiFactory::button(w, main, "WatchVideo", {980, 220, 200, 60}, "VIDEO",
                    UiFactory::call(&screen, &game::IN_APP_GameCont::watchVideo));
  videos.buttons = {&claim.gameObject(), &video3.gameObject()};
  videos.texts_ = {claim.gameObject().GetComponentInChildren<engine::ui::Text>(),
                   video3.gameObject().GetComponentInChildren<engine::ui::Text>()};

  auto& confirm = UiFactory::panel(w, storeGo, "PanelConfirmation", {640, 360, 600, 300}, true, false);
  screen.panelConfirmation = &confirm;
  screen.confirmCash = &UiFactory::text(w, confirm, "ConfirmText", {640, 360, 560, 80});
  screen.blackOut = &UiFactory::panel(w, storeGo, "BlackOut", {640, 360, 1280, 720}, true, false);
}

}  // namespace driver
