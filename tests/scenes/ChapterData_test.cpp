// The chapter data files: the six shipped ones load, and a bad field fails with its file and
// field named.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "scenes/ChapterData.h"

using scenes::ChapterData;

namespace {

nlohmann::json shipped(int environment) {
  std::ifstream in(ChapterData::pathFor(environment));
  std::stringstream s;
  s << in.rdbuf();
  return nlohmann::json::parse(s.str());
}

}  // namespace

TEST(ChapterData, EveryShippedChapterLoadsWithRisingLevels) {
  for (int e = 0; e < 6; ++e) {
    std::string error;
    auto d = ChapterData::load(ChapterData::pathFor(e), error);
    ASSERT_TRUE(d) << error;
    EXPECT_EQ(d->environment, e);
    EXPECT_GE(d->spawnPoints.size(), 10u);
    EXPECT_GE(d->patrolGroups.size(), 3u);
    ASSERT_EQ(d->levels.size(), 20u);
    EXPECT_EQ(d->teamMembers[0].name, "Phoniex");
    // Level 1 is easy and level 20 hard on every measure.
    const auto& first = d->levels.front();
    const auto& last = d->levels.back();
    EXPECT_LT(first.quota, last.quota);
    EXPECT_LT(first.enemyHitPoints, last.enemyHitPoints);
    EXPECT_LT(first.enemyDamage, last.enemyDamage);
    EXPECT_GT(first.enemyFireRate, last.enemyFireRate);  // seconds between shots
    EXPECT_LT(first.enemyViewRange, last.enemyViewRange);
  }
}

TEST(ChapterData, BadFieldsAreNamedWithTheFile) {
  struct Case {
    const char* pointer;     // JSON pointer of the field to change
    nlohmann::json value;    // its new value (null: remove it)
    const char* message;     // what follows "f.json: "
  } cases[] = {
      {"/environment", 6, "environment: must be from 0 to 5 (is 6)"},
      {"/levelName", nullptr, "levelName: is missing"},
      {"/arena/halfSize", "big", "arena.halfSize: must be a number"},
      {"/arena/boxes/0/size", nlohmann::json::array({1, 0, 1}), "arena.boxes[0].size: must be positive on every axis"},
      {"/spawnPoints", nlohmann::json::array({nlohmann::json::object({{"position", {0, 0, 0}}})}),
       "spawnPoints: needs at least 10 entries (has 1)"},
      {"/spawnPoints/3/position", nlohmann::json::array({500, 0, 0}), "spawnPoints[3].position: lies outside the arena (limit 22 m)"},
      {"/spawnPoints/3/position", nlohmann::json::array({-7.7, 0, 2.2}), "spawnPoints[3].position: lies inside box \"CoverWallA\""},
      {"/patrolGroups/1", nlohmann::json::array({nlohmann::json::array({1, 0, 1})}), "patrolGroups[1].waypoints: needs at least 2 entries (has 1)"},
      {"/pickups/M64C", nlohmann::json::array({1, 0}), "pickups.M64C: must be [x, y, z]"},
      {"/teamMembers/0/name", "Viper", "teamMembers[0].name: must be \"Phoniex\" (the first team member)"},
      {"/teamMembers/2", nullptr, "teamMembers: needs at least 3 entries (has 2)"},
      {"/levels/19", nullptr, "levels: needs at least 20 entries (has 19)"},
      {"/levels/0/quota", 2, "levels[0].quota: must be from 3 to 1000 (is 2)"},
      {"/levels/5/quota", 4, "levels[5].quota: must not be below the level before (12)"},
      {"/levels/2/enemyFireRate", 0, "levels[2].enemyFireRate: must be from 0.05 to 10 (is 0)"},
      {"/clock/sec", 75, "clock.sec: must be from 0 to 59 (is 75)"},
      {"/timeBetweenNpcSpawns", nullptr, "timeBetweenNpcSpawns: is missing"},
  };
  for (const auto& c : cases) {
    nlohmann::json doc = shipped(0);
    nlohmann::json::json_pointer ptr(c.pointer);
    nlohmann::json& parent = doc[ptr.parent_pointer()];
    if (!c.value.is_null()) doc[ptr] = c.value;
    else if (parent.is_array()) parent.erase(std::stoul(ptr.back()));
    else parent.erase(ptr.back());
    std::string error;
    EXPECT_FALSE(ChapterData::parse(doc.dump(), "f.json", error)) << c.pointer;
    EXPECT_EQ(error, std::string("f.json: ") + c.message) << c.pointer;
  }
}

