// The economy: the shipped file, its errors naming file and field, and every payment it computes.
#include "progress/Economy.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/engine/World.h"

namespace game {
namespace {

// Each call parses the file anew, so a test can edit its copy without touching the next one's. A
// missing or malformed file ends in a parse exception, not in an empty document.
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
    // The rise from first to last level is strict here. The loader itself refuses a level that
    // pays less than the one before, as the error table below shows.
    EXPECT_LT(e->levelRewards[c].front(), e->levelRewards[c].back()) << c;
    // Chapter 0 has no chapter before it; c > 0 skips the loop there, since c - 1 would wrap
    // around for an unsigned c.
    for (std::size_t l = 0; c > 0 && l < 20; ++l)
      EXPECT_GE(e->levelRewards[c][l], e->levelRewards[c - 1][l]) << c << " " << l;
  }
  EXPECT_FALSE(e->listLevelRewards.empty());
  EXPECT_GT(e->killCash, 0);
  EXPECT_GT(e->headShotCash, 0);
}

// Each case changes one field of a fresh copy of the shipped document, so the error can only come
// from that field. The whole message is compared, including the range or count it quotes.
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
      {"/dailyRewards/6", nullptr, "dailyRewards: needs exactly 7 entries (has 6)"},
      {"/dailyRewards/2/amount", -5, "dailyRewards[2].amount: must be from 0 to 1000000 (is -5)"},
      {"/dailyRewards/3/key", 4, "dailyRewards[3].key: must be a text"},
      {"/purchases", nlohmann::json::array(), "purchases: must be an object"},
      {"/purchases/cash_box_1/cash", "lots", "purchases.cash_box_1.cash: must be a whole number"},
      {"/purchases/cash_box_2", nlohmann::json{{"cash", 0}}, "purchases.cash_box_2: pays nothing (give cash, grenades, medicKits or a weapon)"},
      {"/purchases/grenade_pack1/gems", 5, "purchases.grenade_pack1.gems: is not a payment (cash, grenades, medicKits or weapon)"},
      {"/purchases/starter_pack/weapon", 18, "purchases.starter_pack.weapon: must be from 1 to 17 (is 18)"},
      {"/purchases/medikit_pack3", 10, "purchases.medikit_pack3: must be an object"},
      {"/items/shopMedicKitPack", 0, "items.shopMedicKitPack: must be at least 1 (a purchase gives something)"},
      {"/items/giftGrenades", nullptr, "items.giftGrenades: is missing"},
      {"/items/firstShopVisitMedicKits", 1001, "items.firstShopVisitMedicKits: must be from 0 to 1000 (is 1001)"},
  };
  const std::string path = testing::TempDir() + "/e.json";
  for (const auto& c : cases) {
    nlohmann::json doc = shipped();
    nlohmann::json::json_pointer ptr(c.pointer);
    // For a top-level field such as /coinCash the parent pointer is empty and yields the whole
    // document.
    nlohmann::json& parent = doc[ptr.parent_pointer()];
    // The assignment creates the key if it does not exist yet. In an array the last pointer token
    // must become an index: erasing /dailyRewards/6 leaves entries 0 to 5, hence "has 6".
    if (!c.value.is_null()) doc[ptr] = c.value;
    else if (parent.is_array()) parent.erase(std::stoul(ptr.back()));
    else parent.erase(ptr.back());
    // The temporary stream is closed at the end of this statement, so the text is written before
    // load opens the path.
    std::ofstream(path, std::ios::trunc) << doc.dump();
    std::string error;
    EXPECT_FALSE(Economy::load(path, error)) << c.pointer;
    EXPECT_EQ(error, path + ": " + c.message) << c.pointer;
  }
  std::string error;
  EXPECT_FALSE(Economy::load("/nonexistent/economy.json", error));
  EXPECT_EQ(error, "/nonexistent/economy.json: cannot be read");
}

