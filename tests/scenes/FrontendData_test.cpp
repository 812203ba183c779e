// The front end's data file: the shipped one loads with the four tips and seven days; each bad
// value is refused with one line naming the file and the field.
#include "scenes/FrontendData.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace {

using json = nlohmann::json;

// Runs the front end's data loader on the shipped file and then on spoiled copies of it. A bad
// case starts from a fresh parse of the shipped JSON, changes one thing, goes through loadError
// into a temporary file and comes back through FrontendData::load as an error text. The cases
// therefore need the shipped file itself to load, or its own error would hide the one they look
// for.
json shipped() {
  std::ifstream in(scenes::FrontendData::pathFor());
  return json::parse(in);
}

// Gives an empty string when the load succeeds, so a spoiled value that is wrongly accepted fails
// the search for the file name in the test.
std::string loadError(const json& doc) {
  std::string path = ::testing::TempDir() + "frontend_test.json";
  {
    // The inner block closes the stream before load opens the path; otherwise the text could still
    // sit in the buffer and the file be read empty or cut short.
    std::ofstream out(path);
    out << doc.dump();
  }
  scenes::FrontendData d;
  std::string error;
  bool ok = scenes::FrontendData::load(path, d, error);
  std::remove(path.c_str());
  return ok ? "" : error;
}

TEST(FrontendData, TheShippedFileLoads) {
  scenes::FrontendData d;
  std::string error;
  ASSERT_TRUE(scenes::FrontendData::load(scenes::FrontendData::pathFor(), d, error)) << error;
  EXPECT_EQ(d.tips.size(), 4u);
  EXPECT_EQ(d.tips[2], "Tips: Options contains many usefull settings, please take a look!");
  // The tiles' labels, with the amounts the economy pays.
  EXPECT_EQ(d.dailyRewardLabel({"Cash", 500}), "500 Cash");
  EXPECT_EQ(d.dailyRewardLabel({"TotalMedicKits", 2}), "2 Medical Kits");
  EXPECT_EQ(d.dailyRewardLabel({"SNIPER", 1}), "Sniper Rifle");
  EXPECT_EQ(d.dailyRewardLabel({"Nothing", 1}), "");
  EXPECT_EQ(d.qualityLabels[1], "MEDIUM");
  EXPECT_FALSE(d.rivals.empty());
  EXPECT_EQ(d.text("StartBtn"), "PLAY");
  // A widget name with no entry comes back unchanged, while a reward kind with no entry gives an
  // empty label.
  EXPECT_EQ(d.text("NoSuchWidget"), "NoSuchWidget");
}

TEST(FrontendData, BadValuesNameTheFileAndTheField) {
  struct Case {
    const char* field;
    std::function<void(json&)> spoil;
  };
  const Case cases[] = {
      {"links.privacy: must be an http or https address", [](json& d) { d["links"]["privacy"] = "javascript:alert(1)"; }},
      {"links.storeHost: must be a host name only", [](json& d) { d["links"]["storeHost"] = "evil.example/x?"; }},
      {"links.moreGames: is missing", [](json& d) { d["links"].erase("moreGames"); }},
      {"loading.tips[1]: must be a text", [](json& d) { d["loading"]["tips"][1] = 5; }},
      {"qualityLabels: must hold three texts", [](json& d) { d["qualityLabels"].push_back("ULTRA"); }},
      {"dailyRewardLabels: must be an object", [](json& d) { d["dailyRewardLabels"] = json::array(); }},
      {"dailyRewardLabels.Cash: must be a text", [](json& d) { d["dailyRewardLabels"]["Cash"] = 500; }},
      {"dailyRewardLabels: is missing", [](json& d) { d.erase("dailyRewardLabels"); }},
      {"profile.nameLimit: must be from 1 to 64", [](json& d) { d["profile"]["nameLimit"] = 0; }},
      {"ranking.rivals[0].icon: is missing", [](json& d) { d["ranking"]["rivals"][0].erase("icon"); }},
      {"texts.Title: must be a text", [](json& d) { d["texts"]["Title"] = json::array(); }},
  };
  for (const Case& c : cases) {
    // Parsed again for each case, so that one spoiled field can't cause the next case's error.
    json doc = shipped();
    c.spoil(doc);
    std::string error = loadError(doc);
    EXPECT_NE(error.find("frontend_test.json: "), std::string::npos) << c.field << ": " << error;
    EXPECT_NE(error.find(c.field), std::string::npos) << c.field << ": " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
  // An array is valid JSON, so this reaches the check of the top-level type and not the parser's
  // own failure.
  EXPECT_NE(loadError(json::array()).find("not a JSON object"), std::string::npos);
}

}  // namespace
