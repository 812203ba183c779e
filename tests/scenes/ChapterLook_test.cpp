// The missions' look: each team member's own, or the companion's.
#include "scenes/ChapterLook.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace {

// Parses the shipped look data from text and checks which look a member number resolves to, then
// edits the parsed JSON and parses it again to reach the fallback and the refusals. The text is
// read anew from the file for each of the two uses.
std::string shipped() {
  std::ifstream in(scenes::ChapterLook::path());
  std::stringstream b;
  b << in.rdbuf();
  return b.str();
}

TEST(ChapterLook, EachTeamMemberWearsItsOwnLookElseTheCompanions) {
  std::string error;
  auto look = scenes::ChapterLook::parseUncached(shipped(), "looks.json", error);
  ASSERT_TRUE(look) << error;
  ASSERT_EQ(look->members.size(), 3u);
  EXPECT_NE(look->member(1).body.color.g, look->member(0).body.color.g) << "Viper is not dressed as Phoniex";
  EXPECT_EQ(look->member(7).body.color.b, look->companion.body.color.b) << "a member past the list wears the companion's";

  nlohmann::json doc = nlohmann::json::parse(shipped());
  // With no list at all the data is still accepted and member(2) falls back to the companion,
  // unlike a list of the wrong length, which is refused below.
  doc.erase("members");
  look = scenes::ChapterLook::parseUncached(doc.dump(), "looks.json", error);
  ASSERT_TRUE(look) << error;
  EXPECT_EQ(look->member(2).arms.color.r, look->companion.arms.color.r);

  // The second list has three entries, so its length passes and the numeric head is what must be
  // blamed, on members[0].
  for (auto [members, field] : {std::pair{R"([{}])", "members"}, std::pair{R"([{"body": {"color": [1,1,1]}, "head": 3}, {}, {}])", "members[0]"}}) {
    doc["members"] = nlohmann::json::parse(members);
    error.clear();
    EXPECT_FALSE(scenes::ChapterLook::parseUncached(doc.dump(), "looks.json", error)) << members;
    EXPECT_NE(error.find("looks.json"), std::string::npos) << error;
    EXPECT_NE(error.find(field), std::string::npos) << error;
  }
}

}  // namespace
