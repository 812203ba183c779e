#pragma once
// The store screen's panel of cash rewards: a free claim once per install (option 0) and cash for
// watching rewarded videos (option 1 every 3 videos, option 2 every 6). Counters live in the
// progress store; this component mirrors them in its labels and pays through the cash kit.
#include <array>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Text.h"

namespace game {

class rewardsByVideos : public engine::Component {
 public:
  // --- scene data ---
  std::string ppVids = "ppVids";  // prefix of the counter keys
  std::vector<engine::Ref<engine::GameObject>> buttons;  // [0] the free-claim button
  std::vector<engine::Ref<engine::ui::Text>> texts_;     // [0] claim label, [1] video-count label

  // --- state ---
  std::array<int, 3> arrayIntVids{1, 0, 0};  // display copy: 1, counter 1, 0

  static inline const int kOption1Videos = 3;
  static inline const int kOption2Videos = 6;

  void functionVideo(int i);
  void watchVideoTime(int i);
  void resumeFromVideo(int i);
  void oneTimeOnly();
  // The free claim was used here or on the cash-bundles screen (one claim per install).
  static bool freeClaimUsed();

  void OnEnable() override;  // the screen may open many times (it survives scene loads)
  void reflect(engine::FieldVisitor& v) override;
  void operations(engine::OperationList& ops) override;

 private:
  void refreshDisplay();
};

}  // namespace game
