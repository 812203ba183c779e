/*
 * Drives the in-mission menu panels: opening one loads the stored settings into its widgets, and
 * its actions write changes back to the stored keys, the sound manager and the look control.
 * Actions that leave the scene share one order: click sound, time scale back to 1, loading panel,
 * then the scene load. Sound, ads, popups and loading panels are looked up at the moment of use
 * and null-checked, so an absent one just skips its step.
 */
#include "hud/GamePlayPanel.h"

#include "platform/engine/Prefs.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "kit/fpskit/LookControl.h"
#include "progress/GameConfiguration.h"
#include "roles/LevelListUiRole.h"
#include "roles/MessagePopupRole.h"
#include "roles/MissionOutcomeRole.h"
#include "roles/Partner.h"
#include "progress/Saturating.h"
#include "progress/StoredKeys.h"
#include "roles/TopBarRole.h"
#include "services/RXAdsManager.h"
#include "services/RXSoundManager.h"

namespace game {

namespace {
// The stored keys::touchsmooths is the slider value x 3 (0.4 when nothing was stored).

void hideTopBar() {
  if (auto* bar = Partner<TopBar>::get()) bar->HideTopBar();
}

void clickSound() {
  if (auto* sound = RXSoundManager::Instance()) sound->PlayBtnClickSound();
}

// The type string goes to the popup unchanged and picks the offer; with no popup in the scene the
// press does nothing.
void openOffer(const char* type) {
  if (auto* popup = Partner<MessagePopup>::get()) popup->OfferPopupFromPauseOrFail(type);
}
}  // namespace

void GamePlayPanel::Start() {
  engine::Ref<GamePlayPanel> self(this);
  // Skips an empty button reference, so panels without resume or next need no special case. The
  // listener keeps a Ref rather than a bare pointer and tests it at click time, so a click that
  // comes after the panel is gone calls nothing.
  auto bind = [&self](engine::Ref<engine::ui::Button>& b, void (GamePlayPanel::*fn)()) {
    if (!b) return;
    b->onClick.AddListener([self, fn] {
      if (self) (self.get()->*fn)();
    });
  };
  bind(HomeBtn, &GamePlayPanel::OnHomeBtnClick);
  bind(resumeBtn, &GamePlayPanel::OnResumeBtnClick);
  bind(nextBtn, &GamePlayPanel::OnNextBtnClick);
}

void GamePlayPanel::OnEnable() {
  if (UnlockAllBtn && keys::UNLOCK_ALL.get() == 1) UnlockAllBtn->SetActive(false);
  if (UnlockGunsBtn && keys::UNLOCK_WEAPONS.get() == 1) UnlockGunsBtn->SetActive(false);
  // Read once, before the slider moves, and written back unchanged at the end, so anything the
  // slider's change action might store in between does not last.
  const float stored = keys::touchsmooths.get();
  // The stored value is three times the slider position: a stored 1.5 puts the slider at 0.5, and
  // the default 0.4 puts it at about 0.13.
  if (SmoothMouseSlider) SmoothMouseSlider->SetValue(stored / 3.0f);
  // With a slider the pad takes the value the slider now holds, so the two agree; without one the
  // pad takes the stored value directly.
  if (TouchPadFar && SmoothMouseSlider) setTouchPad(SmoothMouseSlider->value() * 3.0f);
  else if (TouchPadFar) setTouchPad(stored);
  auto* sound = RXSoundManager::Instance();
  if (soundsOnOffText && sound) showSwitch(soundsOnOffText.get(), SoundImg.get(), sound->isSoundON());
  if (musicOnOffText && sound) showSwitch(musicOnOffText.get(), MusicImg.get(), sound->isMusicON());
  // The value read (0.4 when nothing was stored), so a first opening stores the default.
  keys::touchsmooths.set(stored);
}

// Resume needs no call of its own to hide the bar, because deactivating the panel ends up here.
void GamePlayPanel::OnDisable() { hideTopBar(); }

// Changes only what is shown, not the setting; callers pass the new state. Text and image are
// tested separately, as either may be null.
void GamePlayPanel::showSwitch(engine::ui::Text* text, engine::ui::Image* img, bool on) {
  if (text) text->text = on ? "ON" : "OFF";
  if (img) img->sprite = on ? ONSprite : OFFSprite;
}

void GamePlayPanel::setTouchPad(float value) {
  if (TouchPadFar) TouchPadFar->sensitivity = value;
}

void GamePlayPanel::showLoadingPanel() {
  if (auto* ui = Partner<LevelListUi>::get()) {
    ui->ShowLoadingPanel();
    // Stops here so that only one loading panel is raised.
    return;
  }
  // The chapter scenes have no level-list interface; their loading panel is the outcome's.
  if (auto* outcome = Partner<MissionOutcome>::get()) outcome->ShowLoadingPanel();
}

// Stores the value and applies it at once, so the look speed changes while the slider is dragged:
// position 0.5 stores 1.5 and gives the pad 1.5.
void GamePlayPanel::ChangetouchSmoothValue() {
  if (!SmoothMouseSlider) return;
  const float value = SmoothMouseSlider->value() * 3.0f;
  keys::touchsmooths.set(value);
  setTouchPad(value);
}

void GamePlayPanel::OnHomeBtnClick() {
  clickSound();
  // Set before the load so the next scene does not inherit the speed the game had while this panel
  // was open.
  engine::Time::SetTimeScale(1);
  showLoadingPanel();
  world().LoadScene("MainMenu");
}

void GamePlayPanel::OnReplayBtnCLick() {
  clickSound();
  engine::Time::SetTimeScale(1);
  showLoadingPanel();
  world().LoadScene("GamePlay");
}

void GamePlayPanel::OnResumeBtnClick() {
  clickSound();
  engine::Time::SetTimeScale(1);
  gameObject().SetActive(false);
}

void GamePlayPanel::OnNextBtnClick() {
  clickSound();
  engine::Time::SetTimeScale(1);
  // Advanced before the load, so the scene that opens reads the new number: 4 becomes 5. The
  // saturating add stays at the top of the range instead of wrapping to a negative level.
  keys::SelectedLevel.set(saturatingAdd(keys::SelectedLevel.get(), 1));
  showLoadingPanel();
  world().LoadScene("GamePlay");
}

void GamePlayPanel::OnSoundBtnClick() {
  auto* sound = RXSoundManager::Instance();
  if (!sound) return;
  if (sound->isSoundON()) {
    sound->setSoundValue(0);
    showSwitch(soundsOnOffText.get(), SoundImg.get(), false);
  } else {
    sound->setSoundValue(1);
    showSwitch(soundsOnOffText.get(), SoundImg.get(), true);
  }
  // Comes after the new value is set, so the click is played under the new setting, not the old
  // one.
  sound->PlayBtnClickSound();
}

void GamePlayPanel::OnMusicBtnClick() {
  m_Scene = world().activeSceneIndex();
  // Read on each press, because the name decides below which track starts.
  sceneName = world().activeSceneName();
  auto* sound = RXSoundManager::Instance();
  if (!sound) return;
  if (sound->isMusicON()) {
    sound->setMusicValue(0);
    showSwitch(musicOnOffText.get(), MusicImg.get(), false);
    // Stopping the source is why switching music on again has to start a track from its name.
    if (sound->_audioSourceMusic) sound->_audioSourceMusic->Stop();
    return;
  }
  sound->setMusicValue(1);
  if (musicOnOffText) musicOnOffText->text = "ON";
  // The menu is matched by its exact name, chapter scenes by containing "Chapter", so "Chapter2"
  // would get GamePlayBG. Any other name starts no track here; only the setting and the switch
  // change. The volume is set after PlayBGMusic so that 0.7 is the level that stays.
  if (sceneName == "MainMenu") {
    sound->PlayBGMusic("Music_MainMenu");
    if (sound->_audioSourceMusic) sound->_audioSourceMusic->volume = 0.7f;
  } else if (sceneName.find("Chapter") != std::string::npos) {
    sound->PlayBGMusic("GamePlayBG");
    if (sound->_audioSourceMusic) sound->_audioSourceMusic->volume = 0.7f;
  }
  if (MusicImg) MusicImg->sprite = ONSprite;
}

void GamePlayPanel::OpenGunsPanel() { openOffer("Unlock_All_Weapons"); }

void GamePlayPanel::OpenUnlockAllPanel() { openOffer("Unlock_All_Game"); }

void GamePlayPanel::RemoveAdsPurchased() {
  // Stored first and outside the test, so the purchase is kept even when there is no ads manager.
  keys::RXNoAds_inapp.set(1);
  if (auto* ads = RXAdsManager::Instance()) {
    ads->hideBanner();
    ads->destroyBanner();
  }
}

// The offer button is not touched here; OnEnable reads UNLOCK_ALL and hides it the next time a
// panel opens.
void GamePlayPanel::UnlockAllWeapons() {
  // The everything-unlocked pack's success action: it hides the offers and ends the banner.
  keys::UNLOCK_ALL.set(1);
  if (auto* ads = RXAdsManager::Instance()) {
    ads->hideBanner();
    ads->destroyBanner();
  }
}

void GamePlayPanel::reflect(engine::FieldVisitor& v) {
  v.required("HomeBtn", HomeBtn);
  v.required("ReplayBtn", ReplayBtn);
  v.field("resumeBtn", resumeBtn);
  v.field("nextBtn", nextBtn);
  v.field("ONSprite", ONSprite);
  v.field("OFFSprite", OFFSprite);
  v.field("SoundImg", SoundImg);
  v.field("MusicImg", MusicImg);
  v.field("soundsOnOffText", soundsOnOffText);
  v.field("musicOnOffText", musicOnOffText);
  v.field("UnlockAllBtn", UnlockAllBtn);
  v.field("UnlockGunsBtn", UnlockGunsBtn);
  v.field("SmoothMouseSlider", SmoothMouseSlider);
  v.field("TouchPadFar", TouchPadFar);
  v.field("m_Scene", m_Scene);
  v.field("sceneName", sceneName);
}

void GamePlayPanel::operations(engine::OperationList& ops) {
  // Pairs a name with a method and ignores the operation's argument. The names are separate
  // strings, so renaming a method leaves its operation name as it was.
  auto add = [&ops, this](const char* name, void (GamePlayPanel::*fn)()) {
    ops.add(name, [this, fn](const engine::OperationArg&) { (this->*fn)(); });
  };
  add("OnHomeBtnClick", &GamePlayPanel::OnHomeBtnClick);
  add("OnReplayBtnCLick", &GamePlayPanel::OnReplayBtnCLick);
  add("OnResumeBtnClick", &GamePlayPanel::OnResumeBtnClick);
  add("OnNextBtnClick", &GamePlayPanel::OnNextBtnClick);
  add("OnSoundBtnClick", &GamePlayPanel::OnSoundBtnClick);
  add("OnMusicBtnClick", &GamePlayPanel::OnMusicBtnClick);
  add("ChangetouchSmoothValue", &GamePlayPanel::ChangetouchSmoothValue);
  add("OpenGunsPanel", &GamePlayPanel::OpenGunsPanel);
  add("OpenUnlockAllPanel", &GamePlayPanel::OpenUnlockAllPanel);
  add("RemoveAdsPurchased", &GamePlayPanel::RemoveAdsPurchased);
  add("UnlockAllWeapons", &GamePlayPanel::UnlockAllWeapons);
}

}  // namespace game
