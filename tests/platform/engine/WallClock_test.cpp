// The wall clock: dates written and read as ISO 8601 UTC, bad texts refused, and a pinned clock
// that runs with the world's real time (so a headless run reads the same dates everywhere).
#include "platform/engine/WallClock.h"

#include <gtest/gtest.h>

#include "platform/engine/World.h"

namespace {

using engine::WallClock;

TEST(WallClock, WritesAndReadsUtcDates) {
  struct Case {
    long long seconds;
    const char* text;
  };
  const Case cases[] = {
      {0, "1970-01-01T00:00:00Z"},
      {1767225600, "2026-01-01T00:00:00Z"},
      {1767225600 + 58 * 86400 + 3661, "2026-02-28T01:01:01Z"},
      {951782400, "2000-02-29T00:00:00Z"},  // a leap day of a year divisible by 400
      {-1, "1969-12-31T23:59:59Z"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WallClock::ToIso8601(c.seconds), c.text);
    auto back = WallClock::ParseIso8601(c.text);
    ASSERT_TRUE(back) << c.text;
    EXPECT_EQ(*back, c.seconds) << c.text;
  }
}

TEST(WallClock, ReadsZonesFractionsAndRefusesMalformedOrOutOfRangeTexts) {
  EXPECT_EQ(WallClock::ParseIso8601("2026-01-01T02:00:00+02:00"), 1767225600);
  EXPECT_EQ(WallClock::ParseIso8601("2025-12-31T19:00:00-05:00"), 1767225600);
  EXPECT_EQ(WallClock::ParseIso8601("2026-01-01 00:00:00.123"), 1767225600);
  EXPECT_EQ(WallClock::ParseIso8601("2026-01-01T00:00:00"), 1767225600);
  for (const char* bad : {"", "garbage", "2026-13-01T00:00:00Z", "2026-02-29T00:00:00Z", "2026-01-01T24:00:00Z",
                          "2026-01-01T00:60:00Z", "2026-01-01", "2026-01-01T00:00:00Zjunk", "26-01-01T00:00:00Z",
                          "2026-01-01T00:00:00+2", "12/24/2026 10:00:00"})
    EXPECT_FALSE(WallClock::ParseIso8601(bad)) << bad;
}

TEST(WallClock, APinnedClockRunsWithRealTimeAndMovesWhenAdvanced) {
  engine::World w;
  EXPECT_FALSE(WallClock::pinned(w));
  EXPECT_GT(WallClock::nowUtc(w), 1700000000);  // the system clock until pinned
  w.time().frameStep = 0.25f;
  WallClock::Set(w, 1767225600);
  EXPECT_TRUE(WallClock::pinned(w));
  EXPECT_EQ(WallClock::nowUtc(w), 1767225600);
  w.StepFrames(3);  // 0.75 s: not a whole second yet
  EXPECT_EQ(WallClock::nowUtc(w), 1767225600);
  w.StepFrames(2);  // 1.25 s
  EXPECT_EQ(WallClock::nowUtc(w), 1767225601);
  WallClock::Advance(w, 23 * 3600);
  EXPECT_EQ(WallClock::nowUtc(w), 1767225601 + 23 * 3600);
  WallClock::Advance(w, -2 * 86400);
  EXPECT_EQ(WallClock::nowUtc(w), 1767225601 + 23 * 3600 - 2 * 86400);
  WallClock::UseSystemClock(w);
  EXPECT_FALSE(WallClock::pinned(w));
}

}  // namespace
