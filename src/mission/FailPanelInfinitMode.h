#pragma once
// The endless mode's results panel: this run's kills and captured flags beside the stored ones
// of the previous run, logged as analytics events. Runs once, when the panel is first shown.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Text.h"

namespace game {

class FailPanelInfinitMode : public engine::Component {
 public:
  // --- texts ---
  engine::Ref<engine::ui::Text> previousEnemyKillsText;
  engine::Ref<engine::ui::Text> currentEnemyKillsText;
  engine::Ref<engine::ui::Text> previousFlagsCapturedText;
  engine::Ref<engine::ui::Text> currentFlagsCapturedText;

  // --- counts (0 when the panel is created) ---
  int previousEnemyKills = 0;
  int currentEnemyKills = 0;
  int previousFlagCaptured = 0;
  int currentFlagCaptured = 0;

  void Start() override;

  // Previous texts from the store, current texts from this run.
  void UpdateText();

  void reflect(engine::FieldVisitor& v) override;
  void operations(engine::OperationList& ops) override;
};

}  // namespace game
