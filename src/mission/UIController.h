#pragma once
// The level-list mission's interface: the objectives panel (shown with the game stopped), the
// enemy count, the time, the head-shot notice, the complete, fail and pause panels, the loading
// panel, the change-view button and the fade over the end of a level's cut-scene.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WorldStatic.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "roles/LevelListUiRole.h"

namespace fpskit { class PlayerCamera; }

namespace game {

class UIController : public engine::Component, public LevelListUi {
 public:
  static constexpr float kCutSceneLength = 5;     // seconds from the objectives' OK to the fade
  static constexpr float kHideCutSceneDelay = 2;  // seconds from the fade's start to the controls
  static constexpr float kFadeRate = 0.5f;        // opacity per second
  static constexpr float kFadeStep = 0.01f;       // seconds between opacity steps
  static constexpr float kHeadshotShown = 1.2f;   // seconds, game time
  static constexpr int kSceneWeapon = 6;          // the weapon SelectWeapon raises

  static engine::WorldStatic<engine::Ref<UIController>> instance;

  engine::Ref<engine::GameObject> playerControlsObj, gamePlayUIObj;  // shown and hidden together
  engine::Ref<engine::ui::Button> pauseBtn, changeViewBtn, OkBtn;
  engine::Ref<fpskit::PlayerCamera> playerCamera;                    // found at creation
  engine::Ref<engine::ui::Text> headshotTxt;
  engine::Ref<engine::GameObject> TimePanel;
  engine::Ref<engine::ui::Text> timeTxt;
  engine::Ref<engine::GameObject> EnemyCountObj;
  engine::Ref<engine::ui::Text> enemyCountTxt;
  engine::Ref<engine::GameObject> LevelCompletePanel, LevelFailedPanel, PausePanel, ObjectivePanel, LoadingPanel;
  engine::Ref<engine::ui::Text> ObjectivesTxt;
  engine::Ref<engine::ui::Image> FaderImg;

  void Awake() override;
  void OnDestroy() override;

  void ShowPlayerCOntrols(bool show);
  void SHowEnemyCountObj(bool show);
  void EnemyCountUpdate(int count);
  void SelectWeapon();
  void OnChangeViewClick();
  void ShowHeadshotTxt() override;
  void hideHeadshotTxt();
  void ShowLevelCompletePanel();
  void ShowLevelFailedPanel();
  void ShowPausePanel();
  void ShowObjectivePanel(const std::string& text);
  void OnOkBtnCick();
  void StartHidingScene();
  void HideCutscene();
  void ShowLoadingPanel() override;
  engine::Routine FadeIn();
  engine::Routine FadeOut();

  void reflect(engine::FieldVisitor& v) override;
  void operations(engine::OperationList& ops) override;

 private:
  void setFaderAlpha(float a);
};

}  // namespace game
