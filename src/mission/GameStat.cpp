/*
 * Takes a mission from its start to a single outcome and on to the next scene, and switches the
 * panels, HUD pieces, advertising and trial weapon around it. CompleteFun and FailFun share
 * isGameEnd, so the first of them shuts out the other; each hands over to a delayed step,
 * Complete1 or Fail1, that opens a panel and stops game time. The statistics panel therefore waits
 * in real seconds, and Next, Restart and Home set the time scale back to 1 before loading. The
 * request says what is being played and whether the weapon is lent, and must stay in step with the
 * stored weapon keys. The statics outlive one mission, which lets completions be counted across
 * several.
 */
#include "mission/GameStat.h"

#include <array>
#include <string>

#include "mission/MissionHooksImpl.h"
#include "mission/MyNPCWaveManager.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "kit/fpskit/Player.h"
#include "kit/fpskit/Weapon.h"
#include "roles/CashBundlesRole.h"
#include "progress/Economy.h"
#include "progress/GameConfiguration.h"
#include "roles/MessagePopupRole.h"
#include "roles/Partner.h"
#include "progress/SingleInstance.h"
#include "progress/StoredIndex.h"
#include "progress/StoredKeys.h"
#include "services/CrossPromoBanner.h"
#include "services/CrossPromoClientController.h"
#include "services/PlaceholderName.h"
#include "services/RXAdsManager.h"
#include "services/RXAnalyticsManager.h"
#include "services/RXSoundManager.h"
#include "progress/Money.h"

