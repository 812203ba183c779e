#pragma once
// The mission's objectives panel: shown half a second of game time after the scene starts,
// with game time stopped; its OK button starts the mission (time resumes, the clock starts, the
// banner comes back, the talents bar shows, two voice cues play).
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace fpskit {
class Footsteps;
}

namespace game {

class OnObjectives : public engine::Component {
 public:
  // --- editor ---
  engine::Ref<engine::GameObject> ObjectivePanel;

  // --- runtime ---
  engine::Ref<fpskit::Footsteps> footsteps;  // the kit's footsteps, found in the scene at start

  void Start() override;

  // Shows the panel and stops game time.
  void MyFun();
  // The OK button.
  void OkButtonWork();
  // Voice cues: "iSR-Good_Luck" after 0.5 s of game time, "iSR-Go_Go_Go" 2 s after that.
  engine::Routine PlayStartSFX();

  void reflect(engine::FieldVisitor& v) override;
  void operations(engine::OperationList& ops) override;
};

}  // namespace game
