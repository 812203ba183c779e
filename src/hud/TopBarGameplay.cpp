/*
 * Runs the persistent cash strip and the buttons on it. Awake settles which bar is the instance,
 * and only that one takes the TopBar role and survives scene loads. The stored cash key is the
 * source of the number shown: changes go to the key first, then RefreshTotalCoinsTxt copies it to
 * the text. Showing and hiding act on _UIRoot rather than on this component's object, and the
 * other panels and services are looked up per press.
 */
#include "hud/TopBarGameplay.h"

#include "hud/CoinAnimate.h"
#include "platform/engine/Application.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "roles/CashBundlesRole.h"
#include "roles/MessagePopupRole.h"
#include "roles/MainMenuOffersRole.h"
#include "roles/Partner.h"
#include "progress/Economy.h"
#include "progress/Saturating.h"
#include "roles/SettingsPanelRole.h"
#include "progress/SingleInstance.h"
#include "progress/StoredKeys.h"
#include "services/CrossPromoClientController.h"
#include "services/RXAdsManager.h"
#include "services/RXAnalyticsManager.h"

namespace game {

engine::WorldStatic<engine::Ref<TopBarGameplay>> TopBarGameplay::_instance;

TopBarGameplay* TopBarGameplay::Instance() { return _instance.get().get(); }

namespace {
// Ignores an empty reference, so callers can switch any part of the bar without testing it first.
void setActive(engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}
}  // namespace

void TopBarGameplay::Awake() {
  // A later copy leaves here, before it can take over the role or mark its own root as persistent.
  if (!claimInstance(_instance, *this)) return;
  Partner<TopBar>::claim(this, this);
  // The root is marked, not just the bar, because the bar lives only as long as the objects above
  // it.
  world().DontDestroyOnLoad(transform().root().gameObject());
}

void TopBarGameplay::OnEnable() {
  // The check keeps a copy that is not the instance from doing any refresh work.
  if (Instance() == this) RefreshTotalCoinsTxt();
}

// Runs for copies as well, which is why both releases are told which bar is going away.
void TopBarGameplay::OnDestroy() {
  releaseInstance(_instance, *this);
  Partner<TopBar>::release(this);
}

void TopBarGameplay::ShowTopBar() {
  // The cash shown is the stored one before the bar shows, so a count-up on the bar counts to it.
  RefreshTotalCoinsTxt();
  setActive(_UIRoot, true);
}
void TopBarGameplay::HideTopBar() { setActive(_UIRoot, false); }
void TopBarGameplay::ShowExitBtn() {}
void TopBarGameplay::HideExitBtn() { setActive(_ExitBtn, false); }

void TopBarGameplay::MoreGameBtnStatus(bool state) {
  setActive(_MoreGamesBtn, state);
  // Logged for each call, even when the button reference is empty.
  world().log().info(state ? "More Games Enable" : "More Games Disable");
}
void TopBarGameplay::SettingBtnStatus(bool state) { setActive(_SettingBtn, state); }
void TopBarGameplay::WatchVideoBtnStatus(bool state) { setActive(_WatchvideoBtn, state); }

void TopBarGameplay::RefreshTotalCoinsTxt() {
  // A count-up on the bar that is still running would end on the cash it started from.
  if (_UIRoot)
    if (auto* count = _UIRoot->GetComponent<CoinAnimate>()) count->StopAllCoroutines();
  // Taken from the stored key and not from the old text, so repeated refreshes give the same
  // result.
  if (_TextCoinsTOtal) _TextCoinsTOtal->text = std::to_string(keys::Cash.get());
}

void TopBarGameplay::OpenSettingPanel() {
  if (auto* settings = Partner<SettingsPanelRole>::get()) settings->Show();
  // Settings, the ad and the analytics event are independent steps; a missing one does not hold
  // back the others.
  if (auto* ads = RXAdsManager::Instance()) ads->ShowInterstitial(PlaceholderName::SettingsBtn);
  if (auto* analytics = RXAnalyticsManager::Instance()) analytics->LogEvent(RXAnalyticsEvent::SettingsBtn);
}

void TopBarGameplay::RewardedVideoCoins() {
  auto* ads = RXAdsManager::Instance();
  if (!ads) return;
  // The callback can run after this bar is gone. The Ref is needed only for the text refresh at
  // the end, so the cash is credited either way.
  engine::Ref<TopBarGameplay> self(this);
  ads->ShowRewardedVideo(PlaceholderName::MainMenuRewarded, [self](const std::string& adState, const std::string&) {
    if (adState != RXAdsManager::kRewardCompleteState) return;
    // The cash is read when the reward arrives, so nothing credited meanwhile is lost.
    const int cash = Economy::current().topBarVideoCash;
    // Adds to the stored total: 500 with a reward of 200 becomes 700. Near the top of the range
    // the sum stops at the limit instead of turning negative.
    keys::Cash.set(saturatingAdd(keys::Cash.get(), cash));
    if (auto* popup = Partner<MessagePopup>::get()) popup->SetMessageText("Success", " " + std::to_string(cash) + " Coins");
    if (auto* bar = self.get()) bar->RefreshTotalCoinsTxt();
  });
}

void TopBarGameplay::OpenMainMenu() { world().LoadScene(_sceneName); }

void TopBarGameplay::OpenMoreGames() {
  // Works only while something holds the main menu offers role; elsewhere the press does nothing.
  if (auto* menu = Partner<MainMenuOffers>::get()) menu->OnMoreGamesBtnClick();
}

void TopBarGameplay::CashPlusBtnClick() {
  if (auto* store = Partner<CashBundles>::get()) store->ShowCashBundleScreen();
}

void TopBarGameplay::ExitBtnClick() {
  if (auto* promo = CrossPromoClientController::Instance()) promo->HideIcons();
  // The confirmation and the bar swap places, so the bar's buttons cannot be pressed while the
  // question is open; OnExitNO swaps them back.
  setActive(_ExitPanel, true);
  setActive(_UIRoot, false);
}

void TopBarGameplay::OnExitYes() { engine::Application::Quit(); }

void TopBarGameplay::OnExitNO() {
  setActive(_ExitPanel, false);
  setActive(_UIRoot, true);
}

void TopBarGameplay::reflect(engine::FieldVisitor& v) {
  v.required("_TextCoinsTOtal", _TextCoinsTOtal);
  v.field("_sceneName", _sceneName);
  v.required("_UIRoot", _UIRoot);
  v.required("_ExitPanel", _ExitPanel);
  v.required("_ExitBtn", _ExitBtn);
  v.required("_SettingBtn", _SettingBtn);
  v.required("_WatchvideoBtn", _WatchvideoBtn);
  v.required("_MoreGamesBtn", _MoreGamesBtn);
}

void TopBarGameplay::operations(engine::OperationList& ops) {
  auto add = [&](const char* name, void (TopBarGameplay::*fn)()) {
    // Copies this and fn, because the operation is called after this function has returned and its
    // locals are gone.
    ops.add(name, [this, fn](const engine::OperationArg&) { (this->*fn)(); });
  };
  add("ShowTopBar", &TopBarGameplay::ShowTopBar);
  add("HideTopBar", &TopBarGameplay::HideTopBar);
  add("RefreshTotalCoinsTxt", &TopBarGameplay::RefreshTotalCoinsTxt);
  add("OpenSettingPanel", &TopBarGameplay::OpenSettingPanel);
  add("RewardedVideoCoins", &TopBarGameplay::RewardedVideoCoins);
  add("OpenMainMenu", &TopBarGameplay::OpenMainMenu);
  add("OpenMoreGames", &TopBarGameplay::OpenMoreGames);
  add("CashPlusBtnClick", &TopBarGameplay::CashPlusBtnClick);
  add("ExitBtnClick", &TopBarGameplay::ExitBtnClick);
  add("OnExitNO", &TopBarGameplay::OnExitNO);
}

}  // namespace game
