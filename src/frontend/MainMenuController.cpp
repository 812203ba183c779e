/*
 * Runs the main menu: Awake publishes the object through `instance` and two partner roles, then
 * wires the buttons, and from there click handlers switch panels, the top bar and the promotion
 * icons. Update recomputes the daily-reward gate, the Escape key and the extra cameras each frame,
 * so handlers that touch those only need to change a panel or flag and let the next frame follow.
 * Choices that outlast a click, such as cash, quality and unlocks, go to stored keys. A mission
 * starts in two steps: ShowLoadingScreen puts up the loading screen and schedules LoadScene, which
 * picks the scene by `levelListRoad`.
 */
#include "frontend/MainMenuController.h"

#include "frontend/RateUsPanelNew.h"
#include "mission/GameStat.h"
#include "platform/engine/Application.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/engine/audio/AudioSource.h"
#include "roles/CashBundlesRole.h"
#include "progress/Economy.h"
#include "progress/GameConfiguration.h"
#include "roles/MessagePopupRole.h"
#include "roles/Partner.h"
#include "progress/Saturating.h"
#include "progress/MissionRequest.h"
#include "progress/StoredIndex.h"
#include "progress/StoredKeys.h"
#include "roles/TopBarRole.h"
#include "services/CrossPromoClientController.h"
#include "services/RXAdsManager.h"
#include "services/RXAnalyticsManager.h"
#include "services/RXLogsManager.h"
#include "services/RXSoundManager.h"
#include "store/cashPlusButton.h"

