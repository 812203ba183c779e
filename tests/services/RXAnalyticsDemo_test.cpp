// The demonstration component: a pressed button's name goes out as a free-text event.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/World.h"
#include "platform/engine/ui/Button.h"
#include "platform/sdk/RecordingAnalytics.h"
#include "services/RXAnalyticsDemo.h"
#include "services/RXAnalyticsManager.h"

namespace {

using Events = std::vector<std::string>;

TEST(RXAnalyticsDemo, PressedButtonNamesAreLoggedAndGoneDemoLogsNothing) {
  engine::World w;
  auto rec = std::make_shared<sdk::RecordingAnalytics>();
  w.setService<sdk::Analytics>(rec);
  auto& mgr = w.CreateGameObject("RXAnalyticsManager").AddComponent<game::RXAnalyticsManager>();
  mgr._AnalyticsEnabled = true;
  // The flag and a non-empty key are set by hand and the callback is called directly, so the SDK
  // starts without a server. Without both, the manager drops events and the list below stays
  // empty.
  mgr._adAnalyticsIDS = game::RXAdAnalyticsIDS{std::string("k"), std::string()};
  mgr.RXAnalyticsServerController_onPopulateRXAdsParmsCallback();

  auto& play = w.CreateGameObject("PlayButton").AddComponent<engine::ui::Button>();
  auto& shop = w.CreateGameObject("ShopButton").AddComponent<engine::ui::Button>();
  game::RXAnalyticsDemo* demo = nullptr;
  {
    engine::World::BuildScope scope(w);
    demo = &w.CreateGameObject("Demo").AddComponent<game::RXAnalyticsDemo>();
    // The button list is filled while the build scope is still open, so it is complete before the
    // first press.
    demo->buttons = {&play, &shop};
  }
  EXPECT_TRUE(shop.Press());
  EXPECT_TRUE(play.Press());
  // The presses run against the order of the list, so this shows that events follow the presses.
  EXPECT_EQ(rec->events(), (Events{"ShopButton", "PlayButton"}));

  w.Destroy(&demo->gameObject());
  w.Step();
  const std::size_t before = rec->events().size();
  EXPECT_TRUE(play.Press());
  EXPECT_EQ(rec->events().size(), before);  // a demo that is gone logs nothing
}

}  // namespace
