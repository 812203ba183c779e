// The menu's small dialogs: exit, privacy, rate us, more games, the settings dialog, the quality
// chooser, the rewarded-video banner and the first-run privacy notice.
#include "frontend/MainMenuController.h"
#include "frontend/NewPrivacyPolicy.h"
#include "frontend/SettingsPanel.h"
#include "platform/engine/Transform.h"
#include "progress/Economy.h"
#include "scenes/PersistentCanvas.h"
#include "scenes/MainMenuParts.h"
#include "scenes/UiFactory.h"

namespace scenes {

using UF = UiFactory;
using game::MainMenuController;

namespace {

// A yes/no dialog: its question, and the two buttons returned through the out references.
engine::GameObject& question(MainMenuParts& p, const std::string& name, const std::string& text,
                             engine::Ref<engine::ui::Button>& yes, engine::Ref<engine::ui::Button>& no) {
  engine::GameObject& panel = UF::panel(p.w, p.canvas, name, {640, 360, 640, 320}, true, false);
  UF::text(p.w, panel, "Question", {320, 220, 600, 80}, p.data.text(text), 28);
  yes = &UF::button(p.w, panel, "YesBtn", {190, 80, 200, 70}, p.data.text("Yes"));
  no = &UF::button(p.w, panel, "NoBtn", {450, 80, 200, 70}, p.data.text("No"));
  return panel;
}

}  // namespace

void buildDialogs(MainMenuParts& p) {
  engine::World& w = p.w;
  MainMenuController& m = p.menu;
  const FrontendData& d = p.data;
  m.ExitPanel = &question(p, "ExitPanel", "ExitQuestion", m.exitYesBtn, m.exitNoBtn);
  m.PrivacyPanel = &question(p, "PrivacyPanel", "PrivacyQuestion", m.privacyYesBtn, m.privacyNoBtn);
  m.RateUsPanel = &question(p, "RateUsPanel", "RateQuestion", m.rateYesBtn, m.rateNoBtn);
  m.MoreGamesPanel = &question(p, "MoreGamesPanel", "MoreGamesQuestion", m.moreGameYesBtn, m.moreGameNoBtn);

  // The menu's settings dialog is the persistent settings panel (sound, music, look sensitivity,
  // quality presets); its close button is the panel's own.
  if (auto* settings = PersistentCanvas::settingsPanel(w); settings && settings->_UIRoot) {
    m.SettingsPanel = settings->_UIRoot;
    if (auto* close = settings->_UIRoot->transform().Find("CloseBtn")) m.settingCloseBtn = close->gameObject().GetComponent<engine::ui::Button>();
  }

  // The quality chooser: closed after a choice.
  engine::GameObject& quality = UF::panel(w, p.canvas, "GraphicsQualityPanel", {640, 360, 760, 260}, true, false);
  m.graphicsQualityPanel = &quality;
  void (MainMenuController::*ops[])() = {&MainMenuController::SetLowQuality, &MainMenuController::SetMediumQuality,
                                        &MainMenuController::SetHighQuality};
  const char* names[] = {"LowQuality", "MediumQuality", "HighQuality"};
  engine::Ref<engine::ui::Image>* images[] = {&m.lowQualityImage, &m.mediumQualityImage, &m.highQualityImage};
  for (int i = 0; i < 3; ++i) {
    auto& b = UF::button(w, quality, names[i], {140.0f + 240.0f * float(i), 130, 200, 80}, d.qualityLabels[std::size_t(i)],
                         UF::call(&m, ops[i]));
    *images[i] = b.targetGraphic;
  }

  // The banner confirming the menu's video reward (hidden again 2.5 s after it shows).
  engine::GameObject& reward = UF::panel(w, p.canvas, "RewardPanel", {640, 600, 500, 80}, true, false);
  m.RewardPanel = &reward;
  UF::text(w, reward, "Text", {250, 40, 480, 60}, game::Economy::withAmount(d.text("RewardBanner"), game::Economy::current().mainMenuVideoCash), 30);

  // The privacy notice of the first run, over everything else of the menu.
  engine::GameObject& notice = UF::panel(w, p.canvas, "PrivacyNotice", {640, 360, 800, 300}, true, true);
  auto& policy = notice.AddComponent<game::NewPrivacyPolicy>();
  UF::text(w, notice, "Text", {400, 200, 760, 100}, d.text("PrivacyNotice"), 24);
  UF::button(w, notice, "OpenBtn", {250, 70, 240, 70}, d.text("PrivacyNoticeOpen"), UF::call(&policy, &game::NewPrivacyPolicy::OpenPrivacyLink));
  engine::Ref<engine::GameObject> noticeRef(&notice);
  UF::button(w, notice, "CloseBtn", {550, 70, 200, 70}, d.text("Close"), [noticeRef] {
    if (noticeRef) noticeRef->SetActive(false);
  });
}

}  // namespace scenes