namespace game {

engine::WorldStatic<engine::Ref<MainMenuController>> MainMenuController::instance;
// Awake resets neither this flag nor isFromMainMenu, so a new menu object starts with whatever
// value they hold at that moment.
engine::WorldStatic<bool> MainMenuController::CamsAreoff{false};
engine::WorldStatic<bool> MainMenuController::isFromMainMenu{false};

namespace {

// An unassigned panel is skipped, so the handlers can switch panels without testing each one, and
// a scene lacking a panel just loses that effect.
void setActive(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}
// Overload for raw pointers: the result of firstChild and the panel arguments of the dialog
// handlers, both of which may be null.
void setActive(engine::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}
// An unassigned panel counts as not shown, which keeps the Escape test in Update valid when a
// panel is absent.
bool activeInHierarchy(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }

void hideIcons() {
  if (auto* promo = CrossPromoClientController::Instance()) promo->HideIcons();
}
void showCashBundlesIcon() {
  if (auto* store = Partner<CashBundles>::get()) store->ShowIcon();
}
void logEvent(RXAnalyticsEvent e) {
  if (auto* analytics = RXAnalyticsManager::Instance()) analytics->LogEvent(e);
}
void refreshCashText() {
  if (auto* bar = Partner<TopBar>::get()) bar->RefreshCashText();
}
// The first child of a panel (the dialog's content), or null.
engine::GameObject* firstChild(const engine::Ref<engine::GameObject>& panel) {
  if (!panel || panel->transform().childCount() == 0) return nullptr;
  return &panel->transform().GetChild(0)->gameObject();
}

// Half of each colour channel with full alpha: applyQuality uses it to dim the presets that are
// not chosen while keeping them opaque.
const engine::Color kGray{0.5f, 0.5f, 0.5f, 1};

}  // namespace

// Environments count from zero and scene names from one, so environment 0 gives "Chapter_1" and 2
// gives "Chapter_3". The number is not range-checked here; the caller must pass one that has a
// scene.
std::string MainMenuController::ChapterSceneName(int environment) { return "Chapter_" + std::to_string(environment + 1); }

// --- creation and the frame ---

void MainMenuController::Awake() {
  if (auto* ads = RXAdsManager::Instance()) ads->showBanner();
  engine::Cursor::SetLockState(engine::CursorLockMode::None);
  engine::Cursor::SetVisible(true);
  // The reward banner's timer counts game time, so a time scale left at 0 would keep it from ever
  // running out.
  engine::Time::SetTimeScale(1);
  // Published before the roles are claimed and the buttons wired, so code reached from those steps
  // already finds this menu.
  instance = this;
  Partner<MainMenuOffers>::claim(this, this);
  Partner<MainMenuScreens>::claim(this, this);
  if (auto* promo = CrossPromoClientController::Instance()) promo->ShowIcons(CrossPromoScreen::MainMenu);
  if (auto* bar = Partner<TopBar>::get()) bar->ShowTopBar();
  wireButtons();
  if (watchVideoBtn) watchVideoBtn->gameObject().SetActive(false);
  refreshCashText();
  // The value 1 opens the scene directly on level selection; this branch leaves MainMenuPanel as
  // the scene has it. With another value the menu panel is shown instead. Item selection starts
  // closed on both roads.
  if (GameStat::DummyVar.get() == 1) {
    setActive(LevelSelectionPanel, true);
    setActive(ItemSelectionPanel, false);
  } else {
    setActive(ItemSelectionPanel, false);
    setActive(MainMenuPanel, true);
  }
  if (auto* sound = RXSoundManager::Instance()) {
    sound->PlayBGMusic("Music_MainMenu");
    if (sound->_audioSourceMusic) sound->_audioSourceMusic->volume = 0.5f;
  }
}

void MainMenuController::OnEnable() {
  if (auto* ads = RXAdsManager::Instance()) ads->showBanner();
  engine::Time::SetTimeScale(1);
  GameConfiguration::SetMainMenuScreenFlags();
  if (auto* bar = Partner<TopBar>::get()) {
    bar->MoreGameBtnStatus(true);
    bar->SettingBtnStatus(true);
    bar->WatchVideoBtnStatus(true);
  }
}

void MainMenuController::Start() {
  if (playerNameText) playerNameText->text = GameConfiguration::GetPlayerName();
  // An offer already bought (in an earlier visit or run) is not offered again.
  if (keys::UNLOCK_LEVELS.get() != 0) HideUnlockAllLevelsOffer();
  // This hides the special offer as well, as both buttons sell the same thing.
  if (keys::UNLOCK_WEAPONS.get() != 0) HideUnlockAllWeaponsOffer();
}

void MainMenuController::Update() {
  currentEnvironment = 0;
  // The stored count is read anew each frame, so progress saved while the menu is open moves the
  // gate at once. With testDailyreward set, `levels` keeps its present value.
  if (!testDailyreward) levels = keys::CompleteLevel(currentEnvironment).get();
  // With the threshold at 4, a count of 3 keeps the reward locked and 4 opens it.
  if (levels >= kDailyRewardLevels) {
    if (DailyRewardBtn) DailyRewardBtn->interactable = true;
    setActive(LockDailyReward, false);
  } else {
    setActive(LockDailyReward, true);
    if (DailyRewardBtn) DailyRewardBtn->interactable = false;
    // Closing is repeated every frame while locked, so a dialog opened too early through
    // OpenDailyRewardDialogue disappears at the next Update. The content child is switched off
    // separately and must therefore be switched on separately too.
    setActive(dailyRewardPanel, false);
    setActive(firstChild(dailyRewardPanel), false);
  }
  // Escape asks to quit only from the bare menu. The selection panels are tested as well because
  // the menu panel can still be active behind them: GoToTeamSelection, for one, does not hide it.
  if (engine::Input::GetKeyDown("Escape") && activeInHierarchy(MainMenuPanel) && !activeInHierarchy(LevelSelectionPanel) &&
      !activeInHierarchy(ItemSelectionPanel) && !activeInHierarchy(teamSelectionPanel))
    OnExitBtnClick();
  // Runs after the Escape check, so an exit dialog opened in this same frame already keeps the
  // cameras off. Once the dialog closes, this loop brings them back; no close handler does so.
  // CamsAreoff holds it back in the same way.
  if (!(ExitPanel && ExitPanel->activeSelf()) && !CamsAreoff.get())
    for (auto& cam : otherCams)
      if (cam) cam->gameObject().SetActive(true);
  // Repeated each frame, so a lock set elsewhere lasts no longer than the next Update.
  engine::Cursor::SetLockState(engine::CursorLockMode::None);
}

void MainMenuController::OnDestroy() {
  // Cleared only if it still points here: if a newer menu has already put itself in `instance`,
  // the old one's destruction must not wipe it.
  if (instance.get().get() == this) instance = nullptr;
  Partner<MainMenuOffers>::release(this);
  Partner<MainMenuScreens>::release(this);
}

engine::GameObject* MainMenuController::MenuPanel(Panel which) {
  switch (which) {
    case Panel::MainMenuPanel: return MainMenuPanel.get();
    case Panel::LevelSelectionPanel: return LevelSelectionPanel.get();
    case Panel::ItemSelectionPanel: return ItemSelectionPanel.get();
  }
  // Reached only for a value outside the enumerators. Leaving out a default label lets compilers
  // warn when a new Panel value is not handled above.
  return nullptr;
}

// Called once from Awake; each call adds listeners, so a second call on the same object would make
// one click run its handler twice.
void MainMenuController::wireButtons() {
  engine::Ref<MainMenuController> self(this);
  auto bind = [&self](engine::Ref<engine::ui::Button>& b, std::function<void(MainMenuController&)> fn) {
    if (!b) return;
    // The listener keeps a Ref and resolves it at the click, so a click arriving after the menu is
    // gone does nothing instead of using a dead pointer.
    b->onClick.AddListener([self, fn] {
      if (auto* m = self.get()) fn(*m);
    });
  };
  // The panel is looked up when the button is clicked, not when it is wired, so a panel assigned
  // later is still the one that closes.
  auto panelOf = [](const engine::Ref<engine::GameObject>& p) { return p.get(); };
  bind(StartBtn, [](MainMenuController& m) { m.OnStartBtnClick(); });
  bind(SpecialOffer, [](MainMenuController& m) { m.OpenUnlockAllWeapons(); });
  bind(privacyBtn, [](MainMenuController& m) { m.OnPrivacyBtnClick(); });
  bind(privacyYesBtn, [panelOf](MainMenuController& m) { m.OnPrivacyYesClick(panelOf(m.PrivacyPanel)); });
  bind(privacyNoBtn, [panelOf](MainMenuController& m) { m.OnAllNoButtonClick(panelOf(m.PrivacyPanel)); });
  bind(rateUsBtn, [](MainMenuController& m) { m.OnRateUsBtnClick(); });
  bind(rateYesBtn, [panelOf](MainMenuController& m) { m.OnRateYesClick(panelOf(m.RateUsPanel)); });
  bind(rateNoBtn, [panelOf](MainMenuController& m) { m.OnAllNoButtonClick(panelOf(m.RateUsPanel)); });
  bind(moreGameYesBtn, [panelOf](MainMenuController& m) { m.OnMoreGamesYesClick(panelOf(m.MoreGamesPanel)); });
  bind(moreGameNoBtn, [panelOf](MainMenuController& m) { m.OnAllNoButtonClick(panelOf(m.MoreGamesPanel)); });
  bind(settingCloseBtn, [panelOf](MainMenuController& m) { m.OnAllNoButtonClick(panelOf(m.SettingsPanel)); });
  bind(exitBtn, [](MainMenuController& m) { m.OnExitBtnClick(); });
  bind(exitYesBtn, [](MainMenuController& m) { m.OnExitYes(); });
  bind(exitNoBtn, [panelOf](MainMenuController& m) { m.OnAllNoButtonClick(panelOf(m.ExitPanel)); });
  bind(rankingBtn, [](MainMenuController& m) { m.OnRankingBtnClick(); });
  bind(talentBtn, [](MainMenuController& m) { m.OnTalentsBtnClick(); });
  bind(watchVideoBtn, [](MainMenuController& m) { m.OnWatchVideoBtnClick(); });
}

// --- panels ---

void MainMenuController::OnButtonClickSound() {
  if (auto* sound = RXSoundManager::Instance()) sound->PlayBtnClickSound();
}

void MainMenuController::OnStartBtnClick() {
  // Without this, an earlier choice on the single-list screen would still send LoadScene to
  // kLevelListScene instead of the chapter.
  levelListRoad = false;
  GameConfiguration::SetNoScreenFlags();
  TopBarBtnsStatus(false);
  OnButtonClickSound();
  hideIcons();
  // With the menu panel inactive, the Escape check in Update no longer opens the exit dialog.
  setActive(MainMenuPanel, false);
  setActive(LevelSelectionPanel, true);
  logEvent(RXAnalyticsEvent::PlayBtn);
}

void MainMenuController::OnSettingsBtnClick() {
  OnButtonClickSound();
  hideIcons();
  setActive(SettingsPanel, true);
  if (auto* ads = RXAdsManager::Instance()) ads->ShowInterstitial(PlaceholderName::SettingsBtn);
  logEvent(RXAnalyticsEvent::SettingsBtn);
}

void MainMenuController::OnRankingBtnClick() {
  OnButtonClickSound();
  setActive(rankingPanel, true);
}

void MainMenuController::OnTalentsBtnClick() {
  GameConfiguration::SetNoScreenFlags();
  hideIcons();
  // Only two of the bar's buttons are turned off; the settings button stays as it was, which is
  // why TopBarBtnsStatus, which switches all three, is not used.
  if (auto* bar = Partner<TopBar>::get()) {
    bar->MoreGameBtnStatus(false);
    bar->WatchVideoBtnStatus(false);
  }
  OnButtonClickSound();
  setActive(talentPanel, true);
}

void MainMenuController::GoToTeamSelection() {
  GameConfiguration::SetNoScreenFlags();
  hideIcons();
  if (auto* bar = Partner<TopBar>::get()) {
    bar->MoreGameBtnStatus(false);
    bar->WatchVideoBtnStatus(false);
  }
  setActive(teamSelectionPanel, true);
  OnButtonClickSound();
}

// Counterpart of GoToTeamSelection: puts back the menu's screen flags and the same two top-bar
// buttons, leaving the settings button alone as that method did.
void MainMenuController::BackFromTeamSelection() {
  GameConfiguration::SetMainMenuScreenFlags();
  showCashBundlesIcon();
  if (auto* bar = Partner<TopBar>::get()) {
    bar->MoreGameBtnStatus(true);
    bar->WatchVideoBtnStatus(true);
  }
  setActive(teamSelectionPanel, false);
  OnButtonClickSound();
}

void MainMenuController::GoToGunSelection() {
  levelListRoad = false;
  // Remembered for the weapon selection, which reads it through IsFromMainMenu and resets it
  // through ClearIsFromMainMenu.
  isFromMainMenu = true;
  TopBarBtnsStatus(false);
  setActive(gunSelectionPanel, true);
  OnButtonClickSound();
}

void MainMenuController::ShowLevelSelection(bool val) { setActive(LevelSelectionPanel, val); }

void MainMenuController::ShowItemSelectionPanel(bool val) {
  // The weapon-selection screen shows and hides its own item-view camera with its panel.
  setActive(ItemSelectionPanel, val);
  if (auto* analytics = RXAnalyticsManager::Instance()) analytics->LogEvent(RXAnalyticsEvent::WeaponSelect, 0);
}

// Icons are hidden in both directions; closing then shows the main menu's set again, while opening
// leaves them hidden.
void MainMenuController::OpenPlayerProfile(bool state) {
  hideIcons();
  if (!state) {
    if (auto* promo = CrossPromoClientController::Instance()) promo->ShowIcons(CrossPromoScreen::MainMenu);
    // The name may have changed in the profile.
    if (playerNameText) playerNameText->text = GameConfiguration::GetPlayerName();
  }
  setActive(playerProfilePanel, state);
  OnButtonClickSound();
}

void MainMenuController::OpenStore() {
  if (auto* store = Partner<CashBundles>::get()) store->ShowCashBundleScreen();
}

void MainMenuController::OpenUnlockAllWeapons() {
  // Checked at the click as well as in Start, since the offer may have been bought while the menu
  // was open.
  if (keys::UNLOCK_WEAPONS.get() != 0) return;
  if (auto* popup = Partner<MessagePopup>::get()) popup->OfferPopupActive("Unlock_All_Weapons");
}

void MainMenuController::OpenDailyRewardDialogue() {
  hideIcons();
  setActive(dailyRewardPanel, true);
  // Update switched off both the panel and this child while the reward was locked, so activating
  // the panel alone would show a dialog without its content.
  setActive(firstChild(dailyRewardPanel), true);
  if (auto* bar = Partner<TopBar>::get()) bar->HideTopBar();
}

// --- the menu's rewarded video ---

void MainMenuController::OnWatchVideoBtnClick() {
  OnButtonClickSound();
  auto* ads = RXAdsManager::Instance();
  if (!ads) return;
  // The video's result can arrive after the menu scene has been replaced, so the callback holds a
  // Ref and asks it again instead of capturing `this`.
  engine::Ref<MainMenuController> self(this);
  ads->ShowRewardedVideo(PlaceholderName::MainMenuRewarded, [self](const std::string& adState, const std::string&) {
    // Any state other than the completed one grants nothing and leaves the banner closed.
    if (adState != RXAdsManager::kRewardCompleteState) return;
    MainMenuController* m = self.get();
    if (m) RXLogsManager::DebugLog(*m, "test0 : Rewarded Video Successful");
    else RXLogsManager::DebugLog("MainMenuController", "test0 : Rewarded Video Successful");
    // The cash as it is now, so nothing credited or spent since the click is lost.
    keys::Cash.set(saturatingAdd(keys::Cash.get(), Economy::current().mainMenuVideoCash));
    // Only the banner needs the menu. The cash above is credited even when the menu is gone, so
    // the player does not lose a reward already earned.
    if (m) {
      setActive(m->RewardPanel, true);
      // Drops the hide still pending from an earlier reward. Otherwise a second reward 2 s after
      // the first would lose its banner after 0.5 s instead of the full 2.5 s.
      m->CancelInvoke("AwardPanelFalse");
      m->Invoke("AwardPanelFalse", kRewardPanelSeconds, [m] { m->AwardPanelFalse(); });
    }
    // Comes after the stored cash is changed, so the bar can show the new balance, and it works
    // without the menu.
    refreshCashText();
  });
}

void MainMenuController::AwardPanelFalse() { setActive(RewardPanel, false); }

// --- dialogs ---

void MainMenuController::OnExitBtnClick() {
  OnButtonClickSound();
  // Update would turn these cameras on again in its next pass if ExitPanel were not made active
  // below.
  for (auto& cam : otherCams)
    if (cam) cam->gameObject().SetActive(false);
  hideIcons();
  setActive(ExitPanel, true);
}

void MainMenuController::OnExitYes() {
  OnButtonClickSound();
  engine::Application::Quit();
}

void MainMenuController::OnPrivacyBtnClick() {
  OnButtonClickSound();
  hideIcons();
  setActive(PrivacyPanel, true);
}

// The panel comes in as an argument, and wireButtons supplies it; a null one is skipped and the
// link still opens.
void MainMenuController::OnPrivacyYesClick(engine::GameObject* panel) {
  OnButtonClickSound();
  engine::Application::OpenURL(privacyLink);
  setActive(panel, false);
  showCashBundlesIcon();
}

void MainMenuController::OnRateUsBtnClick() {
  OnButtonClickSound();
  hideIcons();
  setActive(RateUsPanel, true);
  logEvent(RXAnalyticsEvent::RateUsBtn);
}

void MainMenuController::OnRateYesClick(engine::GameObject* panel) {
  OnButtonClickSound();
  // The store address is built from the configured host and the running app's own identifier, so
  // the same code serves any build.
  engine::Application::OpenURL(RateUsPanelNew::StorePageUrl(storeHost, engine::Application::identifier()));
  setActive(panel, false);
  showCashBundlesIcon();
  logEvent(RXAnalyticsEvent::RateUsYes);
}

void MainMenuController::OnMoreGamesBtnClick() {
  OnButtonClickSound();
  setActive(MoreGamesPanel, true);
  logEvent(RXAnalyticsEvent::MoreGamesBtn);
  hideIcons();
}

void MainMenuController::OnMoreGamesYesClick(engine::GameObject* panel) {
  OnButtonClickSound();
  engine::Application::OpenURL(moreGamesLink);
  setActive(panel, false);
  showCashBundlesIcon();
}

// Shared by five buttons: the No buttons of the privacy, rate, more-games and exit dialogs and the
// settings close button. It has no exit-specific step, because Update restores the cameras once
// ExitPanel is inactive.
void MainMenuController::OnAllNoButtonClick(engine::GameObject* panel) {
  OnButtonClickSound();
  setActive(panel, false);
  showCashBundlesIcon();
}

void MainMenuController::HideIcon() { hideIcons(); }

void MainMenuController::onRemoveAdsBtnClick() {
  OnButtonClickSound();
  world().log().info("Remove Ads Click!");
}

// The menu writes no unlock key itself; it hands the product name to the store role, which must be
// present for anything to happen.
void MainMenuController::UnlockAllGameSuccess() {
  if (auto* store = Partner<CashBundles>::get()) store->UnlockThroughCashBundles("Unlock_All_Game");
}
// OpenUnlockAllWeapons passes the popup this same product name, so the two strings have to change
// together.
void MainMenuController::UnlockAllWeaponsSuccess() {
  if (auto* store = Partner<CashBundles>::get()) store->UnlockThroughCashBundles("Unlock_All_Weapons");
}

void MainMenuController::HideUnlockAllLevelsOffer() {
  if (unlockedAllLevelsBtn) unlockedAllLevelsBtn->gameObject().SetActive(false);
}
void MainMenuController::HideUnlockAllWeaponsOffer() {
  if (unlockedAllWeaponsBtn) unlockedAllWeaponsBtn->gameObject().SetActive(false);
  // The special offer is the same all-weapons offer: with it owned the button does nothing.
  if (SpecialOffer) SpecialOffer->gameObject().SetActive(false);
}

// --- quality presets ---

void MainMenuController::applyQuality(int stored, int engineLevel, engine::Ref<engine::ui::Image>& white) {
  // The chosen image is recognised by address, so `white` must be a reference to one of these
  // three members; a copy would match none and all three would turn gray.
  for (auto* img : {&lowQualityImage, &mediumQualityImage, &highQualityImage})
    if (*img) (*img)->color = img == &white ? engine::Color::white() : kGray;
  // The stored number and the engine level are separate scales: the stored one is what other code
  // reads back from the key, the engine one takes effect now.
  keys::QualityLevel.set(stored);
  engine::QualitySettings::SetQualityLevel(engineLevel);
  if (auto* sound = RXSoundManager::Instance()) sound->PlayBtnClickSound();
  setActive(graphicsQualityPanel, false);
}

// Stored values run from 1 to 3 and engine levels from 0 to 2, so each preset stores its engine
// level plus one: low is 1 and 0, high is 3 and 2.
void MainMenuController::SetLowQuality() { applyQuality(1, 0, lowQualityImage); }
void MainMenuController::SetMediumQuality() { applyQuality(2, 1, mediumQualityImage); }
void MainMenuController::SetHighQuality() { applyQuality(3, 2, highQualityImage); }

void MainMenuController::CheckForMusic() {
  engine::Camera* cam = engine::Camera::main(world());
  auto* source = cam ? cam->GetComponent<engine::AudioSource>() : nullptr;
  // Either a missing main camera or a camera without an audio source ends here, with the music
  // setting left unread.
  if (!source) return;
  if (keys::MusicKey.get() != 0) source->Play();
  else source->Stop();
}

void MainMenuController::TopBarBtnsStatus(bool state) {
  if (auto* bar = Partner<TopBar>::get()) {
    bar->MoreGameBtnStatus(state);
    bar->SettingBtnStatus(state);
    bar->WatchVideoBtnStatus(state);
    world().log().info("OnDisable");
  }
}

// --- start of a mission ---

void MainMenuController::ShowLoadingScreen() {
  if (loadingPending_) return;  // one load at a time
  // Nothing in this class sets it back to false: the scene load replaces this menu, and the next
  // one starts with a fresh flag. A second tap 1 s into the 2 s wait is ignored, so the load is
  // neither repeated nor postponed.
  loadingPending_ = true;
  world().log().info("loading ");
  if (auto* promo = CrossPromoClientController::Instance()) {
    // The menu's icons go first, then the loading screen's own set is asked for.
    promo->HideIcons();
    promo->ShowIcons(CrossPromoScreen::Loading);
  }
  setActive(LoadingScreenObj, true);
  // The delay gives the loading screen its time on display before the scene change.
  Invoke("LoadScene", kLoadingSeconds, [this] { LoadScene(); });
}

void MainMenuController::LoadScene() {
  // This road returns before any MissionRequest is built, so the level-list scene is loaded
  // without one being handed over.
  if (levelListRoad) {
    world().LoadScene(kLevelListScene);
    return;
  }
  // The mission the screens asked for, handed with the load to the chapter's builder.
  const MissionRequest request = MissionRequest::fromStore("MainMenuController");
  // Must come before LoadScene, so that the request is already waiting when the chapter is built.
  MissionRequest::hand(request);
  world().LoadScene(ChapterSceneName(request.environment));
}

// --- daily rewards ---

void MainMenuController::DervanRewards(const std::string& key, int amount, int daysSincePrevious) {
  // An empty name ends the claim before the counter below, so it neither pays out nor counts as a
  // claimed day.
  if (key.empty()) return;
  // Cash is a running balance, so the amount is added: 500 in hand and a reward of 200 give 700.
  if (key == keys::Cash.name) {
    keys::Cash.set(saturatingAdd(keys::Cash.get(), amount));
    // The first registered cash counter of the cash kit shows the new balance.
    for (auto& counter : cashPlusButton::instances.get())
      if (counter) {
        counter->refreshCash(false);
        // Stops at the first live counter; empty entries before it are passed over.
        break;
      }
  } else if (key == keys::TotalGernades.name) {
    GameConfiguration::setGrenade(amount);
  } else if (key == keys::TotalMedicKits.name) {
    GameConfiguration::setMediKit(amount);
  } else {
    // Any other key is overwritten, not added to: an amount of 1 leaves the key at 1 whatever it
    // held, which suits on/off unlocks.
    keys::Named(key).set(amount);
  }
  // Counts each claim with a non-empty key once, whichever branch paid it and whatever the amount.
  keys::MY_REWARD_KEY.set(saturatingAdd(keys::MY_REWARD_KEY.get(), 1));
  refreshCashText();
  if (auto* analytics = RXAnalyticsManager::Instance())
    analytics->LogEvent("DailyReward_Day_" + std::to_string(daysSincePrevious < 0 ? 0 : daysSincePrevious));
}

// --- reflection ---

void MainMenuController::reflect(engine::FieldVisitor& v) {
  // The strings are the names by which a visitor knows the fields, so renaming a member must leave
  // its string alone unless the data using it changes too. Fields declared as required are still
  // tested for null where they are used.
  v.field("otherCams", otherCams);
  v.field("lowQualityImage", lowQualityImage);
  v.field("mediumQualityImage", mediumQualityImage);
  v.field("highQualityImage", highQualityImage);
  v.required("playerNameText", playerNameText);
  v.required("dailyRewardPanel", dailyRewardPanel);
  v.field("graphicsQualityPanel", graphicsQualityPanel);
  v.required("ExitPanel", ExitPanel);
  v.field("SettingsPanel", SettingsPanel);
  v.required("MainMenuPanel", MainMenuPanel);
  v.required("PrivacyPanel", PrivacyPanel);
  v.required("RateUsPanel", RateUsPanel);
  v.required("MoreGamesPanel", MoreGamesPanel);
  v.required("LevelSelectionPanel", LevelSelectionPanel);
  v.required("ItemSelectionPanel", ItemSelectionPanel);
  v.required("LoadingScreenObj", LoadingScreenObj);
  v.required("LockDailyReward", LockDailyReward);
  v.required("RewardPanel", RewardPanel);
  v.required("rankingPanel", rankingPanel);
  v.required("talentPanel", talentPanel);
  v.required("gunSelectionPanel", gunSelectionPanel);
  v.required("teamSelectionPanel", teamSelectionPanel);
  v.required("playerProfilePanel", playerProfilePanel);
  v.required("StartBtn", StartBtn);
  v.field("SpecialOffer", SpecialOffer);
  v.required("privacyBtn", privacyBtn);
  v.required("privacyYesBtn", privacyYesBtn);
  v.required("privacyNoBtn", privacyNoBtn);
  v.required("rateUsBtn", rateUsBtn);
  v.required("rateYesBtn", rateYesBtn);
  v.required("rateNoBtn", rateNoBtn);
  v.required("moreGameYesBtn", moreGameYesBtn);
  v.required("moreGameNoBtn", moreGameNoBtn);
  v.required("exitBtn", exitBtn);
  v.required("exitYesBtn", exitYesBtn);
  v.required("exitNoBtn", exitNoBtn);
  v.field("settingCloseBtn", settingCloseBtn);
  v.required("rankingBtn", rankingBtn);
  v.required("talentBtn", talentBtn);
  v.field("watchVideoBtn", watchVideoBtn);
  v.required("DailyRewardBtn", DailyRewardBtn);
  v.field("unlockedAllLevelsBtn", unlockedAllLevelsBtn);
  v.field("unlockedAllWeaponsBtn", unlockedAllWeaponsBtn);
  v.field("privacyLink", privacyLink);
  v.field("moreGamesLink", moreGamesLink);
  v.field("storeHost", storeHost);
  v.field("testDailyreward", testDailyreward);
  // Update sets this to 0 every frame, and `levels` too is replaced unless testDailyreward is on,
  // so values loaded here last only until the first Update.
  v.field("currentEnvironment", currentEnvironment);
  v.field("levels", levels);
  v.field("levelListRoad", levelListRoad);
  // This and the next entry expose values shared by the whole class, so a visitor that writes them
  // changes them for every user, not just for this object.
  v.field("CamsAreoff", CamsAreoff.get());
  v.field("isFromMainMenu", isFromMainMenu.get());
}

void MainMenuController::operations(engine::OperationList& ops) {
  // Wraps a method without parameters; whatever argument the caller supplies is ignored.
  auto add = [&](const char* name, void (MainMenuController::*fn)()) {
    ops.add(name, [this, fn](const engine::OperationArg&) { (this->*fn)(); });
  };
  // Turns the integer argument into a bool: 1 gives true and 0 gives false. An argument of another
  // type makes get_if return null, which counts as false, so for a panel method it means closing.
  auto addBool = [&](const char* name, void (MainMenuController::*fn)(bool)) {
    ops.add(name, [this, fn](const engine::OperationArg& a) {
      const int* v = std::get_if<int>(&a);
      (this->*fn)(v && *v != 0);
    });
  };
  // Only methods taking nothing or one bool fit these two helpers; the dialog handlers that take a
  // panel are reached through wireButtons instead.
  add("OnStartBtnClick", &MainMenuController::OnStartBtnClick);
  add("OnSettingsBtnClick", &MainMenuController::OnSettingsBtnClick);
  add("OnRankingBtnClick", &MainMenuController::OnRankingBtnClick);
  add("OnTalentsBtnClick", &MainMenuController::OnTalentsBtnClick);
  add("GoToTeamSelection", &MainMenuController::GoToTeamSelection);
  add("BackFromTeamSelection", &MainMenuController::BackFromTeamSelection);
  add("GoToGunSelection", &MainMenuController::GoToGunSelection);
  add("OpenStore", &MainMenuController::OpenStore);
  add("OpenUnlockAllWeapons", &MainMenuController::OpenUnlockAllWeapons);
  add("OpenDailyRewardDialogue", &MainMenuController::OpenDailyRewardDialogue);
  add("OnWatchVideoBtnClick", &MainMenuController::OnWatchVideoBtnClick);
  add("OnExitBtnClick", &MainMenuController::OnExitBtnClick);
  add("OnMoreGamesBtnClick", &MainMenuController::OnMoreGamesBtnClick);
  add("onRemoveAdsBtnClick", &MainMenuController::onRemoveAdsBtnClick);
  add("SetLowQuality", &MainMenuController::SetLowQuality);
  add("SetMediumQuality", &MainMenuController::SetMediumQuality);
  add("SetHighQuality", &MainMenuController::SetHighQuality);
  add("CheckForMusic", &MainMenuController::CheckForMusic);
  add("ShowLoadingScreen", &MainMenuController::ShowLoadingScreen);
  // Called by name, this loads at once, skipping the loading screen, the delay and the pending
  // check of ShowLoadingScreen.
  add("LoadScene", &MainMenuController::LoadScene);
  addBool("ShowLevelSelection", &MainMenuController::ShowLevelSelection);
  addBool("ShowItemSelectionPanel", &MainMenuController::ShowItemSelectionPanel);
  addBool("OpenPlayerProfile", &MainMenuController::OpenPlayerProfile);
  addBool("TopBarBtnsStatus", &MainMenuController::TopBarBtnsStatus);
}

}  // namespace game
