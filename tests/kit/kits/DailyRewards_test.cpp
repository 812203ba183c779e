// The daily-rewards kit on a set wall clock: the first claim pays day 0, the next opens 24 hours
// later (not 23), the days wrap after the last, and stored values it cannot trust (a time that
// does not parse, a time in the future, a day outside the list) never crash or pay twice.
#include "kit/kits/DailyRewards.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Prefs.h"
#include "platform/engine/WallClock.h"
#include "platform/engine/World.h"

namespace {

constexpr long long kStart = 1767225600;  // 2026-01-01T00:00:00Z

class DailyRewardsTest : public ::testing::Test {
 protected:
  DailyRewardsTest() {
    engine::WallClock::Set(w, kStart);
    auto& go = w.CreateGameObject("Daily");
    kit = &go.AddComponent<kits::DailyRewards>();
    for (int d = 0; d < 7; ++d) kit->rewards.push_back({d == 5 ? "SNIPER" : "Cash", 100 * (d + 1), ""});
    kit->onClaim = [this](const std::string& key, int amount) {
      claims.emplace_back(key, amount);
      daysAtClaim.push_back(kit->daysSinceLastClaim);
    };
  }
  void advance(long long seconds) { engine::WallClock::Advance(w, seconds); }

  engine::World w;
  kits::DailyRewards* kit = nullptr;
  std::vector<std::pair<std::string, int>> claims;
  std::vector<int> daysAtClaim;
};

TEST_F(DailyRewardsTest, OneClaimPerDayOnTheClockAndTheDaysWrap) {
  ASSERT_TRUE(kit->Claim());
  EXPECT_EQ(claims.back(), (std::pair<std::string, int>{"Cash", 100}));
  EXPECT_EQ(w.prefs().GetInt("LastReward", -1), 0);
  EXPECT_EQ(w.prefs().GetString("LastRewardTime", ""), "2026-01-01T00:00:00Z");

  advance(23 * 3600);
  EXPECT_FALSE(kit->Claim());
  EXPECT_FALSE(kit->available);
  EXPECT_EQ(kit->secondsUntilNext, 3600);
  advance(3600);
  ASSERT_TRUE(kit->Claim());
  EXPECT_EQ(claims.back(), (std::pair<std::string, int>{"Cash", 200}));
  EXPECT_EQ(daysAtClaim.back(), 1);

  for (int d = 2; d < 7; ++d) {
    advance(24 * 3600);
    ASSERT_TRUE(kit->Claim()) << d;
  }
  EXPECT_EQ(claims[5], (std::pair<std::string, int>{"SNIPER", 600}));
  advance(3 * 24 * 3600 + 5);  // three days away: the next is day 0 again, three days counted
  ASSERT_TRUE(kit->Claim());
  EXPECT_EQ(claims.back(), (std::pair<std::string, int>{"Cash", 100}));
  EXPECT_EQ(daysAtClaim.back(), 3);
  EXPECT_EQ(claims.size(), 8u);
}

TEST_F(DailyRewardsTest, StoredValuesItCannotTrust) {
  struct Case {
    const char* what;
    std::string time;     // stored "LastRewardTime" ("" = absent)
    int day;              // stored "LastReward"
    bool available;
    int nextDay;
  };
  const Case cases[] = {
      {"never claimed", "", 0, true, 0},
      {"time that does not parse", "yesterday", 3, true, 0},
      {"time in the future", "2026-01-02T12:00:00Z", 2, false, 3},
      {"day outside the list", "2025-12-30T00:00:00Z", 9, true, 0},
      {"negative day", "2025-12-30T00:00:00Z", -4, true, 0},
      {"last day wraps", "2025-12-30T00:00:00Z", 6, true, 0},
  };
  for (const Case& c : cases) {
    w.prefs().DeleteAll();
    if (!c.time.empty()) w.prefs().SetString("LastRewardTime", c.time);
    w.prefs().SetInt("LastReward", c.day);
    kit->CheckAvailability();
    EXPECT_EQ(kit->available, c.available) << c.what;
    EXPECT_EQ(kit->nextDay, c.nextDay) << c.what;
    EXPECT_GE(kit->daysSinceLastClaim, 0) << c.what;
  }
  // The clock was set back: the next claim opens 24 hours after the stored time, not before.
  w.prefs().SetString("LastRewardTime", "2026-01-02T12:00:00Z");
  advance(36 * 3600 + 24 * 3600 - 1);
  EXPECT_FALSE(kit->Claim());
  advance(1);
  EXPECT_TRUE(kit->Claim());
}

TEST_F(DailyRewardsTest, TheDialogFollowsTheState) {
  engine::World::BuildScope scope(w);
  auto& b = w.CreateGameObject("Claim").AddComponent<engine::ui::Button>();
  auto& t = w.CreateGameObject("Status").AddComponent<engine::ui::Text>();
  kit->claimButton = &b;
  kit->statusText = &t;
  kit->CheckAvailability();
  EXPECT_TRUE(b.interactable);
  EXPECT_EQ(t.text, "Claim your reward!");
  ASSERT_TRUE(kit->Claim());
  EXPECT_FALSE(b.interactable);
  EXPECT_EQ(t.text, "Next reward in 24:00:00");
}

}  // namespace
