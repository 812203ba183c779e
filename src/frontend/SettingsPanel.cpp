/*
 * Runs the settings panel: one instance claims the shared slot and the partner role, and its root
 * object survives scene loads. Show loads the stored values into the widgets and switches the
 * listed cameras off; Hide or disabling the panel brings them back. Sound and music state belong
 * to RXSoundManager, while sensitivity and quality go to the stored keys and are applied to the
 * engine at once.
 */
#include "frontend/SettingsPanel.h"

#include <algorithm>

#include "frontend/MainMenuController.h"
#include "platform/engine/Application.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/engine/audio/AudioSource.h"
#include "roles/CashBundlesRole.h"
#include "roles/Partner.h"
#include "roles/TopBarRole.h"
#include "progress/SingleInstance.h"
#include "progress/StoredKeys.h"
#include "services/CrossPromoClientController.h"
#include "services/RXSoundManager.h"

namespace game {

engine::WorldStatic<engine::Ref<SettingsPanel>> SettingsPanel::_instance;

namespace {
const engine::Color kGray{0.5f, 0.5f, 0.5f, 1};

void showSwitch(engine::Ref<engine::ui::Text>& text, engine::Ref<engine::ui::Image>& image, bool on,
                const engine::ui::Sprite& onSprite, const engine::ui::Sprite& offSprite) {
  if (text) text->text = on ? "ON" : "OFF";
  if (image) image->sprite = on ? onSprite : offSprite;
}
}  // namespace

// Falls back to a search of the current world when no instance has claimed the slot, and gives
// null when there is no world.
SettingsPanel* SettingsPanel::Instance() {
  if (SettingsPanel* p = _instance.get().get()) return p;
  engine::World* w = engine::World::currentOrNull();
  return w ? w->FindObjectOfType<SettingsPanel>(true) : nullptr;
}

void SettingsPanel::Awake() {
  // A panel whose claim fails stops here, so it neither takes over the partner role nor makes its
  // root persistent.
  if (!claimInstance(_instance, *this)) return;
  Partner<SettingsPanelRole>::claim(this, this);
  world().DontDestroyOnLoad(transform().root().gameObject());
}

void SettingsPanel::OnDestroy() {
  releaseInstance(_instance, *this);
  Partner<SettingsPanelRole>::release(this);
}

// Covers a panel disabled without Hide. After Hide the cameras are already back and camerasBack
// returns at once.
void SettingsPanel::OnDisable() { camerasBack(); }

void SettingsPanel::Show() {
  if (auto* promo = CrossPromoClientController::Instance()) promo->HideIcons();
  SetValues();
  if (_UIRoot) _UIRoot->SetActive(true);
  // Just below the top bar in the drawing order, when both hang under the same parent.
  TopBar* bar = Partner<TopBar>::get();
  engine::Transform* barTransform = bar ? &bar->topBarObject().transform() : nullptr;
  engine::Transform& mine = transform();
  // Sibling indexes compare only under one parent, hence the parent tests. A bar at index 5 gives
  // the panel 4, and a bar at 0 gives 0 instead of -1.
  if (barTransform && barTransform != &mine && barTransform->parent() && barTransform->parent() == mine.parent())
    mine.SetSiblingIndex(std::max(0, barTransform->GetSiblingIndex() - 1));
}

void SettingsPanel::Hide() {
  if (_UIRoot) _UIRoot->SetActive(false);
  camerasBack();
  if (auto* store = Partner<CashBundles>::get()) store->ShowIcon();
}

void SettingsPanel::SetValues() {
  // Set without raising the slider's change event, so showing the stored value doesn't count as an
  // edit. The division undoes the multiplication in ChangeSensitivity.
  if (smoothMouse) smoothMouse->SetValueWithoutNotify(keys::touchsmooths.get() / kStoredPerSlider);
  for (auto& cam : otherCams)
    if (cam) cam->gameObject().SetActive(false);
  if (!otherCams.empty()) {
    MainMenuController::CamsAreoff = true;
    camsOff_ = true;
  }
  if (auto* sound = RXSoundManager::Instance()) {
    showSwitch(soundsOnOffText, soundImage, sound->isSoundON(), onSprite, offSprite);
    showSwitch(musicOnOffText, musicImage, sound->isMusicON(), onSprite, offSprite);
  }
}

// The camsOff_ flag ensures that this panel gives back cameras only after SetValues has switched
// them off, and only once, however many of Hide and OnDisable run.
void SettingsPanel::camerasBack() {
  if (!camsOff_) return;
  camsOff_ = false;
  for (auto& cam : otherCams)
    if (cam) cam->gameObject().SetActive(true);
  if (!otherCams.empty()) MainMenuController::CamsAreoff = false;
}

void SettingsPanel::OnSoundBtnClick() {
  auto* sound = RXSoundManager::Instance();
  if (!sound) return;
  // Read before the switch, since the new value, the label and the log line are all derived from
  // it: if sound was on, 0 is set and "OFF" is shown.
  bool wasOn = sound->isSoundON();
  sound->setSoundValue(wasOn ? 0 : 1);
  showSwitch(soundsOnOffText, soundImage, !wasOn, onSprite, offSprite);
  world().log().info(wasOn ? "OFF" : "ON");
  // Comes after the new value is set, so the click is requested under the new setting.
  sound->PlayBtnClickSound();
}

// Switching off stops the music and returns early. Switching on picks the track by the active
// scene; in a scene with neither name the setting and the widgets change but no track is started.
void SettingsPanel::OnMusicBtnClick() {
  auto* sound = RXSoundManager::Instance();
  if (!sound) return;
  sceneName = world().activeSceneName();
  if (sound->isMusicON()) {
    sound->setMusicValue(0);
    showSwitch(musicOnOffText, musicImage, false, onSprite, offSprite);
    sound->StopBgMusic();
    return;
  }
  sound->setMusicValue(1);
  if (musicOnOffText) musicOnOffText->text = "ON";
  const char* track = sceneName == "MainMenu" ? "Music_MainMenu" : sceneName == "GamePlay" ? "GamePlayBG" : nullptr;
  if (track) {
    sound->PlayBGMusic(track);
    if (sound->_audioSourceMusic) sound->_audioSourceMusic->volume = 0.7f;
  }
  if (musicImage) musicImage->sprite = onSprite;
}

void SettingsPanel::ChangeSensitivity() {
  float v = smoothMouse ? smoothMouse->value() : 0;
  // Looked up at each change because the panel outlives scenes, so a control found earlier may
  // belong to a scene that is gone. Where there is none, the value is still stored for later.
  smoothMouseLook = world().FindObjectOfType<fpskit::LookControl>();
  if (smoothMouseLook) smoothMouseLook->sensitivity = v * kLookPerSlider;
  keys::touchsmooths.set(v * kStoredPerSlider);
}

// The chosen image is recognised by its address, so `white` must be one of the three members; a
// copy would match none and leave all of them gray. Stored levels run from 1 to 3 and engine
// levels from 0 to 2, so medium is stored as 2 and applied as 1.
void SettingsPanel::applyQuality(int stored, int engineLevel, engine::Ref<engine::ui::Image>& white) {
  for (auto* img : {&lowQualityImage, &mediumQualityImage, &highQualityImage})
    if (*img) (*img)->color = img == &white ? engine::Color::white() : kGray;
  keys::QualityLevel.set(stored);
  engine::QualitySettings::SetQualityLevel(engineLevel);
  if (auto* sound = RXSoundManager::Instance()) sound->PlayBtnClickSound();
}

void SettingsPanel::SetLowQuality() { applyQuality(1, 0, lowQualityImage); }
void SettingsPanel::SetMediumQuality() { applyQuality(2, 1, mediumQualityImage); }
void SettingsPanel::SetHighQuality() { applyQuality(3, 2, highQualityImage); }

void SettingsPanel::reflect(engine::FieldVisitor& v) {
  v.required("_UIRoot", _UIRoot);
  v.required("Sound", Sound);
  v.required("Music", Music);
  v.required("soundImage", soundImage);
  v.required("musicImage", musicImage);
  v.field("onSprite", onSprite);
  v.field("offSprite", offSprite);
  v.required("soundsOnOffText", soundsOnOffText);
  v.required("musicOnOffText", musicOnOffText);
  v.field("lowQualityImage", lowQualityImage);
  v.field("mediumQualityImage", mediumQualityImage);
  v.field("highQualityImage", highQualityImage);
  v.field("otherCams", otherCams);
  v.field("smoothMouse", smoothMouse);
  v.field("smoothMouseLook", smoothMouseLook);
  v.field("sceneName", sceneName);
}

void SettingsPanel::operations(engine::OperationList& ops) {
  // Wraps a method without parameters and drops the operation's argument. The method pointer is
  // captured by value because the lambda outlives this helper's call.
  auto add = [&](const char* name, void (SettingsPanel::*fn)()) {
    ops.add(name, [this, fn](const engine::OperationArg&) { (this->*fn)(); });
  };
  add("Show", &SettingsPanel::Show);
  add("Hide", &SettingsPanel::Hide);
  add("SetValues", &SettingsPanel::SetValues);
  add("OnSoundBtnClick", &SettingsPanel::OnSoundBtnClick);
  add("OnMusicBtnClick", &SettingsPanel::OnMusicBtnClick);
  add("ChangeSensitivity", &SettingsPanel::ChangeSensitivity);
  add("SetLowQuality", &SettingsPanel::SetLowQuality);
  add("SetMediumQuality", &SettingsPanel::SetMediumQuality);
  add("SetHighQuality", &SettingsPanel::SetHighQuality);
}

}  // namespace game
