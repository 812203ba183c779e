#pragma once
// On a result panel: each time the panel's object is enabled, every number text in `texts`
// counts up from 0 to the value it holds, the last one with a typing sound. The caller fills the
// texts before enabling the panel. The 1.5 s before a count runs on game time, the count itself
// on real time (it runs while the game is paused).
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/ui/Text.h"

namespace game {

class CoinAnimate : public engine::Component {
 public:
  std::vector<engine::Ref<engine::ui::Text>> texts;
  bool last = false;       // true while the last text is being started
  bool playsound = false;  // set with `last`; not read

  // The count's step for a target value (at least 1, so small values end too).
  static int64_t StepFor(int64_t value);

  void OnEnable() override;
  void OnDisable() override;  // an earlier enabling's counts end
  void reflect(engine::FieldVisitor& v) override;

  // Waits 1.5 s of game time, then counts `text` up to `cash`.
  engine::Routine ForAllBox(engine::Ref<engine::ui::Text> text, int64_t cash, bool lst);
  engine::Routine Reward_Animation(int64_t amount, engine::Ref<engine::ui::Text> text, int64_t amountAddInTemp,
                                   bool lastText, float time, float delayTime);
};

}  // namespace game
