#pragma once
// A small menu world for the selection screens: a stand-in main menu with its three panels, a
// stand-in top bar that shows the stored cash whenever it is refreshed, and the message and offer
// popup. Each stand-in claims its role like the real one, and records what it was asked to do.
#include <string>

#include "frontend/MainMenuScreens.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "roles/Partner.h"
#include "progress/StoredKeys.h"
#include "roles/TopBarRole.h"
#include "store/GenericPopup.h"
#include "hud/MissionServicesRig.h"

namespace game::test_rig {

class FakeMenu : public engine::Component, public game::MainMenuScreens {
 public:
  engine::Ref<engine::GameObject> home, levels, items;
  int clicks = 0, loadingScreens = 0;
  bool fromMainMenu = false;
  int topBarButtons = -1;  // last TopBarBtnsStatus: 1 shown, 0 hidden, -1 never called

  void Awake() override { game::Partner<game::MainMenuScreens>::claim(this, this); }
  void OnButtonClickSound() override { ++clicks; }
  engine::GameObject* MenuPanel(Panel which) override {
    switch (which) {
      case Panel::MainMenuPanel: return home.get();
      case Panel::LevelSelectionPanel: return levels.get();
      case Panel::ItemSelectionPanel: return items.get();
    }
    return nullptr;
  }
  void TopBarBtnsStatus(bool state) override { topBarButtons = state ? 1 : 0; }
  void ShowLoadingScreen() override { ++loadingScreens; }
  bool IsFromMainMenu() override { return fromMainMenu; }
  void ClearIsFromMainMenu() override { fromMainMenu = false; }
};

class FakeTopBar : public engine::Component, public game::TopBar {
 public:
  std::string cashText;  // what the bar shows
  int refreshes = 0, cashPlus = 0;
  bool hidden = false;
  void Awake() override {
    game::Partner<game::TopBar>::claim(this, this);
    RefreshCashText();
  }
  void ShowTopBar() override { hidden = false; }
  void HideTopBar() override { hidden = true; }
  void MoreGameBtnStatus(bool) override {}
  void SettingBtnStatus(bool) override {}
  void WatchVideoBtnStatus(bool) override {}
  void RefreshCashText() override {
    ++refreshes;
    cashText = std::to_string(game::keys::Cash.get());
  }
  void CashPlusBtnClick() override { ++cashPlus; }
  engine::GameObject& topBarObject() override { return gameObject(); }
};

inline FakeMenu& addMenu(engine::World& w) {
  auto& menu = w.CreateGameObject("MainMenu").AddComponent<FakeMenu>();
  menu.home = &w.CreateGameObject("MainMenuPanel");
  menu.levels = &w.CreateGameObject("LevelSelectionPanel");
  menu.items = &w.CreateGameObject("ItemSelectionPanel");
  menu.levels->SetActive(false);
  menu.items->SetActive(false);
  return menu;
}

inline FakeTopBar& addTopBar(engine::World& w) { return w.CreateGameObject("TopBar").AddComponent<FakeTopBar>(); }

struct Popup {
  game::GenericPopup* popup = nullptr;
  engine::ui::Text* message = nullptr;
  engine::GameObject *weapons = nullptr, *levels = nullptr;
};

inline Popup addPopup(engine::World& w) {
  Popup p;
  auto& root = w.CreateGameObject("GenericPopup");
  auto& panel = w.CreateGameObject("Panel", &root.transform());
  p.message = &w.CreateGameObject("Message", &panel.transform()).AddComponent<engine::ui::Text>();
  panel.SetActive(false);
  auto offer = [&](const char* name) {
    auto& g = w.CreateGameObject(name, &root.transform());
    g.SetActive(false);
    return &g;
  };
  p.popup = &root.AddComponent<game::GenericPopup>();
  p.popup->messageText = p.message;
  p.popup->genericPopup = &panel;
  p.popup->unlockAllWeaponsPopup = p.weapons = offer("Weapons");
  p.popup->unlockAllLevelsPopup = p.levels = offer("Levels");
  p.popup->unlockAllGamePopup = offer("Game");
  return p;
}

// A button object with an image, as the level and weapon buttons are made.
inline engine::GameObject& addButton(engine::World& w, const std::string& name, engine::Transform* parent = nullptr) {
  auto& go = w.CreateGameObject(name, parent);
  go.AddComponent<engine::ui::Image>();
  go.AddComponent<engine::ui::Button>();
  return go;
}

// A rewarded video shown by `show` (a screen's video button) that ends with `outcome`.
template <class Fn>
void watchVideo(engine::World& w, game::test_rig::Ads& ads, sdk::SimulatedAdNetwork::RewardedOutcome outcome, Fn show) {
  w.Step();
  ads.network->setRewardedAvailable(true);
  ads.network->tick(0);
  ads.network->setNextRewardedOutcome(outcome);
  show();
  ads.network->tick(0);
}

inline bool interactable(const engine::GameObject& go) { return go.GetComponent<engine::ui::Button>()->interactable; }

}  // namespace game::test_rig
