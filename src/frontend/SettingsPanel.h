#pragma once
// The persistent settings overlay, opened from the top bar's settings button in the menu and in
// missions: sound and music switches, the look sensitivity, the three quality presets. While it
// is open the extra cameras of the scene it was made in are off. One instance for the run: the
// first panel that wakes survives scene loads (it sits under the persistent canvas), later
// copies destroy their object. While it is the instance it is the game's SettingsPanelRole.
#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/WorldStatic.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/Text.h"
#include "kit/fpskit/LookControl.h"
#include "roles/SettingsPanelRole.h"

namespace game {

class SettingsPanel : public engine::Component, public SettingsPanelRole {
 public:
  static engine::WorldStatic<engine::Ref<SettingsPanel>> _instance;
  // The instance; when none is registered, the first panel in the loaded scenes (inactive ones too).
  static SettingsPanel* Instance();

  // --- scene data ---
  engine::Ref<engine::GameObject> _UIRoot;
  engine::Ref<engine::ui::Button> Sound, Music;
  engine::Ref<engine::ui::Image> soundImage, musicImage;
  engine::ui::Sprite onSprite, offSprite;
  engine::Ref<engine::ui::Text> soundsOnOffText, musicOnOffText;
  engine::Ref<engine::ui::Image> lowQualityImage, mediumQualityImage, highQualityImage;
  std::vector<engine::Ref<engine::Camera>> otherCams;  // off while the panel is open
  engine::Ref<engine::ui::Slider> smoothMouse;          // the look-sensitivity slider
  // --- runtime ---
  engine::Ref<fpskit::LookControl> smoothMouseLook;  // the look component the last change found
  std::string sceneName;                             // the active scene at the last music toggle

  static constexpr float kStoredPerSlider = 3;  // "touchsmooths" = slider value x 3
  static constexpr float kLookPerSlider = 9;    // look sensitivity = slider value x 3 x 3

  void Show() override;
  void Hide();
  void SetValues();
  void OnSoundBtnClick();
  void OnMusicBtnClick();
  void ChangeSensitivity();
  void SetLowQuality();
  void SetMediumQuality();
  void SetHighQuality();

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;
  void reflect(engine::FieldVisitor& v) override;
  void operations(engine::OperationList& ops) override;

 private:
  void camerasBack();  // the panel closed: the extra cameras on again
  void applyQuality(int stored, int engineLevel, engine::Ref<engine::ui::Image>& white);
  bool camsOff_ = false;  // this panel switched its cameras off and has not given them back
};

}  // namespace game
