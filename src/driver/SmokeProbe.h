#pragma once
// The tiny component of the built-in smoke scene: reacts to its buttons, slider and text field,
// and carries one reflected field of every kind so the driver's addresses, expectations and
// dumps have something real to work on.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Text.h"

namespace driver {

// A nested record, reflected as "limits.maxClicks" and so on.
struct SmokeLimits {
  int maxClicks = 5;         // clicks counted; later ones are ignored
  float minVolume = 0.1f;    // the slider's floor as the probe applies it
  void reflect(engine::FieldVisitor& v) {
    v.field("maxClicks", maxClicks);
    v.field("minVolume", minVolume);
  }
};

class SmokeProbe : public engine::Component {
 public:
  // --- wiring, set by the scene builder ---
  engine::Ref<engine::ui::Text> counterText;   // required: shows "Clicks: N"
  engine::Ref<engine::GameObject> panel;       // required: shown and hidden by TogglePanel
  engine::Ref<engine::GameObject> banner;      // shown bannerDelay seconds after Start
  std::vector<engine::Ref<engine::GameObject>> targets;

  // --- designer values ---
  float bannerDelay = 1.0f;   // seconds of game time
  float nextDelay = 0.5f;     // seconds of game time between the Next click and the load
  std::string nextScene;      // what the Next button loads
  SmokeLimits limits;

  // --- runtime ---
  int clicks = 0;
  float volume = 0.5f;
  bool panelShown = false;
  std::string playerName;
  std::vector<int> scores{10, 20, 30};
  int escapes = 0;       // frames in which the Escape key went down
  int fireDowns = 0;     // frames in which the "Fire" touch button went down
  bool fireHeld = false; // "Fire" held this frame
  int pointerTaps = 0;   // frames in which the pointer went down

  void Start() override;
  void Update() override;

  // Bound to the widgets.
  void OnPlayClicked();                       // counts a click (up to limits.maxClicks), stores "SmokeClicks"
  void OnVolumeChanged(float v);              // stores "SmokeVolume", never below limits.minVolume
  void OnNameEntered(const std::string& s);   // stores "SmokeName"
  void OnNextClicked();                       // loads nextScene after nextDelay
  void TogglePanel();

  void reflect(engine::FieldVisitor& v) override;
  // AddClicks int, SetName text, SetTimeScale float, TogglePanel.
  void operations(engine::OperationList& ops) override;

 private:
  void showClicks();
};

}  // namespace driver
