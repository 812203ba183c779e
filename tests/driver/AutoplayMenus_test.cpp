// The bot's menu phase: from a fresh store it walks splash, menu, level, weapon selection and
// mission, and comes home; in a campaign it spends its cash between missions and plays the
// stored next level; a seed replays the same campaign.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "driver/AutoplayMenus.h"
#include "driver/CampaignReport.h"
#include "driver/SpendingPlan.h"
#include "kit/fpskit/WeaponTable.h"
#include "platform/engine/Prefs.h"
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
  EXPECT_NE(first.find("campaign: 4 levels cleared in 4 tries, first level lost none, chapters finished none"),
            std::string::npos)
      << first;
  // The first mission's cash went on the next weapon before the second (cash before < after the first).
  const auto after1 = std::stoi(first.substr(first.find("cash 0 -> ") + 10));
  const auto before2 = std::stoi(first.substr(first.find("mission 2: level 1-2, complete, cash ") + 36));
  EXPECT_LT(before2, after1) << first;
  EXPECT_EQ(campaign(1), first);
}

// The place the walk plays comes from the store as the player left it: the stored chapter and
// its stored level, the next chapter once a chapter's last level is won, and the end after the
// sixth chapter's.
TEST(AutoplayMenus, TheStoredPlaceFollowsTheProgressFromChapterToChapter) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, int>> store;
    driver::AutoplayMenus::Place place;
  };
  const Case cases[] = {
      {"fresh store", {}, {0, 0, false}},
      {"chapter 3, level 5", {{"SelectedEnvironment", 2}, {"2Level_Num", 4}, {"2Complete_Level", 5}}, {2, 4, false}},
      {"chapter 1 won", {{"0Level_Num", 20}, {"0Complete_Level", 21}}, {1, 0, false}},
      {"chapter 1 won, chapter 2 begun", {{"0Level_Num", 20}, {"0Complete_Level", 21}, {"1Level_Num", 6}}, {1, 6, false}},
      {"chapters 1 and 2 won", {{"0Level_Num", 20}, {"0Complete_Level", 21}, {"1Level_Num", 20}, {"1Complete_Level", 21}},
       {2, 0, false}},
      {"last chapter won", {{"SelectedEnvironment", 5}, {"5Level_Num", 20}, {"5Complete_Level", 21}}, {5, 19, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::World w;
    w.makeCurrent();
    for (const auto& [key, value] : c.store) w.prefs().SetInt(key, value);
    const driver::AutoplayMenus::Place p = driver::AutoplayMenus::storedPlace();
    EXPECT_EQ(p.environment, c.place.environment);
    EXPECT_EQ(p.level, c.place.level);
    EXPECT_EQ(p.finished, c.place.finished);
  }
}

// Through the menus the walk taps the chapter a player would: the next one after a finished
// chapter, and the stored one (which the level selection forgets when it opens) otherwise.
TEST(AutoplayMenus, TheWalkTapsTheChapterOfTheStoredPlace) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, int>> store;
    const char* scene;
    const char* found;
  };
  const std::vector<std::pair<std::string, int>> opened = {
      {"UnlockedEnvironment0", 1}, {"OnceEnvironment0", 1}, {"SMG3", 1}, {"Selected_Gun", 1}};
  const Case cases[] = {
      {"after 1-20", {{"0Level_Num", 20}, {"0Complete_Level", 21}}, "Chapter_2",
       "SelectedEnvironment 1, 1Level_Num 0, InfiniteMode No, Selected_Gun 1, TeamMember 0"},
      {"stored in chapter 3",
       {{"0Complete_Level", 21}, {"1Complete_Level", 21}, {"SelectedEnvironment", 2}, {"2Level_Num", 1}, {"2Complete_Level", 2},
        {"UnlockedEnvironment2", 1}, {"OnceEnvironment2", 1}},
       "Chapter_3", "SelectedEnvironment 2, 2Level_Num 1, InfiniteMode No, Selected_Gun 1, TeamMember 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::World w;
    w.setService<sdk::Analytics>(std::make_shared<sdk::RecordingAnalytics>());
    w.random().Seed(2);
    scenes::SceneRegistry::registerBuildList(w);
    for (const auto& [key, value] : opened) w.prefs().SetInt(key, value);
    for (const auto& [key, value] : c.store) w.prefs().SetInt(key, value);
    driver::Autoplay::Result r = driver::AutoplayMenus::playThroughMenus(w, false);
    ASSERT_TRUE(r.started) << r.error;
    EXPECT_EQ(r.scenes.at(2), c.scene);
    EXPECT_EQ(r.found, c.found);
    EXPECT_EQ(r.weapon, "SMG3");  // the strongest owned
  }
}

