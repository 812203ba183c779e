// The fpsgame command line: every flag, and every bad value giving one "fpsgame: --flag: ..." line.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"

using app::CommandLine;

namespace {

// The flag --script is refused when its file can't be read, so the tests need a real one. The path
// is fixed, and each call writes the same text over it.
std::string scriptFile() {
  std::string path = ::testing::TempDir() + "commandline_test.scn";
  std::ofstream(path) << "frames 1\n";
  return path;
}

TEST(CommandLine, ReadsEveryFlag) {
  std::string script = scriptFile();
  std::string err;
  auto o = CommandLine::parse({"--headless", "--script", script, "--seed", "12", "--store", "memory"}, err);
  ASSERT_TRUE(o) << err;
  EXPECT_TRUE(o->headless);
  EXPECT_FALSE(o->help);
  EXPECT_EQ(o->script, script);
  EXPECT_EQ(o->seed, 12u);
  EXPECT_EQ(o->store, "memory");

  o = CommandLine::parse({"--frames=0", "--store=/tmp/x.sqlite", "--seed=18446744073"}, err);
  ASSERT_TRUE(o) << err;
  EXPECT_EQ(o->frames, 0);
  EXPECT_EQ(o->store, "/tmp/x.sqlite");
  EXPECT_EQ(o->seed, 18446744073u);
  EXPECT_FALSE(o->script);

  o = CommandLine::parse({}, err);
  ASSERT_TRUE(o);
  EXPECT_EQ(o->frames, 300);
  EXPECT_FALSE(o->store);
  EXPECT_FALSE(o->seed);
  EXPECT_TRUE(CommandLine::parse({"--help"}, err)->help);
  EXPECT_EQ(o->campaign, 0);
  o = CommandLine::parse({"--campaign", "20", "--seed", "1", "--report", "run.csv"}, err);
  ASSERT_TRUE(o) << err;
  EXPECT_EQ(o->campaign, 20);
  EXPECT_EQ(o->report, "run.csv");
}

TEST(CommandLine, BadFlagsAndValuesGiveOneLineNamingTheFlag) {
  std::string script = scriptFile();
  struct Case {
    std::vector<std::string> args;
    const char* error;
  } cases[] = {
      {{"--fly"}, "fpsgame: --fly: unknown flag (see --help)"},
      {{"--campaign", "0"}, "fpsgame: --campaign: \"0\" is not a number of levels from 1 to 120"},
      {{"--campaign", "121"}, "fpsgame: --campaign: \"121\" is not a number of levels from 1 to 120"},
      {{"--campaign"}, "fpsgame: --campaign: missing value"},
      {{"--report", "run.csv"}, "fpsgame: --report: needs --campaign"},
      {{"--scene", "Options"},
       "fpsgame: --scene: \"Options\" is not a scene of the build list (Splash, MainMenu, Chapter_1..Chapter_6, GamePlay)"},
      {{"--scene", "Chapter_7"},
       "fpsgame: --scene: \"Chapter_7\" is not a scene of the build list (Splash, MainMenu, Chapter_1..Chapter_6, GamePlay)"},
      {{"--scene", "MainMenu", "--campaign", "2"}, "fpsgame: --scene: cannot be combined with --script, --campaign or --crawl"},
      {{"--campaign", "3", "--report"}, "fpsgame: --report: missing value"},
      {{"--campaign", "3", "--autoplay"}, "fpsgame: --campaign: cannot be combined with --script, --frames or --autoplay"},
      {{"-x"}, "fpsgame: -x: unknown flag (see --help)"},
      {{"game.scn"}, "fpsgame: game.scn: unexpected argument (see --help)"},
      {{"--seed"}, "fpsgame: --seed: missing value"},
      {{"--seed", "abc"}, "fpsgame: --seed: \"abc\" is not a whole number >= 0"},
      {{"--seed", "-1"}, "fpsgame: --seed: \"-1\" is not a whole number >= 0"},
      {{"--seed", "+1"}, "fpsgame: --seed: \"+1\" is not a whole number >= 0"},
      {{"--seed="}, "fpsgame: --seed: missing value"},
      {{"--frames", "1.5"}, "fpsgame: --frames: \"1.5\" is not a whole number >= 0"},
      {{"--frames", "-3"}, "fpsgame: --frames: \"-3\" is not a whole number >= 0"},
      {{"--frames"}, "fpsgame: --frames: missing value"},
      {{"--store"}, "fpsgame: --store: missing value"},
      {{"--script"}, "fpsgame: --script: missing value"},
      {{"--script", "/nonexistent/x.scn"}, "fpsgame: --script: cannot read \"/nonexistent/x.scn\" (No such file or directory)"},
      {{"--headless=yes"}, "fpsgame: --headless: takes no value"},
      {{"--script", script, "--frames", "5"}, "fpsgame: --frames: cannot be combined with --script (the script steps the frames)"},
  };
  for (auto& c : cases) {
    std::string err;
    EXPECT_FALSE(CommandLine::parse(c.args, err)) << c.error;
    EXPECT_EQ(err, c.error);
    EXPECT_EQ(err.find('\n'), std::string::npos);
  }
}

// Every flag that names a file is checked before anything runs: one line naming the flag and the
// path, whatever else the command line asks. The checks try the file for real (root passes every
// permission test), so the fixture uses what no one can write: a folder in place of a file, a
// missing folder, /proc.
TEST(CommandLine, PathsAreCheckedBeforeAnythingRuns) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(::testing::TempDir()) / "commandline_paths";
  fs::remove_all(dir);
  fs::create_directories(dir / "folder");
  const std::string folder = (dir / "folder").string(), fifo = (dir / "fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string kept = (dir / "kept.png").string();
  std::ofstream(kept) << "earlier picture";
  struct Case {
    std::vector<std::string> args;
    std::string error;  // the whole line, or its start when it ends with "("
  } cases[] = {
      {{"--script", folder}, "fpsgame: --script: \"" + folder + "\" is a folder"},
      {{"--screenshot", folder}, "fpsgame: --screenshot: \"" + folder + "\" is a folder"},
      {{"--screenshot", folder + "/absent/x.png"},
       "fpsgame: --screenshot: cannot create \"" + folder + "/absent/x.png\" (No such file or directory)"},
      {{"--screenshot", "/proc/nope.png"}, "fpsgame: --screenshot: cannot create \"/proc/nope.png\" ("},
      {{"--campaign", "2", "--report", folder + "/absent/r.csv"},
       "fpsgame: --report: cannot create \"" + folder + "/absent/r.csv\" (No such file or directory)"},
      {{"--store", folder}, "fpsgame: --store: \"" + folder + "\" is a folder"},
      {{"--store", fifo}, "fpsgame: --store: \"" + fifo + "\" is not a regular file"},
      {{"--store", "/proc/nope.sqlite"}, "fpsgame: --store: cannot create \"/proc/nope.sqlite\" ("},
      {{"--store", "/proc/self/nope/prefs.sqlite"}, "fpsgame: --store: cannot create the folder of \"/proc/self/nope/prefs.sqlite\" ("},
      // Checked with --autoplay too: the line comes before the mission, not after it.
      {{"--autoplay", "--store", "memory", "--screenshot", "/proc/nope.png"}, "fpsgame: --screenshot: cannot create \"/proc/nope.png\" ("},
  };
  for (auto& c : cases) {
    std::string err;
    EXPECT_FALSE(CommandLine::parse(c.args, err)) << c.error;
    if (c.error.back() == '(') EXPECT_EQ(err.rfind(c.error, 0), 0u) << err;
    else EXPECT_EQ(err, c.error);
    EXPECT_EQ(err.find('\n'), std::string::npos) << err;
  }

  // What the run can use passes, and the check leaves no trace: an existing file keeps its bytes,
  // a new one is not left behind, a new store's folders are made as the store would make them.
  const std::string fresh = (dir / "fresh.png").string(), store = (dir / "new/deeper/prefs.sqlite").string();
  std::string err;
  auto o = CommandLine::parse({"--screenshot", kept, "--store", store}, err);
  ASSERT_TRUE(o) << err;
  EXPECT_EQ(o->screenshot, kept);
  std::stringstream bytes;
  bytes << std::ifstream(kept).rdbuf();
  EXPECT_EQ(bytes.str(), "earlier picture");
  EXPECT_FALSE(fs::exists(store));
  EXPECT_TRUE(fs::is_directory(dir / "new/deeper"));
  ASSERT_TRUE(CommandLine::parse({"--screenshot", fresh, "--store", "memory"}, err)) << err;
  EXPECT_FALSE(fs::exists(fresh));
  fs::remove_all(dir);
}

}  // namespace