namespace game {

engine::WorldStatic<engine::Ref<GameStat>> GameStat::instance;
// Next sets this to 1 just before it reloads the scene, and Start puts it back to 0.
engine::WorldStatic<int> GameStat::DummyVar;
// Counts completions across missions: the first three each have their own follow-up in
// CheckConditions, and the fourth offers a trial weapon and starts the count again. Failures do
// not count.
engine::WorldStatic<int> GameStat::levelCompleteCounter;
// Start writes this only for a mission without a trial weapon, so a lent weapon never replaces the
// one to be given back.
engine::WorldStatic<int> GameStat::rememberedOwnWeapon;

namespace {

constexpr int kMoreCoinsTalent = 1;
// These are indexes into the stored talent items, used for both the unlocked flag and the level
// number.
constexpr int kHealthTalent = 0, kAmmoTalent = 2, kFireRateTalent = 3, kReloadTalent = 4;
constexpr int kFirstTrialWeapon = 6, kLastTrialWeapon = 9;  // CARBINE, CQ16, M64C, PDR
constexpr int kFirstWeapon = 1, kLastWeapon = keys::kWeaponCount;
// Delays in game seconds stand still while the time scale is 0, so a pause during them postpones
// the panel.
constexpr float kCompleteDelay = 2.0f;        // game seconds from the counter's step to the panel
constexpr float kFailDelay = 2.5f;            // game seconds from the failure to the fail panel
constexpr float kMoreCoinsDelay = 10.0f;      // game seconds
constexpr float kTalentsBarSeconds = 2.0f;    // game seconds the talents bar stays up
constexpr float kStatsDelay = 1.0f;           // real seconds from a panel to its statistics
constexpr float kHeadshotImageSeconds = 2.0f; // real seconds

using Texts = std::array<const char*, 4>;  // levels 1..4
constexpr Texts kFifteenSteps = {"15%", "30%", "45%", "60%"};
constexpr Texts kFireRateTexts = {"15%", "35%", "50", "60"};
constexpr Texts kReloadTexts = {"10%", "20%", "30%", "40%"};

// The level of talent i as the player and weapons read it: in force only when unlocked is 1.
int talentLevel(int i) {
  // A locked talent reads as level 0 whatever level is stored, and talentRow shows no row for 0.
  return keys::ItemUnlocked(i).get() == 1 ? keys::ItemLevelNumber(i).get() : 0;
}

// Writes the text of `level` into `text` (levels outside 1..4 keep it) and shows the row above 0.
void talentRow(int level, const Texts& texts, const engine::Ref<engine::ui::Text>& text,
               const engine::Ref<engine::GameObject>& row) {
  // Level 2 writes the second text, "30%" in the fifteen-step table. Level 5 has no text, so the
  // row appears with the text it already had.
  if (level >= 1 && level <= 4 && text) text->text = texts[std::size_t(level - 1)];
  if (level > 0 && row) row->SetActive(true);
}

// An unset reference is skipped, so the panels passed through here may be missing from a scene
// without stopping the steps around them.
void setActive(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

void clickSound() {
  if (auto* sound = RXSoundManager::Instance()) sound->PlayBtnClickSound();
}

void logEvent(const std::string& name) {
  if (auto* analytics = RXAnalyticsManager::Instance()) analytics->LogEvent(name);
}

// The environment is 0-based and gets 1 added here, while levelNumber must already be 1-based:
// environment 0 and level 3 give "Episode-1-level-3".
std::string levelText(int environment, int levelNumber) {
  return "Episode-" + std::to_string(environment + 1) + "-level-" + std::to_string(levelNumber);
}

}  // namespace

// --- creation ---

void GameStat::Awake() {
  GamePlayAdsResume();
  GameConfiguration::SetGamePlayScreenFlags();
  if (auto* icons = CrossPromoClientController::Instance()) icons->HideIcons();
  setActive(tryWeaponBtn, false);
  MissionHooksImpl::ensureInstalled(world());
}

void GameStat::Start() {
  weapon = world().FindObjectOfType<fpskit::Weapon>();
  SingleTon();
  // Only the claimed instance goes on, so a duplicate cannot reset the time scale, DummyVar or the
  // remembered weapon.
  if (instance.get().get() != this) return;
  engine::Time::SetTimeScale(1);
  SelectedLevel = request.levelIndex("GameStat");
  DummyVar = 0;
  // What the kit keeps in memory: the own weapon of a mission begun without a trial weapon.
  if (!request.trialWeapon) rememberedOwnWeapon = request.weapon;
  if (!RewardOfLevels.empty()) {
    // Limits the index to the reward list: with 10 rewards, index 12 becomes 9. CompleteFun pays
    // by the same SelectedLevel, so the sum shown is the sum paid.
    const int used = clampIndex(SelectedLevel, 0, int(RewardOfLevels.size()) - 1, "GameStat", "level");
    SelectedLevel = used;
    if (RewardText) RewardText->text = std::to_string(RewardOfLevels[std::size_t(used)]);
  }
  if (doubleRewardedVideoBtn) doubleRewardedVideoBtn->interactable = true;
}

void GameStat::OnDestroy() {
  releaseInstance(instance, *this);
  Partner<MissionOutcome>::release(this);
}

void GameStat::SingleTon() {
  // The MissionOutcome role is claimed only together with the instance, so a duplicate never
  // receives the mission's outcome.
  if (claimInstance(instance, *this)) Partner<MissionOutcome>::claim(this, this);
}

// --- talents bar ---

void GameStat::CheckTalents() {
  if (keys::CombatValue.get() <= 0) return;
  // isPause chooses the bar, so PauseFun must set it before calling here.
  setActive(isPause ? talentsBarForPause : talentsBar, true);
  if (player) talentRow(talentLevel(kHealthTalent), kFifteenSteps, health, healthObject);
  if (weapon) {
    talentRow(talentLevel(kAmmoTalent), kFifteenSteps, moreBullets, moreBulletsObject);
    talentRow(talentLevel(kFireRateTalent), kFireRateTexts, rapidFire, rapidFireObject);
    talentRow(talentLevel(kReloadTalent), kReloadTexts, rapidReload, rapidReloadObject);
  }
  // coinsLvl is not read from the store here; it holds what MoreCoins last put there, unlike the
  // rows above, which look up their levels now.
  talentRow(coinsLvl, kFifteenSteps, moreCoins, moreCoinsObject);
  Invoke("DisableTalentsBar", kTalentsBarSeconds, [this] { DisableTalentsBar(); });
}

void GameStat::DisableTalentsBar() { setActive(talentsBar, false); }

// --- completion ---

void GameStat::CompleteFun() {
  // The first outcome stands: a mission that failed (or already completed) is not paid again.
  if (isGameEnd) return;
  setActive(weaponSelectionPanel, false);
  isGameEnd = true;
  if (auto* sound = RXSoundManager::Instance()) sound->PlaySound("iSR-Well_Done");
  if (auto& director = MyNPCWaveManager::instance.get()) director->useTime = false;

  // Start limits SelectedLevel only when the reward list has entries; this test covers the empty
  // list, where the mission ends without pay.
  if (SelectedLevel >= 0 && std::size_t(SelectedLevel) < RewardOfLevels.size())
    addCash(RewardOfLevels[std::size_t(SelectedLevel)]);

  const int e = request.environment;
  // Taken from the request again, not from SelectedLevel, which may have been cut down to fit the
  // reward list; progress must record the level really played.
  const int b = request.levelIndex("GameStat") + 1;  // 1-based number of the level just won
  const int c = keys::CompleteLevel(e).get();
  // The stored c acts as the highest open level. With c at 4, winning level 4 stores 5, and
  // winning level 2 again leaves 4 but sets LevelNum to 2. A level above c changes no progress and
  // logs no event.
  if (b <= c) {
    if (b == c) keys::CompleteLevel(e).set(c + 1);
    keys::LevelNum(e).set(b);
    logEvent(levelText(e, b) + "-complete");
  }
  CheckConditions();
}

void GameStat::restoreOwnWeapon() {
  // After an application restart the remembered weapon is 0; weapon 1 is the safe own weapon.
  int own = rememberedOwnWeapon;
  if (own < kFirstWeapon || own > kLastWeapon) own = kFirstWeapon;
  // The stored keys and the request change together. Clearing trialWeapon in the request matters
  // because both outcome paths test it to decide whether a weapon has to be given back.
  keys::Selected_Gun.set(own);
  keys::TryWeapon.set(0);
  request.weapon = own;  // this outcome's copy follows what it stores
  request.trialWeapon = false;
}

void GameStat::CheckConditions() {
  // The lent weapon goes back before any panel opens. The fourth completion's offer can lend a new
  // one through GaveTryWeapon, which writes the same keys, so giving back later would wipe out the
  // new loan.
  if (request.trialWeapon) restoreOwnWeapon();
  levelCompleteCounter = levelCompleteCounter + 1;
  switch (levelCompleteCounter.get()) {
    case 1:
      // The gift panel leads on to the complete panel (its reward or its "No Thanks").
      if (giftPanel) {
        giftPanel->SetActive(true);
        setActive(CompletePanel, false);
      } else {
        LevelCompletePanelActive();
      }
      break;
    case 2: {
      auto* popup = Partner<MessagePopup>::get();
      if (popup && keys::UNLOCK_ALL.get() == 0) popup->OfferPopupActive("Unlock_All_Game");
      else LevelCompletePanelActive();  // without the popup the complete panel still follows
      break;
    }
    case 3:
      // The rating panel opens at once and the complete panel follows after its usual delay, so
      // the player sees the request first.
      if (keys::rated.get() == 0) setActive(RateUsPanel, true);
      LevelCompletePanelActive();
      break;
    default:
      LevelCompletePanelActive();
      // The images and the button are set to the opposite of what GaveTryWeapon leaves behind, so
      // the offer can be taken again. Any count past 3 lands here and is reset to 0, which makes
      // the next completion the first of a new round.
      if (tryWeaponImage) tryWeaponImage->gameObject().SetActive(false);
      if (watchVideoImage) watchVideoImage->gameObject().SetActive(true);
      if (tryWeaponBtn) {
        if (auto* button = tryWeaponBtn->GetComponent<engine::ui::Button>()) button->interactable = true;
        tryWeaponBtn->SetActive(true);
      }
      levelCompleteCounter = 0;
      break;
  }
}

void GameStat::LevelCompletePanelActive() {
  CancelInvoke("Complete1");  // a second request replaces a pending one
  Invoke("Complete1", kCompleteDelay, [this] { Complete1(); });
}

void GameStat::Complete1() {
  if (auto* ads = RXAdsManager::Instance()) ads->ShowInterstitial(PlaceholderName::GamePlayComplete);
  if (keys::ItemUnlocked(kMoreCoinsTalent).get() == 1)
    Invoke("MoreCoins", kMoreCoinsDelay, [this] { MoreCoins(); });
  // Game time stops before the panel opens. ShowStatsPanel can still finish because it waits in
  // real seconds; a game-time wait would hang here.
  engine::Time::SetTimeScale(0);
  GamePlayAdsPause();
  setActive(CompletePanel, true);
  StartCoroutine(ShowStatsPanel());
}

engine::Routine GameStat::ShowStatsPanel() {
  co_await engine::WaitForSecondsRealtime{kStatsDelay};
  setActive(StatsPanel, true);
}

void GameStat::MoreCoins() {
  if (keys::ItemUnlocked(kMoreCoinsTalent).get() != 1) return;
  coinsLvl = keys::ItemLevelNumber(kMoreCoinsTalent).get();
  // Only levels 1 to 4 have a percentage; any other level leaves the button, its text and the
  // director's cash as they are.
  if (coinsLvl < 1 || coinsLvl > 4) return;
  percentageCoins = Economy::current().moreCoinsPercent(coinsLvl);
  setActive(moreCoinsBtn, true);
  if (moreCoinsText) moreCoinsText->text = "+" + std::to_string(percentageCoins) + "%";
  if (auto& director = MyNPCWaveManager::instance.get()) director->AddMoreCoins(percentageCoins);
}

// --- failure ---

void GameStat::FailFun(const std::string& Failtype) {
  if (isGameEnd) return;  // the first outcome stands
  setActive(weaponSelectionPanel, false);
  // Kept in a member because Fail1 needs the reason for its event only after the delay.
  FailDueTo = Failtype;
  isGameEnd = true;
  if (auto& director = MyNPCWaveManager::instance.get()) director->GameFailrComplete();
  // Given back at once rather than in Fail1, so leaving during the delay cannot keep the lent
  // weapon stored as the selected one.
  if (request.trialWeapon) restoreOwnWeapon();
  Invoke("Fail1", kFailDelay, [this] { Fail1(); });
}

void GameStat::Fail1() {
  const std::string& mode = request.mode;
  if (mode == "No") {
    if (auto* ads = RXAdsManager::Instance()) ads->ShowInterstitial(PlaceholderName::GamePlayFail);
    GamePlayAdsPause();
    setActive(FailPanel, true);
    StartCoroutine(ShowStatsPanel());
    // The level index is 0-based, so 1 is added for the event; the reason given to FailFun ends
    // the name.
    logEvent(levelText(request.environment, request.levelIndex("GameStat") + 1) + "-failed-" + FailDueTo);
  } else if (mode == "Yes") {
    // "Yes" is the endless mode: it has its own results panel and gets no interstitial or
    // statistics panel.
    setActive(FailPanelInifiniteMode, true);
    logEvent("Infinite Mode Level Fail!!!");
  }
  engine::Time::SetTimeScale(0);
}

// --- pause ---

void GameStat::PauseFun() {
  setActive(weaponSelectionPanel, false);
  // Set before CheckTalents, which reads it to pick the pause screen's talents bar.
  isPause = true;
  CheckTalents();
  clickSound();
  setActive(PausePanel, true);
  if (auto* ads = RXAdsManager::Instance()) ads->ShowInterstitial(PlaceholderName::PauseBtn);
  GamePlayAdsPause();
  engine::Time::SetTimeScale(0);
}

void GameStat::ResumeFun() {
  GamePlayAdsResume();
  isPause = false;
  clickSound();
  setActive(PausePanel, false);
  engine::Time::SetTimeScale(1);
}

void GameStat::SetTimeScaleToZero() {
  // activeInHierarchy also requires the panel's parents to be active, so time stops only while the
  // pause panel is really on screen; otherwise the call changes nothing.
  if (PausePanel && PausePanel->activeInHierarchy()) engine::Time::SetTimeScale(0);
}

// --- leaving ---

void GameStat::leaveMission() {
  GamePlayAdsContinue();
  clickSound();
  setActive(LoadingPanel, true);
  // The result and pause panels leave the time scale at 0, so it is restored before the load and
  // the next scene does not have to do it.
  engine::Time::SetTimeScale(1);
}

void GameStat::Next() {
  leaveMission();
  // This mark is the only difference from Restart; both reload the active scene.
  DummyVar = 1;
  world().LoadScene(world().activeSceneIndex());
}

void GameStat::Restart() {
  leaveMission();
  world().LoadScene(world().activeSceneIndex());
}

void GameStat::Home() {
  leaveMission();
  world().LoadScene("MainMenu");
}

// --- rewarded videos ---

void GameStat::WatchVideoForDoubleReward() {
  auto* ads = RXAdsManager::Instance();
  if (!ads) return;
  // The video may end after this component is gone. The callback tests the reference before use,
  // where a plain pointer could dangle, and any state other than the completed reward gives
  // nothing.
  engine::Ref<GameStat> self(this);
  ads->ShowRewardedVideo(PlaceholderName::LvlSelectionRewarded, [self](const std::string& adState, const std::string&) {
    if (self && adState == RXAdsManager::kRewardCompleteState) self->DoubleRewardCallback();
  });
}

void GameStat::DoubleRewardCallback() {
  // One double reward per mission: the button goes non-interactable with the first.
  if (doubleRewardedVideoBtn && !doubleRewardedVideoBtn->interactable) return;
  if (auto& director = MyNPCWaveManager::instance.get()) director->DoubleCash();
  // Turning the button off is what makes the test at the top stop a second callback from doubling
  // the cash again.
  if (doubleRewardedVideoBtn) doubleRewardedVideoBtn->interactable = false;
}

void GameStat::WatchVideoForTryWeapon() {
  auto* ads = RXAdsManager::Instance();
  if (!ads) return;
  // The upper end is passed as 10 so that weapon 9, the last trial weapon, can be drawn. The
  // callback reads the member when the reward arrives, so a new request before then replaces the
  // draw.
  randomNumberForWeapon = engine::Random::Range(kFirstTrialWeapon, kLastTrialWeapon + 1);
  engine::Ref<GameStat> self(this);
  ads->ShowRewardedVideo(PlaceholderName::LvlSelectionRewarded, [self](const std::string& adState, const std::string&) {
    if (self && adState == RXAdsManager::kRewardCompleteState) self->GaveTryWeapon(self->randomNumberForWeapon);
  });
}

void GameStat::GaveTryWeapon(int index) {
  // The keys carry the loan into later missions, and the request carries it to this mission's
  // outcome, where restoreOwnWeapon undoes both.
  keys::Selected_Gun.set(index);
  keys::TryWeapon.set(1);
  request.weapon = index;  // lent from now on: this mission's end gives it back too
  request.trialWeapon = true;
  if (tryWeaponImage) {
    tryWeaponImage->gameObject().SetActive(true);
    // The sprites start at the first trial weapon: weapon 8 uses slot 2 and needs at least three
    // sprites. The index range is tested before the slot is used, so a negative slot never reaches
    // the list; with too few sprites the old picture stays.
    const int slot = index - kFirstTrialWeapon;
    if (index >= kFirstTrialWeapon && index <= kLastTrialWeapon && std::size_t(slot) < weaponSrpites.size())
      tryWeaponImage->sprite = weaponSrpites[std::size_t(slot)];
  }
  if (watchVideoImage) watchVideoImage->gameObject().SetActive(false);
  if (tryWeaponBtn)
    if (auto* button = tryWeaponBtn->GetComponent<engine::ui::Button>()) button->interactable = false;
}

// --- HUD ---

void GameStat::DisableHeadshotImg() { StartCoroutine(HideHeadshotImage()); }

engine::Routine GameStat::HideHeadshotImage() {
  // Real seconds, so the image goes away on time even if the game is paused meanwhile.
  co_await engine::WaitForSecondsRealtime{kHeadshotImageSeconds};
  setActive(headShotImage, false);
}

void GameStat::FireBtnDisable(bool state) {
  // Despite the method's name, state is the wanted active state: true shows the fire buttons and
  // false hides them.
  for (auto& b : fireBtns) setActive(b, state);
}

void GameStat::WeaponSelectionPanel() {
  // Toggles on the panel's own flag, not on its visibility, so a hidden parent does not upset the
  // switching.
  if (weaponSelectionPanel) weaponSelectionPanel->SetActive(!weaponSelectionPanel->activeSelf());
}

void GameStat::HideZoomImage() {
  if (zoomImage && zoomImage->activeSelf()) zoomImage->SetActive(false);
}

void GameStat::ShowCollectedText(const std::string& text) {
  if (!CollectedText) return;
  CollectedText->text = text;
  CollectedText->gameObject().SetActive(true);
}

void GameStat::ShowLoadingPanel() { setActive(LoadingPanel, true); }

void GameStat::ShowPlayerHud() {
  setActive(playerCanvas, true);
  setActive(miniMapCanvas, true);
  setActive(playerCrossHairImage, true);
}

void GameStat::UnlockAllWeaponsSuccessCallback() {
  if (auto* bundles = Partner<CashBundles>::get()) bundles->UnlockThroughCashBundles("Unlock_All_Weapons");
}

// --- banner and cross-promotion ---

void GameStat::GamePlayAdsPause() {
  // The ordinary banner gives way to the cross-promotion banner while a panel is up;
  // GamePlayAdsResume swaps them back. The icons are hidden first, then shown for this screen.
  if (auto* ads = RXAdsManager::Instance()) ads->hideBanner();
  if (auto* banner = CrossPromoBanner::Instance()) banner->ShowCrossPromoBanner();
  if (auto* icons = CrossPromoClientController::Instance()) {
    icons->HideIcons();
    icons->ShowIcons(CrossPromoScreen::GamePlay);
  }
}

// For returning to play, so no cross-promotion icons remain; GamePlayAdsContinue differs only in
// showing the loading screen's icons.
void GameStat::GamePlayAdsResume() {
  if (auto* ads = RXAdsManager::Instance()) ads->showBanner();
  if (auto* banner = CrossPromoBanner::Instance()) banner->HideCrossPromoBanner();
  if (auto* icons = CrossPromoClientController::Instance()) icons->HideIcons();
}

void GameStat::GamePlayAdsContinue() {
  if (auto* ads = RXAdsManager::Instance()) ads->showBanner();
  if (auto* banner = CrossPromoBanner::Instance()) banner->HideCrossPromoBanner();
  if (auto* icons = CrossPromoClientController::Instance()) {
    icons->HideIcons();
    icons->ShowIcons(CrossPromoScreen::Loading);
  }
}

// --- reflection ---

void GameStat::reflect(engine::FieldVisitor& v) {
  // The first three are world statics, so a visitor that changes them changes values shared beyond
  // this component.
  v.field("DummyVar", DummyVar.get());
  v.field("levelCompleteCounter", levelCompleteCounter.get());
  v.field("rememberedOwnWeapon", rememberedOwnWeapon.get());
  v.required("headShotImage", headShotImage);
  v.field("zoomImage", zoomImage);
  v.field("miniMapCanvas", miniMapCanvas);
  v.field("playerCanvas", playerCanvas);
  v.field("playerCrossHairImage", playerCrossHairImage);
  v.field("gernadeMedicKitPanel", gernadeMedicKitPanel);
  v.field("fireBtns", fireBtns);
  v.required("PausePanel", PausePanel);
  v.required("FailPanel", FailPanel);
  v.field("FailPanelInifiniteMode", FailPanelInifiniteMode);
  v.required("CompletePanel", CompletePanel);
  v.required("StatsPanel", StatsPanel);
  v.field("weaponSelectionPanel", weaponSelectionPanel);
  v.field("giftPanel", giftPanel);
  v.field("RateUsPanel", RateUsPanel);
  v.required("LoadingPanel", LoadingPanel);
  v.field("talentsBar", talentsBar);
  v.field("talentsBarForPause", talentsBarForPause);
  v.field("health", health);
  v.field("moreCoins", moreCoins);
  v.field("moreBullets", moreBullets);
  v.field("rapidReload", rapidReload);
  v.field("rapidFire", rapidFire);
  v.field("healthObject", healthObject);
  v.field("moreCoinsObject", moreCoinsObject);
  v.field("moreBulletsObject", moreBulletsObject);
  v.field("rapidReloadObject", rapidReloadObject);
  v.field("rapidFireObject", rapidFireObject);
  v.field("SelectedLevel", SelectedLevel);
  v.field("CollectedText", CollectedText);
  v.field("RewardOfLevels", RewardOfLevels);
  v.required("RewardText", RewardText);
  v.field("moreCoinsBtn", moreCoinsBtn);
  v.field("moreCoinsText", moreCoinsText);
  v.field("weaponSrpites", weaponSrpites);
  v.field("randomNumberForWeapon", randomNumberForWeapon);
  v.field("tryWeaponImage", tryWeaponImage);
  v.field("watchVideoImage", watchVideoImage);
  v.field("tryWeaponBtn", tryWeaponBtn);
  v.required("doubleRewardedVideoBtn", doubleRewardedVideoBtn);
  v.field("crossImage", crossImage);
  v.field("player", player);
  v.field("weapon", weapon);
  v.field("coinsLvl", coinsLvl);
  v.field("percentageCoins", percentageCoins);
  v.field("FailDueTo", FailDueTo);
  v.field("isGameEnd", isGameEnd);
  v.field("isPause", isPause);
}

void GameStat::operations(engine::OperationList& ops) {
  // An argument of another type becomes an empty string, so FailFun still ends the mission, only
  // without a reason in its event.
  auto text = [](const engine::OperationArg& a) {
    return std::holds_alternative<std::string>(a) ? std::get<std::string>(a) : std::string();
  };
  auto integer = [](const engine::OperationArg& a, int def) {
    return std::holds_alternative<int>(a) ? std::get<int>(a) : def;
  };
  ops.add("CompleteFun", [this](const engine::OperationArg&) { CompleteFun(); });
  ops.add("FailFun", [this, text](const engine::OperationArg& a) { FailFun(text(a)); });
  ops.add("LevelCompletePanelActive", [this](const engine::OperationArg&) { LevelCompletePanelActive(); });
  ops.add("CheckTalents", [this](const engine::OperationArg&) { CheckTalents(); });
  ops.add("DisableTalentsBar", [this](const engine::OperationArg&) { DisableTalentsBar(); });
  ops.add("PauseFun", [this](const engine::OperationArg&) { PauseFun(); });
  ops.add("ResumeFun", [this](const engine::OperationArg&) { ResumeFun(); });
  ops.add("Next", [this](const engine::OperationArg&) { Next(); });
  ops.add("Restart", [this](const engine::OperationArg&) { Restart(); });
  ops.add("Home", [this](const engine::OperationArg&) { Home(); });
  ops.add("SetTimeScaleToZero", [this](const engine::OperationArg&) { SetTimeScaleToZero(); });
  ops.add("WatchVideoForDoubleReward", [this](const engine::OperationArg&) { WatchVideoForDoubleReward(); });
  ops.add("WatchVideoForTryWeapon", [this](const engine::OperationArg&) { WatchVideoForTryWeapon(); });
  // Without an integer argument the first trial weapon, 6, is lent.
  ops.add("GaveTryWeapon", [this, integer](const engine::OperationArg& a) { GaveTryWeapon(integer(a, kFirstTrialWeapon)); });
  ops.add("DisableHeadshotImg", [this](const engine::OperationArg&) { DisableHeadshotImg(); });
  // A missing argument counts as 1 and shows the buttons; 0 hides them.
  ops.add("FireBtnDisable", [this, integer](const engine::OperationArg& a) { FireBtnDisable(integer(a, 1) != 0); });
  ops.add("WeaponSelectionPanel", [this](const engine::OperationArg&) { WeaponSelectionPanel(); });
  ops.add("UnlockAllWeaponsSuccessCallback", [this](const engine::OperationArg&) { UnlockAllWeaponsSuccessCallback(); });
}

}  // namespace game
