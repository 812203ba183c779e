/*
 * Makes two calls through the AndroidBridge interface and checks that class, method and arguments
 * are kept in call order, with one matching log line for each.
 */
#include "platform/sdk/RecordingAndroidBridge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sdk {
namespace {

TEST(RecordingAndroidBridgeTest, RecordsAndLogsEachCall) {
  engine::Log log;
  RecordingAndroidBridge bridge(log);
  // Calling through the base type exercises the virtual call; the record is then read from the
  // derived object.
  AndroidBridge& api = bridge;
  api.call("com.example.Plugin", "initialize", {});
  api.call("com.example.Popup", "showAlertBox", {"context", "Purchase failed"});
  ASSERT_EQ(bridge.calls().size(), 2u);
  EXPECT_EQ(bridge.calls()[1].className, "com.example.Popup");
  EXPECT_EQ(bridge.calls()[1].method, "showAlertBox");
  EXPECT_EQ(bridge.calls()[1].args, (std::vector<std::string>{"context", "Purchase failed"}));
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_EQ(log.lines()[0].text, "AndroidBridge: com.example.Plugin.initialize()");
  EXPECT_EQ(log.lines()[1].text, "AndroidBridge: com.example.Popup.showAlertBox(context, Purchase failed)");
}

}  // namespace
}  // namespace sdk
