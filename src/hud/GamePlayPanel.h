#pragma once
// The in-mission menu panels (pause and end-of-mission): home, replay, resume, next level, the
// sound and music switches, the look slider for the touch look pad and the entries to two
// offers. One class serves every panel; a panel without a resume or next button leaves it empty.
// Home, resume and next are bound to their buttons by the component at start; the scene binds
// the other actions.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/Text.h"

namespace fpskit {
class LookControl;
}

namespace game {

class GamePlayPanel : public engine::Component {
 public:
  // --- buttons ---
  engine::Ref<engine::ui::Button> HomeBtn;
  engine::Ref<engine::ui::Button> ReplayBtn;
  engine::Ref<engine::ui::Button> resumeBtn;  // may be empty
  engine::Ref<engine::ui::Button> nextBtn;    // may be empty

  // --- sound and music switches ---
  engine::ui::Sprite ONSprite;
  engine::ui::Sprite OFFSprite;
  engine::Ref<engine::ui::Image> SoundImg;
  engine::Ref<engine::ui::Image> MusicImg;
  engine::Ref<engine::ui::Text> soundsOnOffText;  // "ON" / "OFF"; may be empty
  engine::Ref<engine::ui::Text> musicOnOffText;   // "ON" / "OFF"; may be empty

  // --- offers ---
  engine::Ref<engine::GameObject> UnlockAllBtn;   // may be empty
  engine::Ref<engine::GameObject> UnlockGunsBtn;  // may be empty

  // --- look ---
  engine::Ref<engine::ui::Slider> SmoothMouseSlider;  // 0..1; may be empty
  engine::Ref<fpskit::LookControl> TouchPadFar;       // gets slider value x 3; may be empty

  // --- runtime ---
  int m_Scene = -1;       // build index of the active scene, taken by the music switch
  std::string sceneName;  // its name

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  // --- button actions ---
  void OnHomeBtnClick();
  void OnReplayBtnCLick();
  void OnResumeBtnClick();
  void OnNextBtnClick();
  void OnSoundBtnClick();
  void OnMusicBtnClick();
  void ChangetouchSmoothValue();  // the slider's value-changed action
  void OpenGunsPanel();
  void OpenUnlockAllPanel();

  // --- purchase success actions ---
  void RemoveAdsPurchased();
  void UnlockAllWeapons();

  void reflect(engine::FieldVisitor& v) override;
  void operations(engine::OperationList& ops) override;

 private:
  void showSwitch(engine::ui::Text* text, engine::ui::Image* img, bool on);
  void showLoadingPanel();
  void setTouchPad(float value);
};

}  // namespace game
