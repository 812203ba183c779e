// The whole program as main() runs it: exit codes and what goes to stdout and stderr.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/World.h"

using app::GameApp;

namespace {

// What one run of the program left behind. err holds the lines main wrote to its error stream,
// followed by the engine log's echo, so the order between those two groups isn't kept.
struct Outcome {
  int code;
  std::string out, err;
};

Outcome run(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  ::testing::internal::CaptureStderr();  // the engine log echoes there
  int code = GameApp::main(args, out, err);
  std::string echoed = ::testing::internal::GetCapturedStderr();
  return {code, out.str(), err.str() + echoed};
}

// Files land in the shared temporary folder under the given name, and reusing a name overwrites
// the earlier script.
std::string scriptFile(const std::string& name, const std::string& text) {
  std::string path = ::testing::TempDir() + name;
  std::ofstream(path) << text;
  return path;
}

TEST(GameApp, SmokeRunLoadsTheFirstSceneAndPrintsASummary) {
  Outcome r = run({"--headless", "--store", "memory", "--frames", "120"});
  EXPECT_EQ(r.code, 0);
  // 120 frames make 2.00 s of game time, which is 60 frames a second. The exact text can be
  // compared because the time comes from counted steps and not from how long the run took.
  EXPECT_EQ(r.out, "smoke: scene Splash, 120 frames, game time 2.00 s\n");
}

// --scene starts any scene of the build list instead of the splash; with --autoplay at the menu
// the bot's road starts there.
TEST(GameApp, SceneStartsTheRunAtAnyBuildListScene) {
  for (const char* scene : {"Splash", "MainMenu", "Chapter_3", "GamePlay"}) {
    Outcome r = run({"--headless", "--store", "memory", "--scene", scene, "--frames", "30"});
    EXPECT_EQ(r.code, 0) << scene << r.err;
    // (game time is the scene's own: a mission holds its clock while its objectives show)
    EXPECT_EQ(r.out.rfind(std::string("smoke: scene ") + scene + ", 30 frames, game time ", 0), 0u) << r.out << r.err;
  }
  Outcome menu = run({"--headless", "--store", "memory", "--seed", "1", "--autoplay", "--scene", "MainMenu"});
  EXPECT_EQ(menu.code, 0) << menu.out << menu.err;
  EXPECT_NE(menu.out.find("\nscenes: MainMenu, Chapter_1, MainMenu\n"), std::string::npos) << menu.out;
  EXPECT_NE(menu.out.find("outcome complete"), std::string::npos) << menu.out;
  // Offline (the configuration request refused) is the ordinary road: nothing besides the transcript.
  EXPECT_EQ(menu.err, "");
}

TEST(GameApp, ScriptExitCodesFollowTheDriver) {
  // One script for each exit code: 0 when every expectation holds, 1 when one fails because the
  // button was never clicked, and 2 when an unknown verb keeps the script from running at all.
  struct Case {
    const char* text;
    int code;
    const char* lastOut;
  } cases[] = {
      {"load DriverTest\nclick Canvas/PlayButton\nexpect field @SmokeProbe.clicks == 1\n", 0, "1 passed, 0 failed\n"},
      {"load DriverTest\nexpect field @SmokeProbe.clicks == 1\n", 1, "0 passed, 1 failed\n"},
      {"load DriverTest\nexplode\n", 2, "malformed script, nothing was run\n"},
  };
  for (auto& c : cases) {
    Outcome r = run({"--headless", "--store", "memory", "--script", scriptFile("gameapp_test.scn", c.text)});
    EXPECT_EQ(r.code, c.code) << c.text << r.out;
    // Guards the subtraction below: with output shorter than the expected ending, the unsigned
    // difference would wrap round and substr would throw. Only the ending is compared, so lines
    // printed before the summary don't matter.
    ASSERT_GE(r.out.size(), std::string(c.lastOut).size());
    EXPECT_EQ(r.out.substr(r.out.size() - std::string(c.lastOut).size()), c.lastOut) << r.out;
  }
}

// Standard error gets warnings and errors; information lines only with --verbose. The kept log
// (what a script expects) has every line either way.
TEST(GameApp, LogEchoesToStderrAndDriverOutputToStdout) {
  const std::string script = scriptFile("gameapp_echo.scn",
                                        "load DriverTest\nclick Canvas/PlayButton\nexpect log contains \"play clicked 1\"\n"
                                        "dump fields @SmokeProbe\n");
  for (bool verbose : {false, true}) {
    SCOPED_TRACE(verbose ? "--verbose" : "quiet");
    std::vector<std::string> args{"--store", "memory", "--script", script};
    if (verbose) args.push_back("--verbose");
    Outcome r = run(args);
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(r.err.find("[info] SmokeProbe: play clicked 1") != std::string::npos, verbose) << r.err;
    EXPECT_EQ(r.err.find("[info]") != std::string::npos, verbose) << r.err;
    EXPECT_EQ(r.out.find("play clicked"), std::string::npos);
    EXPECT_NE(r.out.find("  clicks = 1\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("1 passed, 0 failed\n"), std::string::npos) << r.out;
  }
}

TEST(GameApp, BadCommandLineIsOneLineOnStderrAndHelpIsUsageOnStdout) {
  Outcome bad = run({"--seed", "x"});
  EXPECT_EQ(bad.code, 2);
  // err also contains the captured log, so full equality shows that nothing was logged before the
  // command line was refused.
  EXPECT_EQ(bad.err, "fpsgame: --seed: \"x\" is not a whole number >= 0\n");
  EXPECT_TRUE(bad.out.empty());
  Outcome help = run({"--help"});
  EXPECT_EQ(help.code, 0);
  // Searching backwards from position 0 can match only at the start, so this checks that the
  // output begins with the usage line.
  EXPECT_EQ(help.out.rfind("usage: fpsgame", 0), 0u);
  EXPECT_TRUE(help.err.empty());
}

TEST(GameApp, StoreFileAndSeedAreApplied) {
  std::string path = ::testing::TempDir() + "gameapp_store.sqlite";
  std::remove(path.c_str());
  Outcome r = run({"--store", path, "--seed", "5", "--script", scriptFile("gameapp_store.scn", "pref set int Visits 3\nframes 1\n")});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  engine::Log log;
  EXPECT_EQ(engine::Prefs::openFile(path, log)->GetInt("Visits"), 3);

  driver::CommandLineOptions o;
  o.store = "memory";
  o.seed = 5;
  GameApp a(o), b(o);
  EXPECT_EQ(a.world().random().Range(0, 1 << 30), b.world().random().Range(0, 1 << 30));
  EXPECT_EQ(a.world().prefs().backend().describe(), "memory");
  EXPECT_EQ(a.world().SceneName(0), "Splash");
  EXPECT_EQ(a.world().SceneName(1), "MainMenu");
  EXPECT_TRUE(a.world().HasScene("Smoke"));
  EXPECT_TRUE(a.world().HasScene("DriverTest"));
  std::remove(path.c_str());
}

// What the store says about its file at open (here: a file that is not a store, moved aside) is
// logged before anything runs; it reaches standard error in every mode.
TEST(GameApp, StoreLinesAtOpenReachStderrInEveryMode) {
  const std::string path = ::testing::TempDir() + "gameapp_garbage.sqlite";
  const std::string script = scriptFile("gameapp_garbage.scn", "frames 1\n");
  const std::vector<std::vector<std::string>> modes = {{"--script", script}, {"--frames", "1"}};
  for (const auto& mode : modes) {
    SCOPED_TRACE(mode[0]);
    // Written anew for each mode, because the run before it moved the file aside and left a store,
    // or nothing, at this path.
    std::ofstream(path, std::ios::trunc) << "not a store at all, just some text";
    std::vector<std::string> args{"--headless", "--store", path};
    args.insert(args.end(), mode.begin(), mode.end());
    Outcome r = run(args);
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    // The check stops at ".corrupt-" because the rest of the name is chosen by the store.
    EXPECT_NE(r.err.find("moved it aside to " + path + ".corrupt-"), std::string::npos) << r.err;
  }
  std::remove(path.c_str());
  // The files moved aside carry extra text after the store's name, so removing path alone would
  // leave them behind. They are found by their common beginning instead.
  for (const auto& e : std::filesystem::directory_iterator(::testing::TempDir()))
    if (e.path().filename().string().rfind("gameapp_garbage.sqlite", 0) == 0) std::filesystem::remove(e.path());
}

// A scenario run without --store keeps everything in memory: the player's data folder stays
// empty (no progress store, no purchase ledger, no events) and a second run starts afresh.
TEST(GameApp, AScriptWithoutAStoreLeavesThePlayersFilesAlone) {
  const std::filesystem::path home = std::filesystem::path(::testing::TempDir()) / "script-home";
  std::filesystem::remove_all(home);
  std::filesystem::create_directories(home);
  const char* before = std::getenv("XDG_DATA_HOME");
  const std::string saved = before ? before : "";
  ::setenv("XDG_DATA_HOME", home.c_str(), 1);
  const std::string script = scriptFile("gameapp_memory.scn",
                                        "expect pref absent Cash\npref set int Cash 7\nload MainMenu\nframes 30\n"
                                        "expect pref int Cash == 7\n");
  for (int run_ = 0; run_ < 2; ++run_) {
    Outcome r = run({"--headless", "--script", script});
    EXPECT_EQ(r.code, 0) << "run " << run_ << ": " << r.out << r.err;
  }
  std::vector<std::string> left;
  for (const auto& e : std::filesystem::recursive_directory_iterator(home))
    if (e.is_regular_file()) left.push_back(e.path().string());
  EXPECT_TRUE(left.empty()) << left.front();
  if (before) ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else ::unsetenv("XDG_DATA_HOME");
}

TEST(GameApp, AScriptThatIsADirectoryOrMissingIsAnError) {
  const std::string dir = ::testing::TempDir() + "gameapp_script_dir";
  std::filesystem::create_directories(dir);
  // A directory is a case of its own: on Linux, opening one for reading can succeed and only the
  // read itself fails, so a check that merely opens the path could let it through as an empty
  // script.
  for (const std::string& path : {dir, dir + "/absent.scn"}) {
    Outcome r = run({"--headless", "--store", "memory", "--script", path});
    EXPECT_EQ(r.code, 2) << path << ": " << r.out;
    // The message may arrive on either stream, so both are searched for the path.
    EXPECT_NE((r.out + r.err).find(path), std::string::npos) << r.out << r.err;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
