/*
 * Checks that the weapon table reads the shipped file whole and turns down a spoiled one with an
 * error that says where the trouble is. The rejection cases start from the shipped text, change
 * one value in the parsed JSON and hand the dump back to the parser, so each failure has a single
 * cause. Lookups go by weapon number from 1, while the JSON array counts from 0: weapon 17 is
 * element 16.
 */
#include "kit/fpskit/WeaponTable.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>

namespace fpskit {
namespace {

TEST(WeaponTable, ShippedFileHasEveryWeaponAndTheGrenade) {
  WeaponTable t = WeaponTable::load(WeaponTable::defaultPath());
  // Stops the test on a wrong count, since the lookup of weapon 17 below would throw on a shorter
  // table.
  ASSERT_EQ(t.count(), 17);
  for (int n = 1; n <= t.count(); ++n) {
    EXPECT_EQ(t.weapon(n).number, n);
    EXPECT_GT(t.weapon(n).roundsPerClip, 0);
  }
  EXPECT_EQ(t.weapon(1).name, "SMG3");
  EXPECT_EQ(t.weapon(17).name, "BAZOOKA");
  EXPECT_GT(t.grenade().fuse, 0);
  EXPECT_THROW(t.weapon(18), std::out_of_range);
}

TEST(WeaponTable, BadValuesNameTheFileAndTheField) {
  std::string good = [] {
    std::ifstream in(WeaponTable::defaultPath());
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }();
  using nlohmann::json;
  struct Case {
    std::function<void(json&)> spoil;
    std::string field;
  };
  // The indexes in the paths are array positions, not weapon numbers. Entry 4 is given number 1,
  // which another entry already holds, and later 18, one past the seventeen weapons.
  const Case cases[] = {
      {[](json& d) { d["weapons"][3]["damage"] = "lots"; }, "weapons[3].damage"},
      {[](json& d) { d["weapons"][0]["fireRate"] = 0; }, "weapons[0].fireRate"},
      {[](json& d) { d["weapons"][2].erase("roundsPerClip"); }, "weapons[2].roundsPerClip"},
      {[](json& d) { d["weapons"][4]["number"] = 1; }, "weapons[4].number"},
      {[](json& d) { d["weapons"][5]["ammo"] = 100000; }, "weapons[5].ammo"},
      {[](json& d) { d["weapons"][4]["number"] = 18; }, "weapons[4].number"},
      {[](json& d) { d["weapons"] = json::array(); }, "weapons"},
      {[](json& d) { d["grenade"]["fuse"] = -1; }, "grenade.fuse"},
      {[](json& d) { d.erase("grenade"); }, "grenade"},
  };
  for (const Case& c : cases) {
    // A fresh parse for each case keeps one spoiled value from leaking into the next.
    json doc = json::parse(good);
    c.spoil(doc);
    try {
      WeaponTable::parse(doc.dump(), "weapons.json");
      ADD_FAILURE() << "accepted a bad " << c.field;
    } catch (const std::runtime_error& e) {
      // Searching backwards from position 0 can match only at the start, so 0 means the message
      // begins with this prefix. The closing colon keeps "weapons" from passing on an error about
      // "weapons[3].damage".
      EXPECT_EQ(std::string(e.what()).rfind("weapons.json: " + c.field + ":", 0), 0u) << e.what();
    }
  }
  EXPECT_THROW(WeaponTable::parse("{not json", "weapons.json"), std::runtime_error);
  EXPECT_THROW(WeaponTable::load("/nonexistent/weapons.json"), std::runtime_error);
}

// The kit counts the weapons the file lists (the game checks the list against its stored keys).
TEST(WeaponTable, CountsTheWeaponsTheFileLists) {
  std::ifstream in(WeaponTable::defaultPath());
  std::stringstream ss;
  ss << in.rdbuf();
  nlohmann::json doc = nlohmann::json::parse(ss.str());
  // Taking the last entry leaves numbers 1 to 16 without a gap, so only the count and the upper
  // limit move.
  doc["weapons"].erase(16);  // the BAZOOKA, number 17
  WeaponTable t = WeaponTable::parse(doc.dump(), "weapons.json");
  EXPECT_EQ(t.count(), 16);
  EXPECT_EQ(t.weapon(16).name, "THUMPER");
  EXPECT_THROW(t.weapon(17), std::out_of_range);
}

}  // namespace
}  // namespace fpskit
