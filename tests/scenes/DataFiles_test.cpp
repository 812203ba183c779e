// A bad value in any data file stops the program before anything runs: one line on standard
// error naming the file and the field, exit 2, in every mode.
#include "scenes/DataFiles.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "app/GameApp.h"
#include "platform/engine/ParsedFileCache.h"
#include "platform/engine/World.h"
#include "scenes/ChapterData.h"
#include "scenes/GamePlayData.h"
#include "scenes/SceneRegistry.h"
#include "scenes/UiLayout.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A copy of the shipped data folder, named by FPS_DATA_DIR for the test's life.
class DataDir {
 public:
  DataDir() {
    dir_ = fs::path(::testing::TempDir()) / ("datafiles_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::copy(FPS_DATA_DIR, dir_, fs::copy_options::recursive);
    ::setenv("FPS_DATA_DIR", dir_.c_str(), 1);
  }
  ~DataDir() {
    ::unsetenv("FPS_DATA_DIR");
    fs::remove_all(dir_);
  }
  // Replaces the first match of `pattern` in the file.
  void edit(const std::string& file, const std::string& pattern, const std::string& with) {
    const std::string text = readFile(dir_ / file);
    const std::string changed = std::regex_replace(text, std::regex(pattern), with, std::regex_constants::format_first_only);
    ASSERT_NE(changed, text) << file << ": nothing matched " << pattern;
    std::ofstream(dir_ / file, std::ios::trunc) << changed;
  }
  const fs::path& path() const { return dir_; }

 private:
  fs::path dir_;
};

TEST(DataFiles, ABadValueInAnyFileIsOneLineNamingFileAndFieldAndExitTwo) {
  struct Case {
    const char* file;
    const char* pattern;
    const char* with;
    const char* field;  // what the line must name
  };
  const Case cases[] = {
      {"weapons.json", R"("damage": *[0-9.]+)", R"("damage": -4)", "weapons[0].damage"},
      {"weapons.json", R"("roundsPerClip": *[0-9]+)", R"("roundsPerClip": "many")", "roundsPerClip"},
      // The one weapons file also holds the menu's part of each record, and every stored weapon.
      {"weapons.json", R"("price": *[0-9]+)", R"("price": -3)", "weapons[0].price"},
      {"weapons.json", R"("mobility": *[0-9.]+)", R"("mobility": 2)", "weapons[0].mobility"},
      {"weapons.json", R"(,\s*\{"number": 17, [^\n]*)", "", "weapons: needs exactly 17 entries (has 16)"},
      {"services.json", R"("adsAppKey": *"[^"]*")", R"("adsAppKey": 7)", "adsAppKey"},
      {"services.json", R"("configServer": *"[^"]*")", R"("configServer": "NOWHERE")", "configServer"},
      {"app.json", R"("version": *"[^"]*")", R"("version": "")", "version"},
      {"app.json", R"("identifier": *"[^"]*")", R"("identifier": 5)", "identifier: must be a non-empty text"},
      {"products.json", R"("price": *"[^"]*")", R"("price": 0.99)", "products[0].price: must be a non-empty text"},
      {"products.json", R"("grant": *"cash")", R"("grant": "coins")", "products[14].grant: must be one of"},
      {"services.json", R"("clips": *\[)", R"("clips": 3, "was": [)", "sounds.clips: must be a list"},
      {"frontend.json", R"("privacy": *"[^"]*")", R"("privacy": "file:///etc/passwd")", "links.privacy"},
      // What the daily rewards and the products pay is the economy's; the labels and the catalogue
      // are checked against it.
      {"economy.json", R"("amount": *[0-9]+)", R"("amount": "lots")", "dailyRewards[0].amount"},
      {"economy.json", R"("cash_box_2": \{"cash": 75000\},)", "", "purchases.cash_box_2: is missing"},
      {"economy.json", R"("grenade_pack2": \{"grenades": 30\},)", "", "purchases.grenade_pack2: is missing"},
      {"frontend.json", R"("SNIPER": "Sniper Rifle")", R"("SNIPE": "Sniper Rifle")", "dailyRewardLabels.SNIPER: is missing"},
      // The level-list mission's yard is checked with the chapters' looks.
      {"looks.json", R"("levelList": \{)", R"("levelList": 3, "was": {)", "levelList: must be an object"},
      {"looks.json", R"("size": \[6, 2.6, 2.4\])", R"("size": [6, 0, 2.4])", "levelList.scenery[0].size"},
  };
  for (const Case& c : cases) {
    for (const char* mode : {"--frames", "--script", "--autoplay"}) {
      SCOPED_TRACE(std::string(c.file) + " " + c.pattern + " " + mode);
      DataDir data;
      data.edit(c.file, c.pattern, c.with);
      const std::string script = (data.path() / "empty.scn").string();
      std::ofstream(script) << "frames 1\n";
      std::vector<std::string> args{"--headless", "--store", "memory"};
      if (std::string(mode) == "--frames") args.insert(args.end(), {"--frames", "1"});
      if (std::string(mode) == "--script") args.insert(args.end(), {"--script", script});
      if (std::string(mode) == "--autoplay") args.push_back("--autoplay");
      std::ostringstream out, err;
      ::testing::internal::CaptureStderr();
      const int code = app::GameApp::main(args, out, err);
      const std::string echoed = ::testing::internal::GetCapturedStderr();
      EXPECT_EQ(code, 2) << err.str() << echoed;
      const std::string line = err.str();
      EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
      EXPECT_NE(line.find((data.path() / c.file).string()), std::string::npos) << line;
      EXPECT_NE(line.find(c.field), std::string::npos) << line;
      EXPECT_TRUE(out.str().empty()) << "nothing ran: " << out.str();
    }
  }
}

// What stands in place of a data file (a folder, a FIFO, a missing or broken file) is one line
// naming the file, exit 2: never a stream's exception, a wait, or a start that skips the file.
TEST(DataFiles, AnythingButASoundFileInPlaceOfADataFileIsOneLineAndExitTwo) {
  struct Case {
    const char* file;
    const char* kind;  // folder, fifo, missing, garbage, list
    const char* says;
  };
  const Case cases[] = {
      {"app.json", "folder", "cannot be read (is a folder)"},
      {"products.json", "folder", "cannot be read (is a folder)"},
      {"services.json", "folder", "cannot be read (is a folder)"},
      {"weapons.json", "folder", "cannot be read (is a folder)"},
      {"gameplay.json", "folder", "cannot be read (is a folder)"},
      {"services.json", "fifo", "cannot be read (not a regular file)"},
      {"app.json", "missing", "cannot be read"},
      {"products.json", "missing", "cannot be read"},
      {"services.json", "missing", "cannot be read"},
      {"app.json", "garbage", "not valid JSON"},
      {"products.json", "garbage", "not valid JSON"},
      {"services.json", "garbage", "not valid JSON"},
      {"app.json", "list", "must be a JSON object"},
      {"products.json", "list", "must be a JSON object"},
      {"services.json", "list", "must be a JSON object"},
      {"gameplay.json", "missing", "cannot be read"},
      {"gameplay.json", "garbage", "not valid JSON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.kind);
    DataDir data;
    const fs::path file = data.path() / c.file;
    fs::remove(file);
    const std::string kind = c.kind;
    if (kind == "folder") fs::create_directory(file);
    if (kind == "fifo") {
      ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    }
    if (kind == "garbage") std::ofstream(file) << "{\"arena\": ";
    if (kind == "list") std::ofstream(file) << "[1, 2]";
    std::ostringstream out, err;
    ::testing::internal::CaptureStderr();
    const int code = app::GameApp::main({"--headless", "--store", "memory", "--frames", "1"}, out, err);
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 2);
    EXPECT_EQ(err.str(), "fpsgame: " + file.string() + ": " + c.says + "\n");
  }
}

// What the read-ahead parses is what the scene builds then find parsed: after it, loading the
// menu's layout, a chapter and the level list's data parses nothing more.
TEST(DataFiles, TheReadAheadLeavesTheScenesFilesParsed) {
  engine::ParsedFileCache<scenes::UiLayout>::clear();
  engine::ParsedFileCache<scenes::ChapterData>::clear();
  engine::ParsedFileCache<scenes::GamePlayData>::clear();
  auto step = scenes::DataFiles::readAhead();
  int pieces = 1;
  while (step()) ++pieces;
  EXPECT_GT(pieces, scenes::SceneRegistry::kChapters) << "the chapters are read one a piece";
  EXPECT_FALSE(step()) << "done stays done";
  const long long layouts = engine::ParsedFileCache<scenes::UiLayout>::parses();
  const long long chapters = engine::ParsedFileCache<scenes::ChapterData>::parses();
  EXPECT_GE(chapters, scenes::SceneRegistry::kChapters);
  scenes::UiLayout layout;
  std::string error;
  ASSERT_TRUE(scenes::UiLayout::load(scenes::UiLayout::pathOf("menu"), layout, error)) << error;
  ASSERT_TRUE(scenes::ChapterData::load(scenes::ChapterData::pathFor(0), error)) << error;
  ASSERT_TRUE(scenes::GamePlayData::load(scenes::GamePlayData::path(), error)) << error;
  EXPECT_EQ(engine::ParsedFileCache<scenes::UiLayout>::parses(), layouts);
  EXPECT_EQ(engine::ParsedFileCache<scenes::ChapterData>::parses(), chapters);
  EXPECT_EQ(engine::ParsedFileCache<scenes::GamePlayData>::parses(), 1);
}

TEST(DataFiles, TheIdentifierAndVersionComeFromAppJson) {
  DataDir data;
  data.edit("app.json", R"("identifier": *"[^"]*")", R"("identifier": "com.example.renamed")");
  data.edit("app.json", R"("version": *"[^"]*")", R"("version": "2.5")");
  EXPECT_EQ(scenes::DataFiles::check(), "");
  driver::CommandLineOptions o;
  o.store = "memory";
  app::GameApp game(o);
  EXPECT_EQ(game.world().app().identifier, "com.example.renamed");
  EXPECT_EQ(game.world().app().version, "2.5");
}

}  // namespace
