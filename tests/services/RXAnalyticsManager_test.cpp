// Analytics event names, the drop rules and the start-up events.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/World.h"
#include "platform/sdk/RecordingAnalytics.h"
#include "services/RXAllPluginsDonotDestroy.h"
#include "services/RXAnalyticsManager.h"
#include "services/RXAnalyticsServerController.h"

using game::RXAnalyticsEvent;
using game::RXAnalyticsManager;

namespace {

// The position in the table is the numeric value of the event, so the list must keep the order of
// the enum. The number 7 shows up only in names that take one: value 15 gives
// "player_7_purchased", while value 12 stays "shop_open".
TEST(RXAnalyticsEventNames, EveryValueAndOutside) {
  const std::vector<std::string> expected = {
      "DomainName", "VersionNo", "GameLaunch", "play_btn_click", "settings_btn_click", "rateus_btn_click",
      "rateus_in_game", "rateus_yes", "rateus_no", "moregames_btn_click", "exit_btn_click", "help_ban_click",
      "shop_open", "watch_video_UnlcokLVL", "watch_video_EarnCoins", "player_7_purchased", "player_7_selected",
      "vehicle_7_purchased", "vehicle_7_selected", "weapon_7_purchased", "weapon_7_selected",
      "tool_7_purchased", "tool_7_selected", "item_7_purchased", "item_7_selected", "iap_bundle_7_purchased",
      "level_7_play", "level_7_failed", "level_7_complete", "gamemode_7_selected", "OnApplicationPause",
      "OnApplicationResume", "OnApplicationQuit"};
  // A short table has to stop the test here, because the loop below indexes it up to 32.
  ASSERT_EQ(expected.size(), 33u);
  for (int i = 0; i < 33; ++i)
    EXPECT_EQ(RXAnalyticsManager::getStringFromEventType(RXAnalyticsEvent(i), 7), expected[std::size_t(i)]) << i;
  // -1 and 33 lie just outside the valid range 0 to 32. The two int limits check that no value is
  // used as an index unchecked.
  for (int outside : {-1, 33, 100, INT_MIN, INT_MAX})
    EXPECT_EQ(RXAnalyticsManager::getStringFromEventType(RXAnalyticsEvent(outside), 7), "unrecognized") << outside;
}

class RXAnalyticsManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w.setService<sdk::Analytics>(sdkRec);
    mgr = &w.CreateGameObject("RXAnalyticsManager").AddComponent<RXAnalyticsManager>();
  }
  // The configuration an enabled document with `key` would leave.
  void enable(const std::string& key, bool debug = false) {
    // The fields have to be set before the callback, which reads them to decide whether to start
    // the SDK. Calling it directly bypasses the static event, so this works whether or not the
    // manager is subscribed.
    mgr->_AnalyticsEnabled = true;
    mgr->_DebugMode = debug;
    mgr->_adAnalyticsIDS = game::RXAdAnalyticsIDS{key, std::string()};
    mgr->RXAnalyticsServerController_onPopulateRXAdsParmsCallback();
  }
  engine::World w;
  std::shared_ptr<sdk::RecordingAnalytics> sdkRec = std::make_shared<sdk::RecordingAnalytics>();
  // Points into the world, which owns the component; the fixture does not delete it.
  RXAnalyticsManager* mgr = nullptr;
};

TEST_F(RXAnalyticsManagerTest, NumbersAreSentAsAbsoluteValues) {
  enable("key-1");
  mgr->LogEvent(RXAnalyticsEvent::WeaponPurchased, -3);
  // With no number given the name is built with 0, hence "player_0_selected".
  mgr->LogEvent(RXAnalyticsEvent::PlayerSelect);
  // The magnitude of INT_MIN is 2147483648, one more than an int can hold, so the name carries the
  // largest int, 2147483647, instead.
  mgr->LogEvent(RXAnalyticsEvent::LevelComplete, INT_MIN);  // no overflow
  // A value outside the enum is still sent, under the name "unrecognized", and not dropped.
  mgr->LogEvent(RXAnalyticsEvent(40), 2);
  EXPECT_EQ(sdkRec->events(), (std::vector<std::string>{"weapon_3_purchased", "player_0_selected",
                                                        "level_2147483647_complete", "unrecognized"}));
}

