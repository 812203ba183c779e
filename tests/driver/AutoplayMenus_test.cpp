// The bot's menu phase: from a fresh store it walks splash, menu, level, weapon selection and
// mission, and comes home; in a campaign it spends its cash between missions and plays the
// stored next level; a seed replays the same campaign.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "driver/AutoplayMenus.h"
#include "platform/engine/World.h"
#include "platform/sdk/RecordingAnalytics.h"
#include "progress/StoredKeys.h"
#include "scenes/SceneRegistry.h"

namespace {

namespace keys = game::keys;

TEST(AutoplayMenus, AFreshStoreWalksTheMenusIntoLevelOneOneAndComesHome) {
  engine::World w;
  w.setService<sdk::Analytics>(std::make_shared<sdk::RecordingAnalytics>());
  w.random().Seed(3);
  scenes::SceneRegistry::registerBuildList(w);
  driver::Autoplay::Result r = driver::AutoplayMenus::playThroughMenus(w, false);
  ASSERT_TRUE(r.started) << r.error;
  EXPECT_TRUE(r.error.empty()) << r.error;
  EXPECT_EQ(r.scenes, (std::vector<std::string>{"Splash", "MainMenu", "Chapter_1", "MainMenu"}));
  EXPECT_EQ(r.found, "SelectedEnvironment 0, 0Level_Num 0, InfiniteMode No, Selected_Gun 1, TeamMember 0");
  EXPECT_EQ(r.outcome, "complete");
  EXPECT_EQ(w.activeSceneName(), "MainMenu");
  w.makeCurrent();
  EXPECT_EQ(keys::LevelNum(0).get(), 1);  // the next level is stored for the next walk
  EXPECT_EQ(keys::CompleteLevel(0).get(), 2);
}

TEST(AutoplayMenus, ThroughTheMenusLevelOneOneIsWonForEverySeed) {
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    engine::World w;
    w.setService<sdk::Analytics>(std::make_shared<sdk::RecordingAnalytics>());
    w.random().Seed(seed);
    scenes::SceneRegistry::registerBuildList(w);
    driver::Autoplay::Result r = driver::AutoplayMenus::playThroughMenus(w, false);
    EXPECT_EQ(r.outcome, "complete") << "seed " << seed << ": " << r.error;
    EXPECT_EQ(r.scenes.back(), "MainMenu") << "seed " << seed;
  }
}

TEST(AutoplayMenus, ACampaignSpendsBetweenMissionsAndReplaysFromItsSeed) {
  auto campaign = [](uint64_t seed) {
    driver::CommandLineOptions o;
    o.campaign = 4;
    o.seed = seed;
    o.store = "memory";
    std::ostringstream out, err;
    int code = driver::AutoplayMenus::runCampaign(o, out, err);
    EXPECT_EQ(code, 0) << out.str() << err.str();
    return out.str();
  };
  const std::string first = campaign(1);
  EXPECT_NE(first.find("mission 1: level 1-1, complete, cash 0 -> "), std::string::npos) << first;
  EXPECT_NE(first.find("mission 2: level 1-2, "), std::string::npos) << first;
  EXPECT_NE(first.find("mission 4: level 1-"), std::string::npos) << first;
  EXPECT_NE(first.find("campaign: 4 missions, levels won "), std::string::npos) << first;
  // The first mission's cash went on the next weapon before the second (cash before < after the first).
  const auto after1 = std::stoi(first.substr(first.find("cash 0 -> ") + 10));
  const auto before2 = std::stoi(first.substr(first.find("mission 2: level 1-2, complete, cash ") + 36));
  EXPECT_LT(before2, after1) << first;
  EXPECT_EQ(campaign(1), first);
}

TEST(AutoplayMenus, TheNextWeaponIsTheFirstNotOwnedAndOnlyWhenAffordable) {
  engine::World w;
  w.setService<sdk::Analytics>(std::make_shared<sdk::RecordingAnalytics>());
  scenes::SceneRegistry::registerBuildList(w);
  w.LoadScene("MainMenu");
  w.Step();
  w.makeCurrent();
  auto* items = w.FindIncludingInactive("Canvas/ItemSelectionPanel");
  ASSERT_NE(items, nullptr);
  items->SetActive(true);
  w.Step();
  keys::Cash.set(1499);
  EXPECT_EQ(driver::AutoplayMenus::nextAffordableWeapon(w), -1);  // PLUSER costs 1500
  keys::Cash.set(1500);
  EXPECT_EQ(driver::AutoplayMenus::nextAffordableWeapon(w), 1);
  keys::WeaponOwned(2).set(1);
  keys::Cash.set(100000);
  EXPECT_EQ(driver::AutoplayMenus::nextAffordableWeapon(w), 2);
}

}  // namespace
