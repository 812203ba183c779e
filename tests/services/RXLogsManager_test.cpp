// The in-house diagnostic line and where it goes.
#include <gtest/gtest.h>

#include "platform/engine/World.h"
#include "services/RXLogsManager.h"

using game::RXLogsManager;

namespace {

// An empty component that lends its type name to the log line; the expected text has that name
// without its namespace.
class RXAdsManagerProbe : public engine::Component {};

TEST(RXLogsManager, LinesNameTheCallerAtTheirLevel) {
  engine::World w;
  auto& caller = w.CreateGameObject("Ads").AddComponent<RXAdsManagerProbe>();
  RXLogsManager::DebugLog(caller, "NoAds IAP Purchased.");
  // This form takes the caller's name as text, so it needs no component, and it writes at Error
  // level where DebugLog writes Info.
  RXLogsManager::DebugLogError("RXAnalyticsServerController", "Dear Developer Select Domain Name");
  ASSERT_EQ(w.log().lines().size(), 2u);
  EXPECT_EQ(w.log().lines()[0].level, engine::LogLevel::Info);
  EXPECT_EQ(w.log().lines()[0].text, "RXLogsManager: RXAdsManagerProbe: NoAds IAP Purchased.");
  EXPECT_EQ(w.log().lines()[1].level, engine::LogLevel::Error);
  EXPECT_EQ(w.log().lines()[1].text, "RXLogsManager: RXAnalyticsServerController: Dear Developer Select Domain Name");
}

TEST(RXLogsManager, InstanceFoundOnFirstUseSurvivesSceneLoads) {
  engine::World w;
  w.RegisterScene(0, "Splash", [](engine::World& world) {
    world.CreateGameObject("RXLogsManager").AddComponent<RXLogsManager>();
  });
  w.RegisterScene(1, "MainMenu", [](engine::World&) {});
  // A lookup that finds nothing must not be remembered, because the same call has to find the
  // manager once scene 0 has loaded.
  EXPECT_EQ(RXLogsManager::Instance(), nullptr);
  w.LoadScene(0);
  w.Step();
  RXLogsManager* found = RXLogsManager::Instance();
  ASSERT_NE(found, nullptr);
  w.LoadScene(1);
  w.Step();
  // Scene 1 creates no manager, so the same pointer means the object was carried over.
  EXPECT_EQ(RXLogsManager::Instance(), found);
  EXPECT_TRUE(found->gameObject().survivesSceneLoad());
}

}  // namespace
