#pragma once
// Test doubles for the partner roles whose real components live in higher folders or do not
// exist yet. Each records what it was asked; claimRole() puts it in the role's slot the way the
// real instance does while it is the instance.
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "roles/CashBundlesRole.h"
#include "roles/LevelEnemyCountRole.h"
#include "roles/LevelListUiRole.h"
#include "roles/LevelOutcomeRole.h"
#include "roles/MainMenuOffersRole.h"
#include "roles/MessagePopupRole.h"
#include "roles/MissionOutcomeRole.h"
#include "roles/Partner.h"
#include "roles/PlayerControllerRole.h"
#include "roles/TopBarRole.h"

namespace testing_roles {

// Adds a `Double` on a new object of `w` and claims `Role` with it.
template <class Role, class Double>
Double& claimRole(engine::World& w, const char* name = "RoleDouble") {
  // The world owns the new object, so the returned reference is good only until that object or the
  // world is destroyed. The world must therefore outlive every use of the double.
  auto& d = w.CreateGameObject(name).AddComponent<Double>();
  // Double has to derive from both engine::Component and Role, since the same pointer serves as
  // role and owner. Claiming the same role again in one world replaces the earlier double.
  game::Partner<Role>::claim(&d, &d);
  return d;
}

struct PopupDouble : engine::Component, game::MessagePopup {
  std::vector<std::pair<std::string, std::string>> messages;  // (type, msg)
  std::vector<std::string> offers;
  void SetMessageText(const std::string& type, const std::string& msg) override { messages.emplace_back(type, msg); }
  void OfferPopupActive(const std::string& type) override { offers.push_back(type); }
  // Shares the offers list with OfferPopupActive, so the suffix tells the two calls apart: type
  // "Cash" is stored as "Cash (pause or fail)".
  void OfferPopupFromPauseOrFail(const std::string& type) override { offers.push_back(type + " (pause or fail)"); }
};

struct TopBarDouble : engine::Component, game::TopBar {
  int shown = 0, hidden = 0, cashRefreshed = 0, cashPlus = 0;
  // One list for all three buttons keeps the order of calls across them; repeated states are
  // recorded again, not merged.
  std::vector<std::string> buttons;  // "MoreGames on", "Settings off", ...
  void ShowTopBar() override { ++shown; }
  void HideTopBar() override { ++hidden; }
  void RefreshCashText() override { ++cashRefreshed; }
  void MoreGameBtnStatus(bool s) override { buttons.push_back(std::string("MoreGames ") + (s ? "on" : "off")); }
  void SettingBtnStatus(bool s) override { buttons.push_back(std::string("Settings ") + (s ? "on" : "off")); }
  void WatchVideoBtnStatus(bool s) override { buttons.push_back(std::string("WatchVideo ") + (s ? "on" : "off")); }
  void CashPlusBtnClick() override { ++cashPlus; }
  // Hands out the double's own object, so whatever a caller does to the bar's object can be
  // checked on the double.
  engine::GameObject& topBarObject() override { return gameObject(); }
};

struct MenuOffersDouble : engine::Component, game::MainMenuOffers {
  int levelsHidden = 0, weaponsHidden = 0, moreGames = 0;
  void HideUnlockAllLevelsOffer() override { ++levelsHidden; }
  void HideUnlockAllWeaponsOffer() override { ++weaponsHidden; }
  void OnMoreGamesBtnClick() override { ++moreGames; }
};

struct CashBundlesDouble : engine::Component, game::CashBundles {
  int icons = 0, screens = 0;
  std::vector<std::string> unlocks;
  void ShowIcon() override { ++icons; }
  void ShowCashBundleScreen() override { ++screens; }
  void UnlockThroughCashBundles(const std::string& type) override { unlocks.push_back(type); }
};

struct LevelOutcomeDouble : engine::Component, game::LevelOutcome {
  int completed = 0, failed = 0;
  void SetLevelComplete() override { ++completed; }
  void ShowLevelFailedPanel() override { ++failed; }
};

// Counts calls only: removed rises by one per update, and no number of remaining enemies is kept.
struct LevelEnemyCountDouble : engine::Component, game::LevelEnemyCount {
  int removed = 0;
  void UpdateEnemyCount() override { ++removed; }
};

struct LevelListUiDouble : engine::Component, game::LevelListUi {
  int headshots = 0, loadingShown = 0;
  void ShowHeadshotTxt() override { ++headshots; }
  void ShowLoadingPanel() override { ++loadingShown; }
};

// ShowLoadingPanel also exists on LevelListUiDouble; each double has its own counter, which shows
// which role was asked.
struct MissionOutcomeDouble : engine::Component, game::MissionOutcome {
  int completePanels = 0, weaponPanels = 0, zoomHidden = 0, loadingShown = 0, hudShown = 0;
  std::vector<std::string> collected;
  void LevelCompletePanelActive() override { ++completePanels; }
  void WeaponSelectionPanel() override { ++weaponPanels; }
  void HideZoomImage() override { ++zoomHidden; }
  void ShowCollectedText(const std::string& text) override { collected.push_back(text); }
  void ShowLoadingPanel() override { ++loadingShown; }
  void ShowPlayerHud() override { ++hudShown; }
};

struct PlayerControllerDouble : engine::Component, game::PlayerController {
  std::vector<int> switches;
  // Unlike carried, flags is an input: the test sets it and FlagsCaptured returns it unchanged.
  int carried = 0, flags = 0;
  void SwitchUnlockedWeapons(int weaponNumber) override { switches.push_back(weaponNumber); }
  void CarryOwnedWeapons() override { ++carried; }
  int FlagsCaptured() const override { return flags; }
};

}  // namespace testing_roles
