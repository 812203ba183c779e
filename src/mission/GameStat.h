#pragma once
// The mission scene's outcome: pays the level reward, advances the stored progress, logs the
// completion and failure events, shows the complete or fail panel with the statistics, offers
// the double-reward and try-weapon videos and the occasional offers, and runs pause, resume,
// next, restart and home, the talents bar and the head-shot image. It decides nothing about
// winning or losing: the counters call CompleteFun, the clock and the player's death FailFun.
// While it is the instance it plays the MissionOutcome role for the other game folders.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WorldStatic.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/Text.h"
#include "progress/MissionRequest.h"
#include "roles/MissionOutcomeRole.h"

namespace fpskit {
class Player;
class Weapon;
}  // namespace fpskit

namespace game {

class GameStat : public engine::Component, public MissionOutcome {
 public:
  static engine::WorldStatic<engine::Ref<GameStat>> instance;

  MissionRequest request;  // what this mission plays (level, mode, weapon); set by the scene builder

  // 1 between pressing Next and the start of the next outcome component; read by the main menu.
  static engine::WorldStatic<int> DummyVar;
  // Completions since the last reset, cycling 1..4; for the life of the process, not stored.
  static engine::WorldStatic<int> levelCompleteCounter;
  // The player's own weapon number (keys::Selected_Gun at the start of the last mission begun
  // without a trial weapon); for the life of the process. 0 until such a mission started.
  static engine::WorldStatic<int> rememberedOwnWeapon;

  // --- HUD elements reached through instance ---
  engine::Ref<engine::GameObject> headShotImage;
  engine::Ref<engine::GameObject> zoomImage;
  engine::Ref<engine::GameObject> miniMapCanvas;
  engine::Ref<engine::GameObject> playerCanvas;
  engine::Ref<engine::GameObject> playerCrossHairImage;
  engine::Ref<engine::GameObject> gernadeMedicKitPanel;
  std::vector<engine::Ref<engine::GameObject>> fireBtns;

  // --- panels ---
  engine::Ref<engine::GameObject> PausePanel;
  engine::Ref<engine::GameObject> FailPanel;
  engine::Ref<engine::GameObject> FailPanelInifiniteMode;
  engine::Ref<engine::GameObject> CompletePanel;
  engine::Ref<engine::GameObject> StatsPanel;
  engine::Ref<engine::GameObject> weaponSelectionPanel;
  engine::Ref<engine::GameObject> giftPanel;
  engine::Ref<engine::GameObject> RateUsPanel;
  engine::Ref<engine::GameObject> LoadingPanel;

  // --- talents bar ---
  engine::Ref<engine::GameObject> talentsBar;
  engine::Ref<engine::GameObject> talentsBarForPause;
  engine::Ref<engine::ui::Text> health;
  engine::Ref<engine::ui::Text> moreCoins;
  engine::Ref<engine::ui::Text> moreBullets;
  engine::Ref<engine::ui::Text> rapidReload;
  engine::Ref<engine::ui::Text> rapidFire;
  engine::Ref<engine::GameObject> healthObject;
  engine::Ref<engine::GameObject> moreCoinsObject;
  engine::Ref<engine::GameObject> moreBulletsObject;
  engine::Ref<engine::GameObject> rapidReloadObject;
  engine::Ref<engine::GameObject> rapidFireObject;

  // --- level and rewards ---
  int SelectedLevel = 0;                             // runtime: 0-based level index
  engine::Ref<engine::ui::Text> CollectedText;       // coin pickups
  std::vector<int> RewardOfLevels;                   // completion reward by level index
  engine::Ref<engine::ui::Text> RewardText;
  engine::Ref<engine::GameObject> moreCoinsBtn;
  engine::Ref<engine::ui::Text> moreCoinsText;

  // --- try-weapon and double-reward videos ---
  std::vector<engine::ui::Sprite> weaponSrpites;     // trial weapons 6..9 as elements 0..3
  int randomNumberForWeapon = 0;                     // runtime: the drawn trial weapon
  engine::Ref<engine::ui::Image> tryWeaponImage;
  engine::Ref<engine::ui::Image> watchVideoImage;
  engine::Ref<engine::GameObject> tryWeaponBtn;      // carries a Button; hidden at creation
  engine::Ref<engine::ui::Button> doubleRewardedVideoBtn;
  engine::Ref<engine::ui::Image> crossImage;         // over the companion portrait while it is dead

  // --- kit references ---
  engine::Ref<fpskit::Player> player;                // source of the health talent
  engine::Ref<fpskit::Weapon> weapon;                // runtime: first weapon found at start

  // --- runtime ---
  int coinsLvl = 0;
  int percentageCoins = 0;
  std::string FailDueTo;
  bool isGameEnd = false;
  bool isPause = false;

  GameStat() = default;
  GameStat(const GameStat&) = default;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void SingleTon();
  void CompleteFun();
  void FailFun(const std::string& Failtype);
  void CheckConditions();
  void LevelCompletePanelActive() override;
  void Complete1();
  void Fail1();
  void MoreCoins();
  void CheckTalents();
  void DisableTalentsBar();
  void PauseFun();
  void ResumeFun();
  void Next();
  void Restart();
  void Home();
  void SetTimeScaleToZero();
  void WatchVideoForDoubleReward();
  void WatchVideoForTryWeapon();
  void DoubleRewardCallback();
  void GaveTryWeapon(int index);
  void DisableHeadshotImg();
  void FireBtnDisable(bool state);
  void WeaponSelectionPanel() override;
  void HideZoomImage() override;
  void ShowCollectedText(const std::string& text) override;
  void ShowLoadingPanel() override;
  void ShowPlayerHud() override;
  void UnlockAllWeaponsSuccessCallback();
  void GamePlayAdsPause();
  void GamePlayAdsResume();
  void GamePlayAdsContinue();

  void reflect(engine::FieldVisitor& v) override;
  void operations(engine::OperationList& ops) override;

 private:
  engine::Routine HideHeadshotImage();
  engine::Routine ShowStatsPanel();
  void restoreOwnWeapon();
  void leaveMission();
};

}  // namespace game
