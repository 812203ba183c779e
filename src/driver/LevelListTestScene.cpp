/*
 * Sets up by hand a world in which game::LevelManager can run without a real menu. build starts
 * the services, creates the menu component, then the canvas with its two panels, and last wires
 * the widgets into the manager's fields. LevelListTestMenu claims the MainMenuScreens role in
 * Awake and answers MenuPanel from the two references build gives it. The Play button leads to its
 * ShowLoadingScreen, which loads the mission scene directly.
 */
#include "driver/LevelListTestScene.h"

#include "frontend/LevelManager.h"
#include "frontend/MainMenuScreens.h"
#include "platform/engine/World.h"
#include "roles/Partner.h"
#include "scenes/ServicesBootstrap.h"
#include "scenes/UiFactory.h"
#include "services/RXSoundManager.h"

namespace driver {

namespace {

// The stand-in main menu: what the level screen asks of the real one.
class LevelListTestMenu : public engine::Component, public game::MainMenuScreens {
 public:
  engine::Ref<engine::GameObject> levelSelection, itemSelection;
  void Awake() override { game::Partner<game::MainMenuScreens>::claim(this, this); }
  void OnButtonClickSound() override {
    if (auto* s = game::RXSoundManager::Instance()) s->PlayBtnClickSound();
  }
  // Only two panels exist here; any other value gets null.
  engine::GameObject* MenuPanel(Panel which) override {
    if (which == Panel::LevelSelectionPanel) return levelSelection.get();
    if (which == Panel::ItemSelectionPanel) return itemSelection.get();
    return nullptr;
  }
  void TopBarBtnsStatus(bool) override {}
  void ShowLoadingScreen() override { world().LoadScene("GamePlay"); }
  bool IsFromMainMenu() override { return false; }
  void ClearIsFromMainMenu() override {}
};

}  // namespace

void LevelListTestScene::build(engine::World& w) {
  using UF = scenes::UiFactory;
  std::string error;
  // A failed start is logged and the build goes on, so look for this message first when a later
  // step misbehaves.
  if (!game::ServicesBootstrap::Start(w, error)) w.log().error("services not started: " + error);
  auto& menu = w.CreateGameObject("Menu").AddComponent<LevelListTestMenu>();
  engine::GameObject& canvas = UF::canvas(w, "Canvas");
  engine::GameObject& levels = UF::panel(w, canvas, "LevelSelectionPanel", {640, 360, 1280, 720});
  engine::GameObject& items = UF::panel(w, canvas, "ItemSelectionPanel", {640, 360, 1280, 720}, true, false);
  // The component is made before the panels, so its references can be filled only here.
  menu.levelSelection = &levels;
  menu.itemSelection = &items;
  UF::button(w, items, "PlayButton", {640, 120, 220, 80}, "PLAY", UF::call(&menu, &LevelListTestMenu::ShowLoadingScreen));

  auto& lm = levels.AddComponent<game::LevelManager>();
  lm.LockedImage.name = "level_locked";
  lm.UnlockedImage.name = "level_open";
  // Names and click arguments count from 1, lm.Levels from 0: i = 4 makes "Level5" at x = 1040,
  // calls LevelClicked(5) and lands in Levels[4]. The 200 step leaves 40 between buttons 160 wide.
  for (int i = 0; i < 5; ++i) {
    auto& b = UF::button(w, levels, "Level" + std::to_string(i + 1), {240.0f + 200 * float(i), 400, 160, 160}, "",
                         UF::call(&lm, &game::LevelManager::LevelClicked, i + 1));
    // The button's first child is its label (UiFactory made it), the second its highlight.
    UF::image(w, b.gameObject(), "Highlight", {80, 80, 170, 170}, "level_highlight", false);
    lm.Levels.emplace_back(&b.gameObject());
  }
  lm.backBtn = &UF::button(w, levels, "BackButton", {120, 60, 160, 60}, "BACK");
  lm.selectBtn = &UF::button(w, levels, "SelectButton", {1160, 60, 160, 60}, "SELECT");
  lm.unlockLevelBtn = &UF::button(w, levels, "UnlockButton", {640, 60, 220, 60}, "UNLOCK NEXT");
  lm.CashTxt = &UF::text(w, levels, "Cash", {1160, 680, 200, 40}, "0");
}

}  // namespace driver
