#pragma once
// The persistent strip at the top of the screen: total cash, the cash-plus button, settings, a
// rewarded video for cash, more games and exit with its confirmation. Made with the main menu
// under the persistent canvas and kept for the whole run: the first bar that wakes is the
// instance, later copies destroy their object. While it is the instance it is the game's TopBar.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/WorldStatic.h"
#include "platform/engine/ui/Text.h"
#include "roles/TopBarRole.h"

namespace game {

class TopBarGameplay : public engine::Component, public TopBar {
 public:
  static engine::WorldStatic<engine::Ref<TopBarGameplay>> _instance;
  static TopBarGameplay* Instance();  // the live bar or null

  // --- scene data ---
  engine::Ref<engine::ui::Text> _TextCoinsTOtal;  // total cash in decimal
  std::string _sceneName = "MainMenu";            // loaded by OpenMainMenu
  engine::Ref<engine::GameObject> _UIRoot;
  engine::Ref<engine::GameObject> _ExitPanel;
  engine::Ref<engine::GameObject> _ExitBtn;
  engine::Ref<engine::GameObject> _SettingBtn;
  engine::Ref<engine::GameObject> _WatchvideoBtn;
  engine::Ref<engine::GameObject> _MoreGamesBtn;

  void ShowTopBar() override;
  void HideTopBar() override;
  void ShowExitBtn();  // no effect
  void HideExitBtn();
  void MoreGameBtnStatus(bool state) override;
  void SettingBtnStatus(bool state) override;
  void WatchVideoBtnStatus(bool state) override;
  void RefreshTotalCoinsTxt();
  void RefreshCashText() override { RefreshTotalCoinsTxt(); }

  // --- button actions ---
  void OpenSettingPanel();
  void RewardedVideoCoins();
  void OpenMainMenu();
  void OpenMoreGames();
  void CashPlusBtnClick() override;
  engine::GameObject& topBarObject() override { return gameObject(); }
  void ExitBtnClick();
  void OnExitYes();
  void OnExitNO();


  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void reflect(engine::FieldVisitor& v) override;
  void operations(engine::OperationList& ops) override;
};

}  // namespace game
