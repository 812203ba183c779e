/*
 * Pays one reward per claim cycle, with the last claimed day and its time in the prefs as the
 * lasting state. CheckAvailability derives the availability fields from the prefs and the clock,
 * then redraws the dialog. Update calls it to keep the countdown moving, and Claim calls it before
 * and after paying.
 */
#include "kit/kits/DailyRewards.h"

#include <cstdio>

#include "platform/engine/Prefs.h"
#include "platform/engine/WallClock.h"
#include "platform/engine/World.h"

namespace kits {

void DailyRewards::Awake() {
  engine::Ref<DailyRewards> self(this);
  if (claimButton)
    claimButton->onClick.AddListener([self] {
      // Goes through a Ref instead of a raw `this`, since the button may outlive this component.
      if (auto* d = self.get()) d->Claim();
    });
  CheckAvailability();
}

void DailyRewards::Update() { CheckAvailability(); }

void DailyRewards::CheckAvailability() {
  engine::Prefs& prefs = world().prefs();
  const int count = int(rewards.size());
  const int64_t now = engine::WallClock::nowUtc(world());
  std::optional<int64_t> last;
  if (prefs.HasKey(kLastRewardTimeKey)) last = engine::WallClock::ParseIso8601(prefs.GetString(kLastRewardTimeKey, ""));
  if (!last) {
    available = count > 0;
    nextDay = 0;
    daysSinceLastClaim = 0;
    secondsUntilNext = 0;
  } else {
    const int64_t elapsed = now > *last ? now - *last : 0;
    const int lastDay = prefs.GetInt(kLastRewardKey, -1);
    // With 7 rewards, day 6 leads to 7 % 7 = 0. The range test also keeps the remainder from
    // dividing by 0 when the list is empty.
    nextDay = lastDay >= 0 && lastDay < count ? (lastDay + 1) % count : 0;
    // Capped before the cast so that a very old stored time cannot overflow the int.
    daysSinceLastClaim = int(elapsed / 86400 > 1'000'000 ? 1'000'000 : elapsed / 86400);
    available = count > 0 && elapsed >= kCycleSeconds;
    // An hour after a claim this is 86400 - 3600 = 82800, shown as 23:00:00.
    secondsUntilNext = available ? 0 : kCycleSeconds - elapsed;
  }
  showState();
}

bool DailyRewards::Claim() {
  CheckAvailability();
  if (!available) return false;
  const int day = nextDay;
  engine::Prefs& prefs = world().prefs();
  // Both values are stored before the hook runs, so a Claim made from inside the hook finds the
  // cycle closed.
  prefs.SetInt(kLastRewardKey, day);
  prefs.SetString(kLastRewardTimeKey, engine::WallClock::ToIso8601(engine::WallClock::nowUtc(world())));
  world().log().info("DailyRewards: claimed day " + std::to_string(day));
  // Copied because the hook receives the key by reference and might change the list.
  const DayReward reward = rewards[std::size_t(day)];
  if (onClaim) onClaim(reward.key, reward.amount);
  CheckAvailability();
  return true;
}

void DailyRewards::showState() {
  if (claimButton) claimButton->interactable = available;
  if (statusText) {
    if (available) {
      statusText->text = "Claim your reward!";
    } else {
      char buf[64];
      int64_t s = secondsUntilNext;
      std::snprintf(buf, sizeof buf, "Next reward in %02d:%02d:%02d", int(s / 3600), int(s / 60 % 60), int(s % 60));
      statusText->text = buf;
    }
  }
  for (std::size_t i = 0; i < dayTexts.size(); ++i) {
    if (!dayTexts[i]) continue;
    std::string label = i < rewards.size() ? rewards[i].label : "";
    // Tiles count from 1 and nextDay from 0, so nextDay 0 marks "Day 1". A tile beyond the list
    // gets an empty label.
    dayTexts[i]->text = "Day " + std::to_string(i + 1) + (int(i) == nextDay ? " >" : "") + "\n" + label;
  }
}

void DailyRewards::reflect(engine::FieldVisitor& v) {
  v.field("rewards", rewards);
  v.field("claimButton", claimButton);
  v.field("statusText", statusText);
  v.field("dayTexts", dayTexts);
  v.field("available", available);
  v.field("nextDay", nextDay);
  v.field("daysSinceLastClaim", daysSinceLastClaim);
}

void DailyRewards::operations(engine::OperationList& ops) {
  ops.add("Claim", [this](const engine::OperationArg&) { Claim(); });
  ops.add("CheckAvailability", [this](const engine::OperationArg&) { CheckAvailability(); });
}

}  // namespace kits
