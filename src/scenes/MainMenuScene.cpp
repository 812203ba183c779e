/*
 * Builds the main menu: it starts the services and the store, loads the front-end data, makes the
 * camera, canvas and controller, and then has the panel functions add their parts. Those functions
 * share one MainMenuParts and write what they make into the controller, which is how a later panel
 * finds an earlier one. The home panel, also made here, is the way into the others, and several of
 * its handlers look up their target at the click because it does not exist yet when the button is
 * made.
 */
#include "scenes/MainMenuScene.h"

#include "frontend/MainMenuController.h"
#include "frontend/SettingsPanel.h"
#include "platform/engine/Camera.h"
#include "platform/engine/audio/AudioSource.h"
#include "scenes/LoadingScreenBuilder.h"
#include "scenes/MainMenuParts.h"
#include "scenes/PersistentCanvas.h"
#include "scenes/UiFactory.h"
#include "scenes/UiLayout.h"
#include "scenes/ServicesBootstrap.h"
#include "scenes/StoreObjects.h"
#include "store/cashBundlesManager.h"
#include "roles/MessagePopupRole.h"
#include "roles/Partner.h"

namespace scenes {

using UF = UiFactory;
using game::MainMenuController;

void MainMenuScene::build(engine::World& w) {
  std::string error;
  // A failed start of the services or the store is only logged, and the menu is built all the
  // same.
  if (!game::ServicesBootstrap::Start(w, error)) w.log().error("services not started: " + error);
  if (!StoreObjects::ensure(w, error)) w.log().error("store not started: " + error);
  FrontendData data;
  // Without the front-end data the scene gets no camera, canvas or controller from here.
  if (!FrontendData::loadShipped(w, data)) return;

  engine::GameObject& camGo = w.CreateGameObject("MenuCamera");
  camGo.tag = "MainCamera";
  camGo.AddComponent<engine::Camera>();
  camGo.AddComponent<engine::AudioSource>().loop = true;  // the menu music of CheckForMusic

  engine::GameObject& canvas = UF::canvas(w, "Canvas");
  auto& menu = w.CreateGameObject("MainMenuController").AddComponent<MainMenuController>();
  // Set before PersistentCanvas::ensure, which is given this list.
  menu.otherCams = {camGo.GetComponent<engine::Camera>()};
  menu.privacyLink = data.privacyLink;
  menu.moreGamesLink = data.moreGamesLink;
  menu.storeHost = data.storeHost;

  // First, so the menu's settings button can open the persistent settings panel.
  PersistentCanvas::ensure(w, data, menu.otherCams);
  // The parts are references, one of them to the local `data`, so a handler that runs after this
  // call must hold copies or Refs and not `parts` itself.
  MainMenuParts parts{w, data, canvas, menu};
  // The order matters: buildSelectionPanels adds its "Modes" button to the home panel and skips it
  // if there is none, and buildRanking looks for the PlayerProfile that buildProfile makes.
  buildHomePanel(parts);
  buildSelectionPanels(parts);
  buildProfile(parts);
  buildRanking(parts);
  buildDailyReward(parts);
  buildDialogs(parts);
  menu.LoadingScreenObj = &LoadingScreenBuilder::build(w, canvas, data, "LoadingScreen");
  // Comes last, when the menu's panels and its loading screen have all been made.
  UiLayout::applyShipped(w, "menu");
}

void buildHomePanel(MainMenuParts& p) {
  engine::World& w = p.w;
  MainMenuController& m = p.menu;
  const FrontendData& d = p.data;
  engine::GameObject& home = UF::panel(w, p.canvas, "MainMenuPanel", {640, 330, 1280, 660}, false);
  m.MainMenuPanel = &home;
  UF::text(w, home, "Title", {640, 560, 800, 80}, d.text("Title"), 48);
  m.playerNameText = &UF::text(w, home, "PlayerName", {160, 600, 280, 40}, "", 24);
  // The bound argument `true` opens the profile; the profile's own close button calls the same
  // method with `false`.
  UF::button(w, home, "ProfileBtn", {160, 540, 220, 60}, d.text("ProfileBtn"), UF::call(&m, &MainMenuController::OpenPlayerProfile, true));

  // No click handler is given here: the button is only handed to the controller. The same holds
  // for the other buttons below that are stored in `m` and made without a call, apart from the two
  // unlock offers.
  m.StartBtn = &UF::button(w, home, "StartBtn", {640, 330, 300, 110}, d.text("StartBtn"));
  m.talentBtn = &UF::button(w, home, "TalentBtn", {380, 180, 200, 70}, d.text("talentBtn"));
  UF::button(w, home, "TeamBtn", {640, 180, 200, 70}, d.text("TeamBtn"), UF::call(&m, &MainMenuController::GoToTeamSelection));
  UF::button(w, home, "GunsBtn", {900, 180, 200, 70}, d.text("GunsBtn"), UF::call(&m, &MainMenuController::GoToGunSelection));
  m.rankingBtn = &UF::button(w, home, "RankingBtn", {1120, 420, 200, 70}, d.text("rankingBtn"));
  // The in-game store screen (cash boxes, unlocks, video rewards); the top bar's "+" opens the
  // cash-bundles overlay.
  UF::button(w, home, "StoreBtn", {1120, 330, 200, 70}, d.text("StoreBtn"), [ref = engine::Ref<MainMenuController>(&m)] {
    // Only the sound depends on the controller; the store opens even if the menu is gone, since
    // showCashBundle is static.
    if (auto* menu = ref.get()) menu->OnButtonClickSound();
    game::cashBundlesManager::showCashBundle();
  });
  m.SpecialOffer = &UF::button(w, home, "SpecialOffer", {1120, 240, 200, 70}, d.text("SpecialOffer"));
  m.unlockedAllLevelsBtn = &UF::button(w, home, "UnlockAllLevelsBtn", {1120, 150, 240, 60}, d.text("unlockedAllLevelsBtn"));
  m.unlockedAllWeaponsBtn = &UF::button(w, home, "UnlockAllWeaponsBtn", {1120, 80, 240, 60}, d.text("unlockedAllWeaponsBtn"));
  // The two unlock offers open the offer popup of their kind.
  for (auto [btn, type] : {std::pair{m.unlockedAllLevelsBtn.get(), "Unlock_All_Levels"}, std::pair{m.unlockedAllWeaponsBtn.get(), "Unlock_All_Weapons"}}) {
    // Copied into a string so that each handler owns its offer key after the loop has ended.
    std::string offer = type;
    btn->onClick.AddListener([offer] {
      // Looked up at each click, so a popup registered after the menu was built is found too; with
      // none, the click does nothing.
      if (auto* popup = game::Partner<game::MessagePopup>::get()) popup->OfferPopupActive(offer);
    });
  }

  auto& daily = UF::button(w, home, "DailyRewardBtn", {160, 420, 220, 70}, d.text("DailyRewardBtn"),
                           UF::call(&m, &MainMenuController::OpenDailyRewardDialogue));
  m.DailyRewardBtn = &daily;
  // On the 220 by 70 button the badge ends 2 units inside the right and top edges: 206 + 12 = 218
  // and 56 + 12 = 68.
  m.LockDailyReward = &UF::image(w, daily.gameObject(), "Lock", {206, 56, 24, 24}, "lock").gameObject();  // a corner badge
  // The menu's settings (interstitial, event) open the persistent settings panel with its values.
  auto& settings = UF::button(w, home, "SettingsBtn", {160, 330, 220, 70}, d.text("SettingsBtn"),
                              UF::call(&m, &MainMenuController::OnSettingsBtnClick));
  // This lookup happens once, while building; if there is no panel, the button keeps just the
  // controller's handler.
  if (auto* panel = PersistentCanvas::settingsPanel(w))
    settings.onClick.AddListener(UF::call(panel, &game::SettingsPanel::Show));
  UF::button(w, home, "QualityBtn", {160, 240, 220, 70}, d.text("QualityBtn"), [ref = engine::Ref<MainMenuController>(&m)] {
    // The quality panel is made later, by buildDialogs, so the field is read at the click and not
    // captured here.
    if (auto* menu = ref.get(); menu && menu->graphicsQualityPanel) {
      menu->OnButtonClickSound();
      menu->graphicsQualityPanel->SetActive(true);
    }
  });
  m.privacyBtn = &UF::button(w, home, "PrivacyBtn", {160, 150, 220, 60}, d.text("privacyBtn"));
  m.rateUsBtn = &UF::button(w, home, "RateUsBtn", {160, 80, 220, 60}, d.text("rateUsBtn"));
  m.exitBtn = &UF::button(w, home, "ExitBtn", {640, 60, 200, 60}, d.text("exitBtn"));
  m.watchVideoBtn = &UF::button(w, home, "WatchVideoBtn", {900, 330, 200, 70}, d.text("watchVideoBtn"));
}

}  // namespace scenes
