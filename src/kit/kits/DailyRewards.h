#pragma once
// The daily-rewards kit: a dialog over a list of day rewards on a 24-hour claim cycle.
//
// A reward is claimable when none was ever claimed, or 24 hours after the last claim (wall clock,
// WallClock.h). The day claimed is the one after the last claimed, wrapping to day 0 after the
// last day; never claimed, or a stored day outside the list, starts at day 0. Each claim stores
// the day ("LastReward", int) and the time ("LastRewardTime", ISO 8601 UTC text) and calls the
// game's hook once with the day record's key and amount.
//
// Stored values the kit cannot trust are read safely: a last-claim time that does not parse
// counts as never claimed; one in the future (the clock was set back) counts as no time passed,
// so the next claim opens 24 hours after that time. Never a negative day count.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"

namespace kits {

struct DayReward {
  std::string key;   // the stored key the game credits (designer data)
  int amount = 0;
  std::string label; // what the day's tile shows

  void reflect(engine::FieldVisitor& v) {
    v.field("key", key);
    v.field("amount", amount);
    v.field("label", label);
  }
};

class DailyRewards : public engine::Component {
 public:
  static inline const std::string kLastRewardKey = "LastReward";
  static inline const std::string kLastRewardTimeKey = "LastRewardTime";
  static constexpr int64_t kCycleSeconds = 24 * 3600;

  // --- designer data ---
  std::vector<DayReward> rewards;
  engine::Ref<engine::ui::Button> claimButton;        // interactable while a claim is open
  engine::Ref<engine::ui::Text> statusText;           // "Claim your reward!" or the time left
  std::vector<engine::Ref<engine::ui::Text>> dayTexts; // one per day: its label, the next one marked
  // The game's claim hook: called once per successful claim with the day's key and amount.
  std::function<void(const std::string& key, int amount)> onClaim;

  // --- the last availability check ---
  bool available = false;
  int nextDay = 0;               // the day a claim now would pay
  int daysSinceLastClaim = 0;    // whole days between the last claim and the check (0 when none)
  int64_t secondsUntilNext = 0;  // 0 while available

  // Reads the stored state and the clock into the fields above; updates the dialog.
  void CheckAvailability();
  // Claims the next day when available: stores it, calls the hook; false when nothing was claimed.
  bool Claim();

  void Awake() override;
  void Update() override;
  void reflect(engine::FieldVisitor& v) override;
  void operations(engine::OperationList& ops) override;

 private:
  void showState();
};

}  // namespace kits
