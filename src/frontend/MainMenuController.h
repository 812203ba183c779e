#pragma once
// The hub of the scene "MainMenu": opens and closes the menu's panels, runs the small dialogs
// (exit, privacy, rate us, more games, daily reward), grants the menu's rewarded-video cash,
// applies the graphics quality presets, and starts the loading screen and the mission scene of
// the chosen environment. Made anew with every load of the menu scene; `instance` is the menu of
// the loaded menu scene, and while it is, it is the game's MainMenuOffers and the selection
// screens' MainMenuScreens.
//
// The other front-end screens (the selection panels, talents, team, profile) reach back through
// `instance` for the click sound, the panels and the start of the mission.
#include <string>
#include <vector>

#include "frontend/MainMenuScreens.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/WorldStatic.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "roles/MainMenuOffersRole.h"

namespace game {

class MainMenuController : public engine::Component, public MainMenuOffers, public MainMenuScreens {
 public:
  static engine::WorldStatic<engine::Ref<MainMenuController>> instance;
  // True while the settings panel keeps the extra cameras off; the menu then leaves them alone.
  static engine::WorldStatic<bool> CamsAreoff;
  // Set when the weapon selection is opened from the menu's own button; cleared by its back button.
  static engine::WorldStatic<bool> isFromMainMenu;

  // --- scene data ---
  std::vector<engine::Ref<engine::Camera>> otherCams;  // off while the exit dialog is open
  engine::Ref<engine::ui::Image> lowQualityImage, mediumQualityImage, highQualityImage;
  engine::Ref<engine::ui::Text> playerNameText;
  engine::Ref<engine::GameObject> dailyRewardPanel;  // its first child holds the dialog's content
  engine::Ref<engine::GameObject> graphicsQualityPanel;
  engine::Ref<engine::GameObject> ExitPanel;
  engine::Ref<engine::GameObject> SettingsPanel;
  engine::Ref<engine::GameObject> MainMenuPanel;
  engine::Ref<engine::GameObject> PrivacyPanel, RateUsPanel, MoreGamesPanel;
  engine::Ref<engine::GameObject> LevelSelectionPanel;
  engine::Ref<engine::GameObject> ItemSelectionPanel;
  engine::Ref<engine::GameObject> LoadingScreenObj;
  engine::Ref<engine::GameObject> LockDailyReward;
  engine::Ref<engine::GameObject> RewardPanel;
  engine::Ref<engine::GameObject> rankingPanel, talentPanel, gunSelectionPanel, teamSelectionPanel, playerProfilePanel;
  engine::Ref<engine::ui::Button> StartBtn, SpecialOffer, privacyBtn, privacyYesBtn, privacyNoBtn, rateUsBtn, rateYesBtn,
      rateNoBtn, moreGameYesBtn, moreGameNoBtn, exitBtn, exitYesBtn, exitNoBtn, settingCloseBtn, rankingBtn, talentBtn,
      watchVideoBtn;
  engine::Ref<engine::ui::Button> DailyRewardBtn;
  engine::Ref<engine::ui::Button> unlockedAllLevelsBtn, unlockedAllWeaponsBtn;
  std::string privacyLink;    // configuration
  std::string moreGamesLink;  // configuration
  std::string storeHost;      // host of the app store's details page (configuration)
  bool testDailyreward = false;  // developer override: the daily-reward gate uses `levels` as set
  int currentEnvironment = 0;    // set to 0 every frame
  int levels = 0;                // unlocked levels of the first environment, for the daily-reward gate
  // Runtime: the level was chosen on the single-list level screen, so LoadScene starts the
  // level-list mission "GamePlay" instead of a chapter. Set by that screen's select button (scene
  // wiring); cleared by the menu's other roads to a mission (start, the weapons button, the mode
  // chooser's entry) and with every load of the menu scene.
  bool levelListRoad = false;

  static constexpr float kRewardPanelSeconds = 2.5f;  // game time the reward banner stays
  static constexpr float kLoadingSeconds = 2.0f;      // loading screen before the mission scene
  static constexpr int kDailyRewardLevels = 4;        // open levels of environment 0 that unlock the daily reward

  // --- operations ---
  void OnButtonClickSound() override;
  void OnStartBtnClick();
  void OnSettingsBtnClick();
  void OnRankingBtnClick();
  void OnTalentsBtnClick();
  void GoToTeamSelection();
  void BackFromTeamSelection();
  void GoToGunSelection();
  void ShowLevelSelection(bool val);
  void ShowItemSelectionPanel(bool val);
  void OpenPlayerProfile(bool state);
  void OpenStore();
  void OpenUnlockAllWeapons();
  void OpenDailyRewardDialogue();
  void OnWatchVideoBtnClick();
  void AwardPanelFalse();
  void OnExitBtnClick();
  void OnExitYes();
  void OnPrivacyBtnClick();
  void OnPrivacyYesClick(engine::GameObject* panel);
  void OnRateUsBtnClick();
  void OnRateYesClick(engine::GameObject* panel);
  void OnMoreGamesBtnClick() override;
  void OnMoreGamesYesClick(engine::GameObject* panel);
  void OnAllNoButtonClick(engine::GameObject* panel);
  void HideIcon();
  void onRemoveAdsBtnClick();
  void UnlockAllGameSuccess();
  void UnlockAllWeaponsSuccess();
  void SetLowQuality();
  void SetMediumQuality();
  void SetHighQuality();
  void CheckForMusic();
  void TopBarBtnsStatus(bool state) override;
  void ShowLoadingScreen() override;
  engine::GameObject* MenuPanel(Panel which) override;
  bool IsFromMainMenu() override { return isFromMainMenu.get(); }
  void ClearIsFromMainMenu() override { isFromMainMenu = false; }
  void LoadScene();
  // The daily-rewards dialog's claim hook: one call per successful claim with the day record's
  // stored-key name and amount; `daysSincePrevious` is the kit's whole days since the claim before.
  void DervanRewards(const std::string& key, int amount, int daysSincePrevious);
  void HideUnlockAllLevelsOffer() override;
  void HideUnlockAllWeaponsOffer() override;

  static constexpr const char* kLevelListScene = "GamePlay";
  // The scene loaded for a stored environment: "Chapter_" + (e + 1).
  static std::string ChapterSceneName(int environment);

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void reflect(engine::FieldVisitor& v) override;
  void operations(engine::OperationList& ops) override;

 private:
  void wireButtons();
  void applyQuality(int stored, int engineLevel, engine::Ref<engine::ui::Image>& white);
  bool loadingPending_ = false;  // a ShowLoadingScreen is waiting for its scene load
};

}  // namespace game
