/*
 * Checks that events are dropped until a start succeeds, that later ones are kept in order with
 * repeats, and that the first non-empty key wins over a second one.
 */
#include "platform/sdk/RecordingAnalytics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sdk {
namespace {

TEST(RecordingAnalyticsTest, RecordsEventsAfterStartOnly) {
  RecordingAnalytics a;
  a.logEvent("early");
  EXPECT_FALSE(a.start("", {}));
  ASSERT_TRUE(a.start("key-1", {true, false, Analytics::LogLevel::Verbose}));
  EXPECT_FALSE(a.start("key-2", {}));
  a.logEvent("play_btn_click");
  a.logEvent("play_btn_click");
  EXPECT_EQ(a.events(), (std::vector<std::string>{"play_btn_click", "play_btn_click"}));
  EXPECT_TRUE(a.hasEvent("play_btn_click"));
  EXPECT_FALSE(a.hasEvent("early"));
  EXPECT_EQ(a.droppedEvents(), 1);
  // Rejected starts count as well: the empty key, "key-1" and "key-2" make 3.
  EXPECT_EQ(a.startCalls(), 3);
  EXPECT_TRUE(a.startedWithKey("key-1"));
  EXPECT_FALSE(a.startedWithKey("key-2"));
  EXPECT_EQ(a.options().logLevel, Analytics::LogLevel::Verbose);
}

}  // namespace
}  // namespace sdk