// A campaign whose last chapter is won plays nothing more and its summary names the chapters.
TEST(AutoplayMenus, AFinishedCampaignStopsWithItsSummary) {
  engine::World w;
  scenes::SceneRegistry::registerBuildList(w);
  for (int e = 0; e < 6; ++e) {
    w.prefs().SetInt(std::to_string(e) + "Level_Num", 20);
    w.prefs().SetInt(std::to_string(e) + "Complete_Level", 21);
  }
  driver::CommandLineOptions o;
  o.campaign = 5;
  driver::CampaignReport report;
  std::ostringstream out;
  EXPECT_EQ(driver::AutoplayMenus::runCampaign(w, o, report, out), 0);
  EXPECT_EQ(out.str(),
            "campaign: 0 levels cleared in 0 tries (the campaign is finished), first level lost none, "
            "chapters finished 1, 2, 3, 4, 5, 6\n");
}

// `--campaign N` plays until N levels are cleared: a lost level is tried again, the last chapter's
// end stops it sooner, and 3 x N tries stop it at the latest. The missions here are decided by
// the table (a win stores the next level as the outcome panel does); the walk is tested above.
TEST(AutoplayMenus, ACampaignPlaysUntilItsLevelsAreClearedWithinItsTries) {
  struct Case {
    const char* name;
    int levels;
    std::string wins;  // one letter a try: W won, L lost; the store starts at 6-18
    int code;
    const char* summary;
    int rows;
    const char* secondRow;  // its first fields: mission, chapter, level, attempt, outcome
  };
  const Case cases[] = {
      {"a loss is tried again", 2, "WLW", 0,
       "campaign: 2 levels cleared in 3 tries, first level lost 6-19, chapters finished 1, 2, 3, 4, 5", 3, "2,6,19,1,lost"},
      {"the tries run out", 1, "LLLW", 1,
       "campaign: 0 levels cleared in 3 tries (stopped: 3 tries is the bound for 1 level), first level lost 6-18, "
       "chapters finished 1, 2, 3, 4, 5",
       3, "2,6,18,2,lost"},
      {"the campaign ends first", 5, "WLWW", 0,
       "campaign: 3 levels cleared in 4 tries (the campaign is finished), first level lost 6-19, "
       "chapters finished 1, 2, 3, 4, 5, 6",
       4, "2,6,19,1,lost"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::World w;
    for (int e = 0; e < 5; ++e) {
      w.prefs().SetInt(std::to_string(e) + "Level_Num", 20);
      w.prefs().SetInt(std::to_string(e) + "Complete_Level", 21);
    }
    w.prefs().SetInt("SelectedEnvironment", 5);
    w.prefs().SetInt("5Level_Num", 17);
    w.prefs().SetInt("5Complete_Level", 18);
    std::size_t next = 0;
    auto play = [&](engine::World& world) {
      driver::Autoplay::CurrentWorld current(world);
      const driver::AutoplayMenus::Place at = driver::AutoplayMenus::storedPlace();
      driver::Autoplay::Result r;
      r.started = true;
      r.environment = at.environment;
      r.level = at.level;
      const bool won = next < c.wins.size() && c.wins[next++] == 'W';
      r.outcome = won ? "complete" : "failed (health)";
      r.cause = won ? "completion" : "health";
      if (won) {
        keys::LevelNum(at.environment).set(at.level + 1);
        keys::CompleteLevel(at.environment).set(at.level + 2);
      }
      return r;
    };
    driver::CommandLineOptions o;
    o.campaign = c.levels;
    const std::string csv = testing::TempDir() + "campaign_tries.csv";
    driver::CampaignReport report;
    std::string error;
    ASSERT_TRUE(report.open(csv, error)) << error;
    std::ostringstream out;
    EXPECT_EQ(driver::AutoplayMenus::runCampaign(w, o, report, out, play), c.code);
    const std::string text = out.str();
    EXPECT_EQ(text.substr(text.rfind("campaign: ")), std::string(c.summary) + "\n") << text;
    report = driver::CampaignReport();
    std::ifstream in(csv);
    std::vector<std::string> rows;
    for (std::string line; std::getline(in, line);) rows.push_back(line);
    ASSERT_EQ(int(rows.size()), 1 + c.rows);  // the header and a row a try
    EXPECT_EQ(rows[2].rfind(c.secondRow, 0), 0u) << rows[2];
  }
}

// The weapon carried is the strongest owned by sustained damage, and the one saved for is the
// cheapest that is stronger still, whatever the screen's order or prices.
TEST(AutoplayMenus, TheBotCarriesTheStrongestWeaponAndSavesForTheCheapestStrongerOne) {
  using W = driver::SpendingPlan::Weapon;
  auto weapon = [](int index, int price, float dps, bool owned) {
    W x;
    x.index = index;
    x.name = "W" + std::to_string(index);
    x.price = price;
    x.sustainedDamage = dps;
    x.owned = owned;
    return x;
  };
  struct Case {
    const char* name;
    std::vector<W> list;
    int strongest, next, reserve;
  };
  const Case cases[] = {
      {"dearest owned is not the strongest",
       {weapon(0, 0, 120, true), weapon(1, 30000, 33, true), weapon(2, 16000, 369, false), weapon(3, 1500, 135, false)}, 0, 3,
       1500},
      {"cheaper but weaker ones are skipped",
       {weapon(0, 0, 120, true), weapon(1, 2500, 93, false), weapon(2, 9000, 170, false), weapon(3, 6000, 160, false)}, 0, 3,
       6000},
      {"the strongest owned sets the bar",
       {weapon(0, 0, 120, true), weapon(1, 14000, 300, true), weapon(2, 12000, 200, false), weapon(3, 16000, 369, false)}, 1, 3,
       16000},
      {"nothing stronger left", {weapon(0, 0, 120, false), weapon(1, 500, 300, true)}, 1, -1, 0},
      {"nothing owned", {weapon(0, 0, 0, false)}, -1, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(driver::SpendingPlan::strongestOwned(c.list), c.strongest);
    EXPECT_EQ(driver::SpendingPlan::nextWeapon(c.list), c.next);
    EXPECT_EQ(driver::SpendingPlan::reserve(c.list), c.reserve);
  }
}

// In the menu the list is the weapon screen's, ranked by the weapons' data: the starting weapon
// is carried and the next is bought only when the cash covers it.
TEST(AutoplayMenus, TheMenusWeaponsAreRankedFromTheWeaponData) {
  engine::World w;
  w.setService<sdk::Analytics>(std::make_shared<sdk::RecordingAnalytics>());
  scenes::SceneRegistry::registerBuildList(w);
  w.LoadScene("MainMenu");
  w.Step();
  w.makeCurrent();
  keys::WeaponOwned(1).set(1);
  const auto list = driver::SpendingPlan::weapons(w);
  ASSERT_EQ(list.size(), 17u);
  const fpskit::WeaponStats& smg = fpskit::WeaponTable::of(w).weapon(1);
  EXPECT_EQ(list[0].name, smg.name);
  EXPECT_FLOAT_EQ(list[0].sustainedDamage, smg.sustainedDamage());
  EXPECT_EQ(driver::SpendingPlan::strongestOwned(list), 0);
  const int next = driver::SpendingPlan::nextWeapon(list);
  ASSERT_GE(next, 1);
  keys::Cash.set(list[std::size_t(next)].price - 1);
  EXPECT_EQ(driver::AutoplayMenus::nextAffordableWeapon(w), -1);
  keys::Cash.set(list[std::size_t(next)].price);
  EXPECT_EQ(driver::AutoplayMenus::nextAffordableWeapon(w), next);
}

}  // namespace
