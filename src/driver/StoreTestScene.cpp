/*
 * Starts the services and the store, then builds a small top bar that answers the calls the store
 * makes on the real one. The bar claims the TopBar partner role, which is how code such as the
 * cash ledger reaches it to refresh the counter. Failures to start are logged and the build
 * carries on, so the scene can appear without a working store.
 */
#include "driver/StoreTestScene.h"

#include "platform/engine/World.h"
#include "roles/Partner.h"
#include "progress/StoredKeys.h"
#include "roles/TopBarRole.h"
#include "scenes/InAppStoreScreen.h"
#include "scenes/StoreObjects.h"
#include "scenes/UiFactory.h"
#include "scenes/ServicesBootstrap.h"
#include "store/CashBundlesScreen.h"
#include "store/cashPlusButton.h"

namespace driver {

namespace {

// The stand-in top bar: what the store overlay asks of the real one.
class StoreTestTopBar : public engine::Component, public game::TopBar {
 public:
  engine::Ref<engine::GameObject> watchVideoButton;
  engine::Ref<engine::ui::Text> cashText;
  void Awake() override {
    // Claimed by role, so callers find this bar without knowing its class.
    game::Partner<game::TopBar>::claim(this, this);
  }
  void ShowTopBar() override { gameObject().SetActive(true); }
  void HideTopBar() override { gameObject().SetActive(false); }
  void MoreGameBtnStatus(bool) override {}
  void SettingBtnStatus(bool) override {}
  void CashPlusBtnClick() override {}
  void RefreshCashText() override {
    // cashText is wired after the component is added, so a refresh that comes earlier must do
    // nothing.
    if (cashText) cashText->text = std::to_string(game::keys::Cash.get()) + " ";
  }
  engine::GameObject& topBarObject() override { return gameObject(); }
  void WatchVideoBtnStatus(bool shown) override {
    if (watchVideoButton) watchVideoButton->SetActive(shown);
  }
};

void openStore() {
  // The overlay is looked up at each press; without an instance the "+" does nothing.
  if (auto* s = game::CashBundlesScreen::Instance()) s->ShowCashBundleScreen();
}

}  // namespace

void StoreTestScene::build(engine::World& w) {
  using scenes::UiFactory;
  std::string error;
  if (!game::ServicesBootstrap::Start(w, error)) w.log().error("services not started: " + error);
  if (!scenes::StoreObjects::ensure(w, error)) w.log().error("store not started: " + error);

  auto& canvas = UiFactory::canvas(w, "TopBarCanvas", 60);
  auto& bar = UiFactory::panel(w, canvas, "TopBar", {640, 690, 1280, 60});
  auto& topBar = bar.AddComponent<StoreTestTopBar>();
  auto& cashText = UiFactory::text(w, bar, "CashText", {200, 690, 200, 40});
  cashText.gameObject().AddComponent<game::cashPlusButton>().cashText = &cashText;
  topBar.cashText = &cashText;
  UiFactory::button(w, bar, "PlusButton", {320, 690, 50, 50}, "+", openStore);
  topBar.watchVideoButton = &UiFactory::button(w, bar, "WatchVideoButton", {420, 690, 120, 50}, "VIDEO").gameObject();

  // The in-game store screen is the store's persistent one, opened anew with each load here.
  if (auto* screen = w.FindIncludingInactive(scenes::InAppStoreScreen::kCanvasName)) {
    // Off and then on, because the screen survives loads and may already be active;
    // SetActive(true) alone would then change nothing.
    screen->SetActive(false);
    screen->SetActive(true);
  }
}

}  // namespace driver
