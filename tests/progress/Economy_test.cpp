// The economy: the shipped file, its errors naming file and field, and every payment it computes.
#include "progress/Economy.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/engine/World.h"

namespace game {
namespace {

nlohmann::json shipped() {
  std::ifstream in(Economy::defaultPath());
  return nlohmann::json::parse(in);
}

TEST(Economy, TheShippedFileLoadsAndEveryLaterLevelOrChapterPaysAtLeastAsMuch) {
  std::string error;
  auto e = Economy::load(Economy::defaultPath(), error);
  ASSERT_TRUE(e) << error;
  ASSERT_EQ(e->levelRewards.size(), 6u);
  for (std::size_t c = 0; c < 6; ++c) {
    ASSERT_EQ(e->levelRewards[c].size(), 20u);
    EXPECT_LT(e->levelRewards[c].front(), e->levelRewards[c].back()) << c;
    for (std::size_t l = 0; c > 0 && l < 20; ++l)
      EXPECT_GE(e->levelRewards[c][l], e->levelRewards[c - 1][l]) << c << " " << l;
  }
  EXPECT_FALSE(e->listLevelRewards.empty());
  EXPECT_GT(e->killCash, 0);
  EXPECT_GT(e->headShotCash, 0);
}

TEST(Economy, BadFieldsAreNamedWithTheFile) {
  struct Case {
    const char* pointer;   // JSON pointer of the field to change
    nlohmann::json value;  // its new value (null: remove it)
    const char* message;   // what follows "e.json: "
  } cases[] = {
      {"/headShotCash", -1, "headShotCash: must be from 0 to 1000000 (is -1)"},
      {"/coinCash", nullptr, "coinCash: is missing"},
      {"/chapter/killCash", "lots", "chapter.killCash: must be a whole number"},
      {"/chapter/moreCoinsPercentPerTalentLevel", 101, "chapter.moreCoinsPercentPerTalentLevel: must be from 0 to 100 (is 101)"},
      {"/chapter/levelRewards/5", nullptr, "chapter.levelRewards: needs exactly 6 entries (has 5)"},
      {"/chapter/levelRewards/2/19", nullptr, "chapter.levelRewards[2]: must be a list of 20 rewards"},
      {"/chapter/levelRewards/1/7", 10, "chapter.levelRewards[1][7]: must not be below the level before (730)"},
      {"/levelList", 3, "levelList: must be an object"},
      {"/levelList/levelRewards", nlohmann::json::array(), "levelList.levelRewards: needs at least 1 entry (has 0)"},
      {"/levelList/completionBonus", nullptr, "levelList.completionBonus: is missing"},
      {"/rewards/freeClaimCash", -5, "rewards.freeClaimCash: must be from 0 to 1000000 (is -5)"},
      {"/rewards/topBarVideoCash", nullptr, "rewards.topBarVideoCash: is missing"},
      {"/rewards/cashKitVideoCash/1", 1.5, "rewards.cashKitVideoCash[1]: must be a whole number"},
      {"/rewards/cashKitVideoCash", nlohmann::json::array(), "rewards.cashKitVideoCash: needs at least 1 entry (has 0)"},
  };
  const std::string path = testing::TempDir() + "/e.json";
  for (const auto& c : cases) {
    nlohmann::json doc = shipped();
    nlohmann::json::json_pointer ptr(c.pointer);
    nlohmann::json& parent = doc[ptr.parent_pointer()];
    if (!c.value.is_null()) doc[ptr] = c.value;
    else if (parent.is_array()) parent.erase(std::stoul(ptr.back()));
    else parent.erase(ptr.back());
    std::ofstream(path, std::ios::trunc) << doc.dump();
    std::string error;
    EXPECT_FALSE(Economy::load(path, error)) << c.pointer;
    EXPECT_EQ(error, path + ": " + c.message) << c.pointer;
  }
  std::string error;
  EXPECT_FALSE(Economy::load("/nonexistent/economy.json", error));
  EXPECT_EQ(error, "/nonexistent/economy.json: cannot be read");
}

Economy sample() {
  Economy e;
  e.headShotCash = 50;
  e.coinCash = 40;
  e.killCash = 200;
  e.cashPerSecondLeft = 2;
  e.moreCoinsPercentPerTalentLevel = 15;
  e.listKillCash = 10;
  e.listHeadShotCash = 1;
  e.listCompletionBonus = 50;
  return e;
}

TEST(Economy, AChapterResultPaysKillsAndTheTimeLeftAndShowsWhatWasPaidOnTheWay) {
  const Economy e = sample();
  const Economy::ChapterResult r = e.chapterResult(/*kills*/ 6, /*headShots*/ 2, /*coinPacks*/ 3, 4, 30);
  EXPECT_EQ(r.killsCash, 1200);
  EXPECT_EQ(r.headShotsCash, 100);
  EXPECT_EQ(r.coinsCash, 120);
  EXPECT_EQ(r.timeBonus, (4 * 60 + 30) * 2);
  EXPECT_FLOAT_EQ(r.timeBonusShown, 540);
  EXPECT_EQ(r.credited, 1200 + 540);
  EXPECT_EQ(e.missionTotal(2, 3, r.credited), 100 + 120 + 1740);
  EXPECT_EQ(e.doubledTotal(e.missionTotal(2, 3, r.credited)), 2 * 1960);
  // Nothing wraps: a huge count saturates at the 32-bit limit.
  const int big = std::numeric_limits<int>::max();
  EXPECT_EQ(e.chapterResult(big, 0, 0, 0, 0).credited, big);
  EXPECT_EQ(e.missionTotal(big, big, big), big);
}

TEST(Economy, TalentBonusLevelListRewardAndChapterRewards) {
  Economy e = sample();
  EXPECT_EQ(e.moreCoinsPercent(3), 45);
  EXPECT_EQ(e.moreCoinsBonus(45, 1999), 45 * 19);  // whole hundreds of the result
  EXPECT_EQ(e.levelListReward(500, 2, 6), 500 + 2 + 60 + 50);
  e.levelRewards = {{1, 2}, {3, 4}};
  EXPECT_EQ(e.chapterRewards(1), (std::vector<int>{3, 4}));
  engine::World w;
  EXPECT_EQ(e.chapterRewards(9), (std::vector<int>{3, 4}));  // past the last chapter: the last
}

TEST(Economy, EachWorldReadsTheShippedFileUnlessHandedOne) {
  engine::World w;
  std::string error;
  auto fromFile = Economy::load(Economy::defaultPath(), error);
  ASSERT_TRUE(fromFile) << error;
  EXPECT_EQ(Economy::current().killCash, fromFile->killCash);
  Economy changed = *fromFile;
  changed.killCash = 7;
  Economy::use(changed);
  EXPECT_EQ(Economy::current().killCash, 7);
  engine::World fresh;
  EXPECT_EQ(Economy::current().killCash, fromFile->killCash);
}

}  // namespace
}  // namespace game
