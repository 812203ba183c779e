// The level-list scene's data: the shipped file loads with every kind of level, and a bad
// field fails with one line naming the file and the field.
#include "scenes/GamePlayData.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace scenes {
namespace {

using json = nlohmann::json;

// Tests the level list's loader from both sides: load reads the shipped file and must find the
// kinds of level in it, while parse gets text dumped from a changed copy and must refuse it with
// an exact message. The changed copies name levels by index, so they rely on the shipped order:
// index 2 has the destination, 3 the waves and 5 the arrivals. Reordering the levels breaks these
// cases even if the data stays valid.
json shipped() {
  std::ifstream in(GamePlayData::path());
  std::stringstream buf;
  buf << in.rdbuf();
  return json::parse(buf.str());
}

TEST(GamePlayData, TheShippedFileHoldsEveryKindOfLevel) {
  std::string error;
  auto d = GamePlayData::load(GamePlayData::path(), error);
  ASSERT_TRUE(d) << error;
  ASSERT_GE(d->levels.size(), 5u);
  bool simple = false, cut = false, destination = false, wave = false, timed = false, arriving = false;
  for (auto& l : d->levels) {
    // A cut scene keeps a level out of this flag, so the list needs a simple level without one as
    // well as a level that has one.
    simple |= l.type == "simple" && !l.cutScene;
    cut |= l.cutScene;
    destination |= l.type == "destination";
    wave |= l.type == "wave" && l.waves.count > 0 && !l.waves.spawnPoints.empty();
    timed |= l.time <= 90;
    // An arriving level places no enemies itself; its whole count comes in through the spawn
    // points.
    arriving |= l.arrivals.count > 0 && l.enemies.empty() && !l.arrivals.spawnPoints.empty();
    EXPECT_FALSE(l.objective.empty());
  }
  EXPECT_TRUE(simple && cut && destination && wave && timed && arriving);
  EXPECT_EQ(d->weapons, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST(GamePlayData, ABadFieldNamesTheFileAndTheField) {
  struct Case {
    const char* pointer;  // JSON pointer of the field changed
    json value;
    const char* message;  // what follows "file: "
  };
  // The position cases depend on the shipped arena: 40 lies past its 24 m limit, and the two box
  // cases need the cover walls to stay where they are.
  const Case cases[] = {
      {"/levels/2/type", "boss", "levels[2].type: must be \"simple\", \"destination\" or \"wave\" (is \"boss\")"},
      {"/levels/4/time", 2, "levels[4].time: must be from 10 to 3600 (is 2)"},
      {"/levels/1/enemies", json::array(), "levels[1].enemies: needs at least 1 entry (has 0)"},
      {"/levels/0/start/position", json::array({0, 0, 40}), "levels[0].start.position: lies outside the arena (limit 24 m)"},
      {"/levels/0/enemies/1/position", json::array({-8, 0, 0}), "levels[0].enemies[1].position: lies inside box \"CoverWallWest\""},
      {"/levels/3/waves/size", 0, "levels[3].waves.size: must be from 1 to 30 (is 0)"},
      {"/weapons/2", 18, "weapons[2].n: must be from 1 to 17 (is 18)"},
      {"/levels/0/cutScene", "yes", "levels[0].cutScene: must be true or false"},
      {"/levels/5/arrivals/count", 0, "levels[5].arrivals.count: must be from 1 to 50 (is 0)"},
      {"/levels/5/arrivals/spawnPoints/1", json::array({8, 0, 4}), "levels[5].arrivals.spawnPoints[1]: lies inside box \"CoverWallEast\""},
      {"/levels/3/arrivals", json::object({{"count", 2}}), "levels[3].arrivals: only a \"simple\" level has arrivals"},
  };
  for (const Case& c : cases) {
    json doc = shipped();
    // Assigning through the pointer also creates a missing last key, which is how the wave level
    // at index 3 gets arrivals it must not have.
    doc[json::json_pointer(c.pointer)] = c.value;
    std::string error;
    EXPECT_FALSE(GamePlayData::parse(doc.dump(), "data/gameplay.json", error)) << c.pointer;
    EXPECT_EQ(error, std::string("data/gameplay.json: ") + c.message) << c.pointer;
  }
  json missing = shipped();
  missing["levels"][2].erase("destination");
  // The calls below share this string, so each failing parse has to replace the old text and not
  // add to it.
  std::string error;
  EXPECT_FALSE(GamePlayData::parse(missing.dump(), "g.json", error));
  EXPECT_EQ(error, "g.json: levels[2].destination: is missing");
  // Levels are dropped from the end until four remain, one below the minimum of five.
  json few = shipped();
  while (few["levels"].size() > 4) few["levels"].erase(few["levels"].size() - 1);
  EXPECT_FALSE(GamePlayData::parse(few.dump(), "g.json", error));
  EXPECT_EQ(error, "g.json: levels: needs at least 5 entries (has 4)");
  EXPECT_FALSE(GamePlayData::parse("{", "g.json", error));
  EXPECT_EQ(error, "g.json: not valid JSON");
}

}  // namespace
}  // namespace scenes
