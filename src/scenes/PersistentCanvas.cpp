/*
 * Sets up the user interface that stays alive from scene to scene. The entry point looks the
 * canvas up by name and returns it if it exists; otherwise it creates it, marks it to survive
 * loads, adds the overlays in drawing order and applies the layout to the finished tree. The class
 * stores no pointer of its own: lookups go through object names, so the names used when building
 * and when searching must agree.
 */
#include "scenes/PersistentCanvas.h"

#include "frontend/SettingsPanel.h"
#include "hud/CoinAnimate.h"
#include "hud/TopBarGameplay.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Slider.h"
#include "scenes/FrontendData.h"
#include "scenes/StoreObjects.h"
#include "scenes/UiFactory.h"
#include "scenes/UiLayout.h"

namespace scenes {

using UF = UiFactory;

// The search includes inactive objects, so a canvas that is switched off is still found and ensure
// does not build a second one.
engine::GameObject* PersistentCanvas::find(engine::World& w) { return w.FindIncludingInactive(kName); }

// Gives null if the canvas, its "SettingsPanel" child or the component on that child is absent, so
// it can be called before ensure has run.
game::SettingsPanel* PersistentCanvas::settingsPanel(engine::World& w) {
  engine::GameObject* canvas = find(w);
  engine::Transform* t = canvas ? canvas->transform().Find("SettingsPanel") : nullptr;
  return t ? t->gameObject().GetComponent<game::SettingsPanel>() : nullptr;
}

engine::GameObject& PersistentCanvas::ensure(engine::World& w, const FrontendData& data,
                                             const std::vector<engine::Ref<engine::Camera>>& sceneCameras) {
  // When the canvas is already there, `data` and `sceneCameras` go unused; only the call that
  // creates it reads them.
  if (engine::GameObject* existing = find(w)) return *existing;
  engine::GameObject& canvas = UF::canvas(w, kName, kSortingOrder);
  // The mark is set on the root, and the overlays are built beneath it, so they survive a load
  // together with it.
  w.DontDestroyOnLoad(canvas);
  buildTopBar(w, canvas, data);
  buildSettingsPanel(w, canvas, data, sceneCameras);
  // The cash-bundles store screen comes last, after the settings panel.
  StoreObjects::attachOverlay(w, canvas);
  // Runs after all the overlays are built, so the layout finds the complete tree.
  UiLayout::applyShipped(w, "persistent");
  return canvas;
}

// The component sits on a full-screen object, while the visible strip is its child "UIRoot", 80
// high and centred at y 680, so it spans y 640 to 720 at the top edge.
void PersistentCanvas::buildTopBar(engine::World& w, engine::GameObject& canvas, const FrontendData& data) {
  engine::GameObject& barGo = UF::panel(w, canvas, "TopBar", {640, 360, 1280, 720}, false);
  auto& bar = barGo.AddComponent<game::TopBarGameplay>();
  engine::GameObject& root = UF::panel(w, barGo, "UIRoot", {640, 680, 1280, 80}, true);
  bar._UIRoot = &root;
  UF::image(w, root, "CoinIcon", {760, 40, 50, 50}, "coin");
  bar._TextCoinsTOtal = &UF::text(w, root, "CashText", {880, 40, 180, 50}, "0", 30);
  // The cash counts up each time the bar shows (on entering the menu after a mission).
  root.AddComponent<game::CoinAnimate>().texts = {bar._TextCoinsTOtal};
  UF::button(w, root, "CashPlusBtn", {1000, 40, 60, 60}, "+", UF::call(&bar, &game::TopBarGameplay::CashPlusBtnClick));
  bar._SettingBtn = &UF::button(w, root, "SettingBtn", {1090, 40, 100, 60}, data.text("SettingsBtn"),
                                UF::call(&bar, &game::TopBarGameplay::OpenSettingPanel)).gameObject();
  bar._WatchvideoBtn = &UF::button(w, root, "WatchVideoBtn", {560, 40, 160, 60}, data.text("watchVideoBtn"),
                                   UF::call(&bar, &game::TopBarGameplay::RewardedVideoCoins)).gameObject();
  bar._MoreGamesBtn = &UF::button(w, root, "MoreGamesBtn", {380, 40, 160, 60}, data.text("MoreGamesBtn"),
                                  UF::call(&bar, &game::TopBarGameplay::OpenMoreGames)).gameObject();
  bar._ExitBtn = &UF::button(w, root, "ExitBtn", {1210, 40, 100, 60}, data.text("exitBtn"),
                             UF::call(&bar, &game::TopBarGameplay::ExitBtnClick)).gameObject();
  // The exit question hangs from the full-screen object, not from the strip, so its rect can be
  // centred on the screen and it does not depend on the strip's state.
  engine::GameObject& exitPanel = UF::panel(w, barGo, "ExitPanel", {640, 360, 600, 300}, true, false);
  bar._ExitPanel = &exitPanel;
  UF::text(w, exitPanel, "Question", {300, 200, 560, 60}, data.text("ExitQuestion"), 28);
  UF::button(w, exitPanel, "YesBtn", {180, 70, 180, 70}, data.text("Yes"), UF::call(&bar, &game::TopBarGameplay::OnExitYes));
  UF::button(w, exitPanel, "NoBtn", {420, 70, 180, 70}, data.text("No"), UF::call(&bar, &game::TopBarGameplay::OnExitNO));
}

// The component goes on the outer object and the window into its "UIRoot" child, so the window can
// be shown or hidden without touching the object that carries the component.
void PersistentCanvas::buildSettingsPanel(engine::World& w, engine::GameObject& canvas, const FrontendData& data,
                                          const std::vector<engine::Ref<engine::Camera>>& sceneCameras) {
  engine::GameObject& go = UF::panel(w, canvas, "SettingsPanel", {640, 360, 1280, 720}, false);
  auto& sp = go.AddComponent<game::SettingsPanel>();
  engine::GameObject& root = UF::panel(w, go, "UIRoot", {640, 340, 900, 560}, true, false);
  sp._UIRoot = &root;
  sp.otherCams = sceneCameras;
  sp.onSprite.name = "switch_on";
  sp.offSprite.name = "switch_off";
  UF::text(w, root, "Title", {450, 520, 600, 60}, data.text("SettingsTitle"), 36);

  UF::text(w, root, "SoundLabel", {200, 430, 240, 50}, data.text("SoundLabel"), 26);
  // The button gets no caption of its own because the word stands beside it; the state text, at
  // {80, 30} with size 160 by 60, fills the button instead.
  auto& sound = UF::button(w, root, "Sound", {450, 430, 160, 60}, "", UF::call(&sp, &game::SettingsPanel::OnSoundBtnClick));
  sp.Sound = &sound;
  sp.soundImage = sound.targetGraphic;
  sp.soundsOnOffText = &UF::text(w, sound.gameObject(), "State", {80, 30, 160, 60}, "ON", 22);

  UF::text(w, root, "MusicLabel", {200, 350, 240, 50}, data.text("MusicLabel"), 26);
  auto& music = UF::button(w, root, "Music", {450, 350, 160, 60}, "", UF::call(&sp, &game::SettingsPanel::OnMusicBtnClick));
  sp.Music = &music;
  sp.musicImage = music.targetGraphic;
  sp.musicOnOffText = &UF::text(w, music.gameObject(), "State", {80, 30, 160, 60}, "ON", 22);

  UF::text(w, root, "SensitivityLabel", {200, 270, 240, 50}, data.text("SensitivityLabel"), 26);
  auto& slider = UF::panel(w, root, "Sensitivity", {520, 270, 400, 30}, true).AddComponent<engine::ui::Slider>();
  sp.smoothMouse = &slider;
  // The lambda captures this Ref by value, since the slider may call it long after this function
  // has returned. Once the panel is gone, get() gives null and the change is ignored.
  engine::Ref<game::SettingsPanel> ref(&sp);
  slider.onValueChanged.AddListener([ref](float) {
    if (auto* p = ref.get()) p->ChangeSensitivity();
  });

  // The names, the operations, the image fields and the data's quality labels are matched by
  // index: 0 is low, 1 medium, 2 high. Reordering one of them alone would put a caption on the
  // wrong setting.
  const char* names[] = {"LowQuality", "MediumQuality", "HighQuality"};
  void (game::SettingsPanel::*ops[])() = {&game::SettingsPanel::SetLowQuality, &game::SettingsPanel::SetMediumQuality,
                                          &game::SettingsPanel::SetHighQuality};
  engine::Ref<engine::ui::Image>* images[] = {&sp.lowQualityImage, &sp.mediumQualityImage, &sp.highQualityImage};
  // The centres fall at x 250, 450 and 650, symmetrical about the middle of the 900 wide window.
  for (int i = 0; i < 3; ++i) {
    auto& b = UF::button(w, root, names[i], {250.0f + 200.0f * float(i), 170, 180, 60}, data.qualityLabels[std::size_t(i)],
                         UF::call(&sp, ops[i]));
    *images[i] = b.targetGraphic;
  }
  UF::button(w, root, "CloseBtn", {450, 60, 200, 60}, data.text("Close"), UF::call(&sp, &game::SettingsPanel::Hide));
}

}  // namespace scenes