TEST(ChapterData, UnreadableOrMalformedFilesSayWhy) {
  std::string error;
  EXPECT_FALSE(ChapterData::load("/nonexistent/chapter_9.json", error));
  EXPECT_EQ(error, "/nonexistent/chapter_9.json: cannot be read");
  EXPECT_FALSE(ChapterData::parse("{\"environment\": ", "g.json", error));
  EXPECT_EQ(error, "g.json: not valid JSON");
  EXPECT_FALSE(ChapterData::parse("[1, 2]", "g.json", error));
  EXPECT_EQ(error, "g.json: must be a JSON object");
}

// A file is parsed once per text for the whole process: a second load answers from the kept
// result, and a file changed on disk between two loads is read as it is now.
TEST(ChapterData, ALoadAfterTheFileChangedSeesTheChange) {
  const std::string path = testing::TempDir() + "/chapter_cache_test.json";
  nlohmann::json doc = shipped(0);
  auto write = [&](int quota) {
    doc["levels"][0]["quota"] = quota;
    std::ofstream(path, std::ios::trunc) << doc.dump();
  };
  std::string error;
  write(3);
  auto first = ChapterData::load(path, error);
  ASSERT_TRUE(first) << error;
  auto again = ChapterData::load(path, error);
  ASSERT_TRUE(again) << error;
  EXPECT_EQ(again->levels[0].quota, 3);
  write(2);  // now out of range: the load must say so, not give the kept result
  EXPECT_FALSE(ChapterData::load(path, error));
  EXPECT_EQ(error, path + ": levels[0].quota: must be from 3 to 1000 (is 2)");
  write(4);
  auto changed = ChapterData::load(path, error);
  ASSERT_TRUE(changed) << error;
  EXPECT_EQ(changed->levels[0].quota, 4);
  // The kept result is the one a fresh parse gives.
  std::string text = doc.dump(), freshError;
  auto fresh = ChapterData::parseUncached(text, path, freshError);
  ASSERT_TRUE(fresh) << freshError;
  EXPECT_EQ(fresh->levels.size(), changed->levels.size());
  EXPECT_EQ(fresh->spawnPoints.size(), changed->spawnPoints.size());
  EXPECT_EQ(fresh->levels[19].quota, changed->levels[19].quota);
}

TEST(ChapterData, EveryShippedChapterAsksMoreLevelByLevel) {
  for (int e = 0; e < 6; ++e) {
    std::string error;
    auto d = ChapterData::load(ChapterData::pathFor(e), error);
    ASSERT_TRUE(d) << error;
    // Enough enemies to replace at the start of level 1, so a level is more than its first wave.
    EXPECT_GT(d->levels.front().quota, d->enemies_PerLevel_AtStart) << "chapter " << e + 1;
    for (std::size_t i = 1; i < d->levels.size(); ++i) {
      const auto& before = d->levels[i - 1];
      const auto& now = d->levels[i];
      EXPECT_GT(now.quota, before.quota) << "chapter " << e + 1 << " level " << i + 1;
      EXPECT_GE(now.enemyHitPoints, before.enemyHitPoints) << "chapter " << e + 1 << " level " << i + 1;
      EXPECT_GE(now.enemyDamage, before.enemyDamage) << "chapter " << e + 1 << " level " << i + 1;
      EXPECT_LE(now.enemyFireRate, before.enemyFireRate) << "chapter " << e + 1 << " level " << i + 1;
    }
    // A later chapter is no easier than the one before it at the same level.
    if (e > 0) {
      auto prev = ChapterData::load(ChapterData::pathFor(e - 1), error);
      ASSERT_TRUE(prev) << error;
      for (std::size_t i = 0; i < d->levels.size(); ++i) {
        EXPECT_GE(d->levels[i].quota, prev->levels[i].quota) << "chapter " << e + 1 << " level " << i + 1;
      }
    }
  }
}