// Small amounts for working the sums below by hand, independent of the shipped prices. A test that
// needs levelRewards or purchases fills them in itself.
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
  // The last two arguments are the minutes and seconds left: 270 seconds at 2 each give 540.
  const Economy::ChapterResult r = e.chapterResult(/*kills*/ 6, /*headShots*/ 2, /*coinPacks*/ 3, 4, 30);
  EXPECT_EQ(r.killsCash, 1200);
  EXPECT_EQ(r.headShotsCash, 100);
  EXPECT_EQ(r.coinsCash, 120);
  EXPECT_EQ(r.timeBonus, (4 * 60 + 30) * 2);
  EXPECT_FLOAT_EQ(r.timeBonusShown, 540);
  // The credit covers kills and time. Head shots and coins come in through missionTotal: 100 + 120
  // + 1740 = 1960.
  EXPECT_EQ(r.credited, 1200 + 540);
  EXPECT_EQ(e.missionTotal(2, 3, r.credited), 100 + 120 + 1740);
  EXPECT_EQ(e.doubledTotal(e.missionTotal(2, 3, r.credited)), 2 * 1960);
  // Nothing wraps: a huge count saturates at the 32-bit limit.
  const int big = std::numeric_limits<int>::max();
  // Here the product of count and price passes the limit; in the next line it is the sum.
  EXPECT_EQ(e.chapterResult(big, 0, 0, 0, 0).credited, big);
  EXPECT_EQ(e.missionTotal(big, big, big), big);
}

TEST(Economy, TalentBonusLevelListRewardAndChapterRewards) {
  Economy e = sample();
  EXPECT_EQ(e.moreCoinsPercent(3), 45);
  // The result is cut to whole hundreds first: 1999 / 100 = 19, times 45 makes 855, where a direct
  // 45 percent would be 899.
  EXPECT_EQ(e.moreCoinsBonus(45, 1999), 45 * 19);  // whole hundreds of the result
  // Head shots are passed before kills, the reverse of chapterResult: 2 at 1 and 6 at 10, plus the
  // bonus of 50, bring 500 to 612.
  EXPECT_EQ(e.levelListReward(500, 2, 6), 500 + 2 + 60 + 50);
  e.levelRewards = {{1, 2}, {3, 4}};
  EXPECT_EQ(e.chapterRewards(1), (std::vector<int>{3, 4}));
  engine::World w;
  EXPECT_EQ(e.chapterRewards(9), (std::vector<int>{3, 4}));  // past the last chapter: the last
}

TEST(Economy, PurchasesByIdAndTheTextsThatStateAnAmount) {
  Economy e = sample();
  e.purchases["starter_pack"] = {.cash = 0, .grenades = 5, .medicKits = 5, .weapon = 4};
  EXPECT_EQ(e.purchase("starter_pack").weapon, 4);
  EXPECT_EQ(e.purchase("gems").cash + e.purchase("gems").grenades + e.purchase("gems").weapon, 0);  // not listed: nothing
  EXPECT_EQ(Economy::withAmount("+{amount} Cash!", 100), "+100 Cash!");
  EXPECT_EQ(Economy::withAmount("{amount} / {amount}", 7), "7 / 7");
  EXPECT_EQ(Economy::withAmount("Sniper Rifle", 1), "Sniper Rifle");
  // The minus sign does not count as a digit when commas are placed.
  const std::pair<long long, const char*> groups[] = {{0, "0"},           {999, "999"},       {1000, "1,000"},
                                                      {20000, "20,000"},  {400000, "400,000"}, {1234567, "1,234,567"},
                                                      {-75000, "-75,000"}};
  for (const auto& [amount, text] : groups) EXPECT_EQ(Economy::grouped(amount), text) << amount;
}

// use() changes what current() returns for the World in place at that moment. A World built
// afterwards starts from the shipped file again, so changed prices do not carry over.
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
