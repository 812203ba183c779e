#pragma once
// The built-in smoke scene, a stand-in until the real splash takes build index 0, and the scene the
// driver's own scenario plays. Layout (names are the driver's addresses):
//   Canvas                       Canvas
//     Title                      Text "Smoke test"
//     PlayButton                 Button -> SmokeProbe.OnPlayClicked; child Label (Text "Play")
//     Counter                    Text "Clicks: 0"
//     LockedButton               Button, not interactable
//     Volume                     Slider 0..1 at 0.5 -> SmokeProbe.OnVolumeChanged
//     NameField                  InputField (12 characters) -> SmokeProbe.OnNameEntered; child Text
//     NextButton                 Button -> SmokeProbe.OnNextClicked
//     Panel [inactive]           child CloseButton -> SmokeProbe.TogglePanel
//     Banner [inactive]          shown by the probe after its bannerDelay
//   Probe                        SmokeProbe
//   Targets                      children A and B (SmokeProbe.targets)
//   Services [survives loads]    made once, kept across loads
#include <string>

namespace engine {
class World;
}

namespace driver {

class SmokeScene {
 public:
  // `nextScene` is what the Next button loads.
  static void build(engine::World& w, const std::string& nextScene);
  // The scene the Next button leads to: a root "NextRoot" with a Text "Next scene".
  static void buildNext(engine::World& w);
};

}  // namespace driver
