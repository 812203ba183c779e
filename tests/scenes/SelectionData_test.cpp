// The menu screens' designer data: the shipped files load, and each kind of bad value is
// refused with one line that names the file and the field.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "scenes/ChapterData.h"
#include "scenes/SelectionData.h"

namespace {

using scenes::SelectionData;
using File = SelectionData::File;

// Copies the file whole through its stream buffer, so spaces and line breaks stay as they are and
// edited() can match the text literally. A file that does not open gives an empty string, in which
// edited() then finds no pattern.
std::string shipped(File f) {
  std::ifstream in(SelectionData::defaultDir() + "/" + SelectionData::fileName(f));
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The shipped text with the first occurrence of `from` replaced by `to`.
std::string edited(File f, const std::string& from, const std::string& to) {
  std::string t = shipped(f);
  auto at = t.find(from);
  // ASSERT cannot be used in a function that returns a value, so a missing pattern is only
  // recorded here and the next line guards the replacement: replacing at npos would throw.
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) t.replace(at, from.size(), to);
  return t;
}

TEST(SelectionData, ShippedDataLoadsWithTheCountsTheScreensNeed) {
  std::string error;
  auto d = SelectionData::load(SelectionData::defaultDir(), error);
  ASSERT_TRUE(d) << error;
  EXPECT_EQ(d->environments.size(), 6u);
  EXPECT_EQ(d->members.size(), 3u);
  EXPECT_EQ(d->talents.size(), 6u);
  EXPECT_EQ(d->upgradePrices.size(), 24u);
  EXPECT_EQ(d->weapons.size(), 17u);
  // Weapon numbers start at 1 and follow the array order, so index 0 holds weapon 1 and index 16
  // holds weapon 17.
  for (int i = 0; i < 17; ++i) EXPECT_EQ(d->weapons[std::size_t(i)].number, i + 1);
  EXPECT_EQ(d->talents[0].levelValues, (std::vector<int>{0, 15, 30, 45, 60}));  // the mission's +15 per level
}

// The menu and each chapter file hold the members' names separately. This ties the two together by
// position, so renaming or reordering members in one place alone fails.
TEST(SelectionData, TeamMembersAreTheChaptersCompanionsInTheirOrder) {
  std::string error;
  auto d = SelectionData::load(SelectionData::defaultDir(), error);
  ASSERT_TRUE(d) << error;
  for (int e = 0; e < 6; ++e) {
    auto chapter = scenes::ChapterData::load(scenes::ChapterData::pathFor(e), error);
    ASSERT_TRUE(chapter) << error;
    // Must stop the test on a mismatch: the loop below indexes the chapter's list by the size of
    // the menu's list.
    ASSERT_EQ(chapter->teamMembers.size(), d->members.size());
    for (std::size_t i = 0; i < d->members.size(); ++i) EXPECT_EQ(chapter->teamMembers[i].name, d->members[i].name);
  }
}

TEST(SelectionData, BadValuesNameTheirFileAndField) {
  struct Case {
    File file;
    // The first match of `from` must lie in the entry that `error` names. For example, the first
    // price of 8000 in the weapons file belongs to the second weapon, hence weapons[1].
    std::string from, to;
    std::string error;  // after "<file>: "
  } cases[] = {
      {File::Team, "\"price\": 15000", "\"price\": -1", "members[1].price: must be from 0 to 2147483647 (is -1)"},
      {File::Team, "\"name\": \"Phoniex\"", "\"name\": \"Viper\"", "members[1].name: \"Viper\" is used twice (it is the ownership key)"},
      {File::Team, "\"health\": 0.5", "\"health\": 1.5", "members[0].health: must be from 0 to 1"},
      {File::Talents, "[5000, ", "[-500, ", "upgradePrices[0]: must be from 0 to 2147483647 (is -500)"},
      {File::Talents, "\"combat\": [10, 15, 20, 25, 30]}", "\"combat\": [10, 15]}", "talents[0].combat: needs exactly 5 entries (has 2)"},
      {File::Weapons, "\"price\": 8000", "\"price\": -3", "weapons[1].price: must be from 0 to 2147483647 (is -3)"},
      {File::Weapons, "\"name\": \"PLUSER\"", "\"name\": \"PLUS\"", "weapons[1].name: must be \"PLUSER\", the key of weapon 2"},
      {File::Weapons, "\"price\": 0", "\"price\": 10", "weapons[0].price: must be 0 (the starting weapon is free)"},
      {File::Shop, "\"grenadePrice\": 300", "\"grenadePrice\": -300", "grenadePrice: must be from 0 to 2147483647 (is -300)"},
      {File::Shop, "\"medicKitPrice\": 200", "\"medicKitPrice\": 2.5", "medicKitPrice: must be a whole number"},
      {File::Levels, "\"threshold\": 8", "\"threshold\": \"8\"", "environments[1].threshold: must be a whole number"},
      {File::Levels, "\"description\": \"Desert", "\"descriptio\": \"Desert", "environments[0].description: is missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    SelectionData d;
    std::string error;
    EXPECT_FALSE(SelectionData::parse(c.file, edited(c.file, c.from, c.to), "data/menu/x.json", d, error));
    EXPECT_EQ(error, "data/menu/x.json: " + c.error);
  }
  SelectionData d;
  std::string error;
  // Text that does not parse has no field to name, so the message ends after the file.
  EXPECT_FALSE(SelectionData::parse(File::Shop, "{", "shop.json", d, error));
  EXPECT_EQ(error, "shop.json: not valid JSON");
}

}  // namespace
