#pragma once
// The campaign screen of the menu: six environments of twenty levels. An environment opens by
// total progress (the unlocked levels summed over all environments reach its threshold) or by a
// rewarded video; a level opens when the one before it is completed or by a rewarded video. The
// screen leaves in the store what the mission reads: keys::SelectedEnvironment, keys::LevelNum(e) and
// keys::InfiniteMode = "No". Every fifth visit in a run asks the offer popup for "Unlock_All_Levels".
// Lives in the menu scene; `currentEnvironment` restarts at 0 with each load of it.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/WorldStatic.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/Text.h"

namespace game {

class NewLevelSelection : public engine::Component {
 public:
  static constexpr int kOfferEveryVisits = 5;
  static constexpr float kRewardPanelSeconds = 2.5f;  // game time

  // --- scene data ---
  std::vector<int> levelsToPlayToUnlockNewEnvironment;  // per environment; entry 0 unused
  std::vector<engine::Ref<engine::ui::Text>> levelsText;      // per level button
  std::vector<engine::Ref<engine::GameObject>> envirnSelectedImage;  // per environment
  std::vector<engine::Ref<engine::GameObject>> LevelButtons;  // per level (button + image)
  std::vector<engine::Ref<engine::ui::Image>> lockedImage;    // per level
  std::vector<engine::Ref<engine::GameObject>> LevelGlows;    // per level
  std::vector<engine::ui::Sprite> MapLevelBoxes;              // per environment
  engine::Ref<engine::GameObject> NextButton;
  engine::Ref<engine::GameObject> GunSelection;
  engine::Ref<engine::GameObject> RewardPanel;
  // The two rewarded-video unlock buttons (optional). Each is pressable only while its video
  // would open something: the level video while the selected environment has a level closed,
  // the environment video while the selected environment (not the first) is locked.
  engine::Ref<engine::ui::Button> levelVideoBtn;
  engine::Ref<engine::ui::Button> environmentVideoBtn;
  engine::Ref<engine::ui::Text> EnvironmentInfo;
  std::vector<std::string> EnvironmentTexts;                  // per environment

  // --- runtime ---
  int Completed_Level = 0;     // the shown environment's unlocked-level count as last read
  int currentEnvironment = 0;  // 0..5
  int totalPlayedLevels = 0;   // the sum the unlock rule used last
  static engine::WorldStatic<int> levelSelectionCounter;  // visits in this run

  // --- operations ---
  void SetCurrentEnvironment(int num);  // num outside 0..5 is ignored
  void LevelClicked(int Num);           // Num outside 0..19 is ignored
  void GoToMenu();
  void GoToGunSelection();
  void OnWatchVideoBtnClickLevelUnlock();
  void WatchVideoToUnlockMode();
  void SetCallAfterWatchVideo(int index);
  void UnlockAllLevelSuccess();
  void AwardPanelFalse();
  void SetLevelsText(int num);
  void EnvironmentSelectedImage(int index);
  void DisableLevels();

  // --- lifecycle ---
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void reflect(engine::FieldVisitor& v) override;
  void operations(engine::OperationList& ops) override;

 private:
  void setLevelPlayable(int i, bool playable);
  void setLevelInteractable(int i, bool on);
  void showPlayableCount();  // the enabling step's interactable buttons and "DervanLevels" line
  void playClick();
  // Opens environment e: its flags, and an open count of at least 1 (never lowered).
  static void openEnvironment(int e);
};

}  // namespace game