TEST_F(RXAnalyticsManagerTest, DroppedUntilEnabledWithAKey) {
  // The conditions are met one at a time: first the flag, then the ids, then a key that is not
  // empty. Events refused on the way are lost, not queued, which is why the final list holds only
  // "sent".
  mgr->LogEvent("before");
  EXPECT_TRUE(w.log().contains("RXLogsManager: RXAnalyticsManager: Analytics are disabled From Server"));
  mgr->_AnalyticsEnabled = true;  // enabled, no ids
  mgr->LogEvent("no key");
  EXPECT_TRUE(w.log().contains("RXLogsManager: RXAnalyticsManager: Brisko Id empty"));
  // Here the ids are present but the key is empty, so the callback runs without starting the SDK.
  // That attempt does not use up the single start: the later call with "key-1" still succeeds.
  enable("");
  mgr->LogEvent("empty key");
  EXPECT_FALSE(sdkRec->isStarted());
  EXPECT_TRUE(sdkRec->events().empty());
  enable("key-1");
  mgr->LogEvent("sent");
  EXPECT_TRUE(sdkRec->startedWithKey("key-1"));
  EXPECT_EQ(sdkRec->events(), (std::vector<std::string>{"sent"}));
}

TEST_F(RXAnalyticsManagerTest, StartsTheSdkOnceWithItsOptions) {
  enable("key-1", true);
  // The second configuration brings another key, yet the start count stays at 1 and the SDK keeps
  // "key-1".
  enable("key-2", true);
  EXPECT_EQ(sdkRec->startCalls(), 1);
  EXPECT_TRUE(sdkRec->startedWithKey("key-1"));
  EXPECT_TRUE(sdkRec->options().crashReporting);
  EXPECT_TRUE(sdkRec->options().logging);
  EXPECT_EQ(sdkRec->options().logLevel, sdk::Analytics::LogLevel::Verbose);
}

TEST_F(RXAnalyticsManagerTest, DebugModeWritesEveryEvent) {
  enable("key-1", true);
  mgr->LogEvent("shop_open");
  EXPECT_TRUE(w.log().contains("RXLogsManager: RXAnalyticsManager: RXAnalytics EVENT: shop_open"));
  // The debug flag is read at each event and not only when the SDK starts, so clearing it silences
  // the very next line. It affects the log alone: both events reach the SDK.
  mgr->_DebugMode = false;
  mgr->LogEvent("quiet_one");
  EXPECT_FALSE(w.log().contains("RXAnalytics EVENT: quiet_one"));
  EXPECT_EQ(sdkRec->events().size(), 2u);
}

TEST_F(RXAnalyticsManagerTest, SecondManagerDestroysItselfAndRefusesEvents) {
  auto& copy = w.CreateGameObject("Copy").AddComponent<RXAnalyticsManager>();
  EXPECT_FALSE(copy.isRegistered);
  enable("key-1");
  // The copy is enabled and the SDK is already running through the first manager, so the line
  // expected below is the one about registration and not the one about disabled analytics.
  copy._AnalyticsEnabled = true;
  copy.LogEvent("from the copy");
  EXPECT_TRUE(w.log().contains("RXLogsManager: RXAnalyticsManager: LOAD SPLASH SCREEN ANALYTICS NOT WORKING..."));
  EXPECT_TRUE(sdkRec->events().empty());
  // The copy's object is gone after this frame, so the reference must not be used past this point.
  w.Step();
  EXPECT_EQ(w.Find("Copy"), nullptr);
  EXPECT_EQ(RXAnalyticsManager::Instance(), mgr);
}

// A copy made from the live manager's object carries its registration: it goes, and taking it
// away leaves the manager's own subscription to the configuration event in place.
TEST_F(RXAnalyticsManagerTest, CopyOfTheLiveManagerGoesAndKeepsItsSubscription) {
  w.Step();
  w.Instantiate(mgr->gameObject());
  w.Step();
  EXPECT_EQ(w.FindObjectsOfType<RXAnalyticsManager>().size(), 1u);
  EXPECT_EQ(RXAnalyticsManager::Instance(), mgr);
  mgr->_AnalyticsEnabled = true;
  mgr->_adAnalyticsIDS = game::RXAdAnalyticsIDS{std::string("key-1"), std::string()};
  // Raising the static event, not calling the method, makes the result depend on the subscription:
  // if removing the copy had also removed the manager's listener, the SDK would not start.
  game::RXAnalyticsServerController::onPopulateRXAdsParmsCallback->Invoke();
  EXPECT_TRUE(sdkRec->startedWithKey("key-1"));
}

TEST_F(RXAnalyticsManagerTest, ConfigurationEventReachesOnlyAnEnabledManager) {
  mgr->_AnalyticsEnabled = true;
  mgr->_adAnalyticsIDS = game::RXAdAnalyticsIDS{std::string("key-1"), std::string()};
  // Flag and key are already in place, so the missing subscription is the one thing that can keep
  // the SDK from starting at the first Invoke. Activating the object again subscribes it at once,
  // without a frame in between.
  mgr->gameObject().SetActive(false);  // unsubscribed
  game::RXAnalyticsServerController::onPopulateRXAdsParmsCallback->Invoke();
  EXPECT_FALSE(sdkRec->isStarted());
  mgr->gameObject().SetActive(true);
  game::RXAnalyticsServerController::onPopulateRXAdsParmsCallback->Invoke();
  EXPECT_TRUE(sdkRec->isStarted());
}

TEST_F(RXAnalyticsManagerTest, QuitLogsItsEvent) {
  enable("key-1");
  w.requestQuit();
  // The event is already recorded when requestQuit returns; no Step is needed.
  EXPECT_EQ(sdkRec->events(), (std::vector<std::string>{"OnApplicationQuit"}));
}

// Start-up: selector NONE makes no request, reads no fallback, and the three events are dropped.
TEST(RXAnalyticsManagerStartup, NoServerSelectedDropsTheThreeEvents) {
  engine::World w;
  auto rec = std::make_shared<sdk::RecordingAnalytics>();
  w.setService<sdk::Analytics>(rec);
  {
    engine::World::BuildScope scope(w);
    // The selector is set inside the scope, so it holds NONE before the first frame runs.
    w.CreateGameObject("Plugins").AddComponent<game::RXAllPluginsDonotDestroy>()._domianNameURL = game::DomainName::NONE;
    w.CreateGameObject("RXAnalyticsManager").AddComponent<RXAnalyticsManager>();
  }
  w.Step();
  auto* mgr = RXAnalyticsManager::Instance();
  ASSERT_NE(mgr, nullptr);
  // One frame is enough here, since there is no request to wait for.
  EXPECT_FALSE(mgr->startupPending());
  EXPECT_TRUE(w.log().contains("RXLogsManager: RXAnalyticsServerController: Dear Developer Select Domain Name"));
  // This text is written when the shipped resource is read, so its absence shows that the fallback
  // was not used.
  EXPECT_FALSE(w.log().contains("jsonString: "));
  EXPECT_FALSE(mgr->_AnalyticsEnabled);
  int disabledLines = 0;
  for (auto& l : w.log().lines())
    if (l.text == "RXLogsManager: RXAnalyticsManager: Analytics are disabled From Server") ++disabledLines;
  // A search for the text would pass with a single line, so the lines are counted: one for each of
  // the three dropped events.
  EXPECT_EQ(disabledLines, 3);
  EXPECT_TRUE(rec->events().empty());
}

}  // namespace
