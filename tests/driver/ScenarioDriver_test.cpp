// The scenario driver through its API: every expectation kind holding and failing, the
// implicit checks of actions, malformed scripts, and the command registry.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "driver/ScenarioDriver.h"
#include "driver/SmokeProbe.h"
#include "driver/SmokeScene.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/World.h"

using driver::ScenarioDriver;

namespace {

// Feeds scripts to a driver over a world with three registered scenes, then checks the exit code,
// the printed lines and the world itself. The fixture keeps one world, one output stream and one
// driver for a whole test, so loaded scenes, prefs and added verbs last from one run to the next,
// while the output is cleared before each run. Exit code 0 means everything held, 1 that some line
// failed while running, and 2 that the script was refused before any line ran. Most tests pair
// that code with a fragment of the output or with the closing tally.
class ScenarioDriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The first argument is the build index that "load #0" uses, and the name is what "load T"
    // uses. "N" becomes the probe's nextScene, so it has to match the name registered on the next
    // line.
    w.RegisterScene(0, "T", [](engine::World& world) { driver::SmokeScene::build(world, "N"); });
    w.RegisterScene(1, "N", &driver::SmokeScene::buildNext);
    // The smoke scene with two required references left empty, as a careless builder would.
    w.RegisterScene(2, "Broken", [](engine::World& world) {
      driver::SmokeScene::build(world, "N");
      // The references are cleared after the normal build, so these two are the ones the load
      // check should find missing.
      auto* probe = world.FindIncludingInactive("Probe")->GetComponent<driver::SmokeProbe>();
      probe->counterText = nullptr;
      probe->panel = nullptr;
    });
  }
  int run(const std::string& script) {
    // Dropping the previous run's output keeps each search and each tally about the latest script.
    out.str("");
    return driver.runText(script, "s.scn");
  }
  std::string lastLine() const {
    // The closing newline goes first, otherwise the last line would come out empty. Output of a
    // single line has no newline left to search for and is returned whole.
    std::string s = out.str();
    if (!s.empty() && s.back() == '\n') s.pop_back();
    return s.substr(s.rfind('\n') == std::string::npos ? 0 : s.rfind('\n') + 1);
  }
  engine::World w;
  std::ostringstream out;
  // Takes w and out, so it has to be declared after both. Verbs added by a test stay registered
  // for its later runs.
  ScenarioDriver driver{w, out};
};

// Each case runs "load T" and then its lines; `found` is a fragment of the failure output (empty
// for a case that must hold).
struct ExpectCase {
  const char* lines;
  const char* found;
};

// GoogleTest finds this by its name and uses it to print the parameter, so a failing case shows
// its script lines instead of raw bytes.
void PrintTo(const ExpectCase& c, std::ostream* os) { *os << c.lines; }

class ExpectationTest : public ScenarioDriverTest, public ::testing::WithParamInterface<ExpectCase> {};

TEST_P(ExpectationTest, HoldsOrFailsWithWhatWasFound) {
  const ExpectCase& c = GetParam();
  bool holds = std::string(c.found).empty();
  // The leading load adds nothing to the tally when it works, so each case has to contain exactly
  // one line that counts: one expectation or wait, or one action that fails. Two passing
  // expectations in a case would give "2 passed" and break the comparison below.
  int code = run(std::string("load T\n") + c.lines + "\n");
  EXPECT_EQ(code, holds ? 0 : 1) << out.str();
  EXPECT_EQ(lastLine(), holds ? "1 passed, 0 failed" : "0 passed, 1 failed") << out.str();
  if (!holds) {
    EXPECT_NE(out.str().find(c.found), std::string::npos) << out.str();
  }
}

// Some rows pin down rules that are easy to miss. A pref has to match in type as well as value, so
// text "3" is not int 3. A bool takes no ordering operator, and an array has to be addressed by
// element. With the time scale at 0 the banner never comes, yet the wait still ends after 3 s, so
// its limit cannot be counted in scaled game time.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ExpectationTest,
    ::testing::Values(
        // prefs
        ExpectCase{"pref set int K 3\nexpect pref int K == 3", ""},
        ExpectCase{"pref set int K 3\nexpect pref int K == 4", "K is int 3"},
        ExpectCase{"pref set float K 0.3\nexpect pref float K == 0.3", ""},
        ExpectCase{"pref set float K 0.3\nexpect pref float K == 0.31", "K is float 0.3"},
        ExpectCase{"pref set text K \"a b\"\nexpect pref text K == \"a b\"", ""},
        ExpectCase{"pref set text K 3\nexpect pref int K == 3", "K is text \"3\""},
        ExpectCase{"expect pref int K == 0", "K is absent"},
        ExpectCase{"pref set int K 1\npref delete K\nexpect pref absent K", ""},
        ExpectCase{"pref set int K 1\nexpect pref absent K", "K is int 1"},
        // texts
        ExpectCase{"expect text Canvas/Title == \"Smoke test\"", ""},
        ExpectCase{"expect text Canvas/Title == \"Smoke\"", "found \"Smoke test\""},
        ExpectCase{"expect text Canvas/Title contains \"oke t\"", ""},
        ExpectCase{"expect text Canvas/Title contains \"menu\"", "found \"Smoke test\""},
        ExpectCase{"expect text Canvas == \"x\"", "no Text on Canvas"},
        ExpectCase{"expect text Canvas/Gone == \"x\"", "no object at Canvas/Gone"},
        // active and interactable
        ExpectCase{"expect active Canvas/Panel false", ""},
        ExpectCase{"expect active Canvas/Panel true", "Canvas/Panel is inactive"},
        ExpectCase{"expect active Canvas/Panel/CloseButton true", "is inactive (a parent is inactive)"},
        ExpectCase{"expect active @SmokeProbe.targets[0] false", "@SmokeProbe.targets[0] is active"},
        ExpectCase{"expect interactable Canvas/LockedButton false", ""},
        ExpectCase{"expect interactable Canvas/LockedButton true", "interactable is false"},
        ExpectCase{"expect interactable Canvas/Volume true", ""},
        ExpectCase{"expect interactable Canvas/Title true", "no Button, Slider or InputField on Canvas/Title"},
        // fields: numbers with every operator, bools, texts, references
        ExpectCase{"expect field @SmokeProbe.clicks == 0", ""},
        ExpectCase{"expect field @SmokeProbe.clicks != 0", "found 0"},
        ExpectCase{"expect field @SmokeProbe.clicks < 1", ""},
        ExpectCase{"expect field @SmokeProbe.clicks < 0", "found 0"},
        ExpectCase{"expect field @SmokeProbe.clicks <= 0", ""},
        ExpectCase{"expect field @SmokeProbe.clicks > 0", "found 0"},
        ExpectCase{"expect field @SmokeProbe.clicks >= -1", ""},
        ExpectCase{"expect field @SmokeProbe.scores[1] > 19.5", ""},
        ExpectCase{"expect field @SmokeProbe.volume == 0.5", ""},
        ExpectCase{"expect field @SmokeProbe.volume > 0.5", "found 0.5"},
        ExpectCase{"expect field @SmokeProbe.limits.minVolume == 0.1", ""},
        ExpectCase{"expect field @SmokeProbe.clicks == zero", "is a number (0); \"zero\" is not"},
        ExpectCase{"expect field @SmokeProbe.panelShown == false", ""},
        ExpectCase{"expect field @SmokeProbe.panelShown != false", "found false"},
        ExpectCase{"expect field @SmokeProbe.panelShown < true", "is a bool (false)"},
        ExpectCase{"expect field @SmokeProbe.nextScene == \"N\"", ""},
        ExpectCase{"expect field @SmokeProbe.nextScene == \"T\"", "found \"N\""},
        ExpectCase{"expect field @SmokeProbe.nextScene > \"A\"", "is a text; compare it with == or !="},
        ExpectCase{"expect field @SmokeProbe.panel == Canvas/Panel", ""},
        ExpectCase{"expect field @SmokeProbe.panel == null", "found Canvas/Panel"},
        ExpectCase{"expect field @SmokeProbe.panel != null", ""},
        ExpectCase{"expect field @SmokeProbe.targets == 2", "is an array; address an element"},
        ExpectCase{"expect field @SmokeProbe.scores[5] == 1", "index out of range (size 3)"},
        ExpectCase{"expect field @Nobody.x == 1", "no live Nobody"},
        // scene, time scale, log
        ExpectCase{"expect scene T", ""},
        ExpectCase{"expect scene N", "active scene is \"T\""},
        ExpectCase{"expect timescale 1", ""},
        ExpectCase{"call @SmokeProbe.SetTimeScale float 0\nexpect timescale 1", "time scale is 0"},
        ExpectCase{"click Canvas/PlayButton\nexpect log contains \"play clicked 1\"", ""},
        ExpectCase{"expect log contains \"play clicked\"", "no log line contains \"play clicked\""},
        ExpectCase{"expect log lacks \"play clicked\"", ""},
        ExpectCase{"click Canvas/PlayButton\nexpect log lacks \"play clicked\"", "logged [info] SmokeProbe: play clicked 1"},
        // waits: the banner shows 1 s after Start, the Next button loads N 0.5 s after the click
        ExpectCase{"wait active Canvas/Banner true 2", ""},
        ExpectCase{"wait active Canvas/Banner true 0.5", "Canvas/Banner still inactive after 0.5 s"},
        ExpectCase{"wait active Canvas/Banner false 0", ""},
        ExpectCase{"wait active Canvas/Gone true 0.1", "no object at Canvas/Gone after 0.1 s"},
        ExpectCase{"click Canvas/NextButton\nwait scene N 1", ""},
        ExpectCase{"click Canvas/NextButton\nwait scene N 0.2", "active scene still \"T\" after 0.2 s"},
        ExpectCase{"call @SmokeProbe.SetTimeScale int 0\nwait active Canvas/Banner true 3", "still inactive after 3 s"},
        // actions whose implicit check fails
        ExpectCase{"click Canvas/LockedButton", "not clickable: Canvas/LockedButton is not interactable"},
        ExpectCase{"click Canvas/Panel/CloseButton", "not clickable: Canvas/Panel/CloseButton is inactive"},
        ExpectCase{"click Canvas/Title", "not clickable: no Button on Canvas/Title"},
        ExpectCase{"click Canvas/Gone", "no object at Canvas/Gone"},
        ExpectCase{"slider Canvas/Title 1", "no Slider on Canvas/Title"},
        ExpectCase{"type Canvas/Title \"x\"", "no InputField on Canvas/Title"},
        ExpectCase{"call @SmokeProbe.Nope", "SmokeProbe has no operation Nope (it has: AddClicks, SetName, SetTimeScale, TogglePanel)"},
        ExpectCase{"call @Nobody.Go", "no live Nobody"},
        ExpectCase{"load Zed", "no scene \"Zed\" in the build list (T, N, Broken)"},
        ExpectCase{"load #7", "no scene at build index 7"}));

TEST_F(ScenarioDriverTest, FailurePrintsLineCommandAndFoundAndTheRunGoesOn) {
  int code = run("load T\n\nexpect scene N   # wrong on purpose\nexpect scene T\nexpect field @SmokeProbe.clicks == 1\n");
  EXPECT_EQ(code, 1);
  EXPECT_NE(out.str().find("s.scn:3: FAIL: expect scene N: active scene is \"T\"\n"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("s.scn:5: FAIL: expect field @SmokeProbe.clicks == 1: found 0\n"), std::string::npos) << out.str();
  // Only the three expectations are in the tally: the middle one holds and the other two fail,
  // without stopping the run.
  EXPECT_EQ(lastLine(), "1 passed, 2 failed");
}

TEST_F(ScenarioDriverTest, ActionsThatWorkAreNotCountedAndStepTheirFrames) {
  // Each action succeeds, and a successful action is neither a pass nor a failure; it only
  // advances frames. A change in how many frames a verb steps shows up in the frame count below.
  EXPECT_EQ(run("load T\nclick Canvas/PlayButton\nslider Canvas/Volume 0.7\ntype Canvas/NameField \"Ann\"\nkey tap Escape\n"), 0);
  EXPECT_EQ(lastLine(), "0 passed, 0 failed");
  // load 1 + click 1 + slider 1 + type 1 + tap 2
  EXPECT_EQ(w.time().frameCount, 6);
  // These values are stored by the scene in answer to the input, not by the script, so they show
  // that the click, the slider move and the typed text really reached the widgets.
  EXPECT_EQ(w.prefs().GetInt("SmokeClicks"), 1);
  EXPECT_FLOAT_EQ(w.prefs().GetFloat("SmokeVolume"), 0.7f);
  EXPECT_EQ(w.prefs().GetString("SmokeName"), "Ann");
}

TEST_F(ScenarioDriverTest, TimeCommandsStepGameAndRealTime) {
  ASSERT_EQ(run("frames 3\n"), 0);
  EXPECT_EQ(w.time().frameCount, 3);
  ASSERT_EQ(run("load T\ncall @SmokeProbe.SetTimeScale float 0.5\nseconds 1\n"), 0);
  // Three plain frames give 3/60 s, the load adds 1/60 s, and "seconds 1" adds one second of game
  // time even at half speed, about 1.067 s in all. One frame of slack is allowed because time
  // moves in whole frames.
  EXPECT_NEAR(w.time().time, 3.0 / 60 + 1.0 / 60 + 1.0, 1.0 / 60);
  // Taken just before the next script, since "realtime" is measured as a difference on the
  // unscaled clock.
  double real = w.time().realtimeSinceStartup;
  ASSERT_EQ(run("realtime 0.5\n"), 0);
  EXPECT_NEAR(w.time().realtimeSinceStartup - real, 0.5, 1e-6);
}

TEST_F(ScenarioDriverTest, LoadWithMissingRequiredReferencesFailsShowingEachLine) {
  EXPECT_EQ(run("load Broken\nexpect scene Broken\n"), 1);
  // Two missing references make one failure with a line for each of them. The scene is loaded all
  // the same, so the expectation after it passes and the tally is one of each.
  EXPECT_NE(out.str().find("s.scn:1: FAIL: load Broken: scene Broken loaded with 2 required reference(s) not set:\n"
                           "    SmokeProbe.counterText is not set\n"
                           "    SmokeProbe.panel is not set\n"),
            std::string::npos)
      << out.str();
  EXPECT_EQ(lastLine(), "1 passed, 1 failed");
  EXPECT_EQ(run("load #0\n"), 0);  // a sound scene after it loads clean
}

TEST_F(ScenarioDriverTest, SeedAndStoreCommandsSetUpTheWorld) {
  std::string path = ::testing::TempDir() + "driver_store_test.sqlite";
  // A file left by an earlier run could otherwise supply values that this run did not write.
  std::remove(path.c_str());
  ASSERT_EQ(run("seed 7\nstore file " + path + "\npref set int Kept 5\nframes 1\n"), 0);
  // Reseeding with 7 has to repeat this draw. That also needs the frame stepped in the script to
  // draw no random number of its own, which is why no scene is loaded here.
  int first = w.random().Range(0, 1000000);
  w.random().Seed(7);
  EXPECT_EQ(w.random().Range(0, 1000000), first);
  EXPECT_EQ(w.prefs().backend().describe(), path);
  // The memory store starts without Kept, and reopening the file finds 5 again, so the value had
  // reached the file before the switch away from it.
  ASSERT_EQ(run("store memory\nexpect pref absent Kept\nstore file " + path + "\nexpect pref int Kept == 5\n"), 0) << out.str();
  EXPECT_EQ(lastLine(), "2 passed, 0 failed");
  // Moves the world onto a memory store first, so that the file is no longer its backend when it
  // is deleted.
  w.setPrefs(engine::Prefs::inMemory(w.log()));
  std::remove(path.c_str());
}

TEST_F(ScenarioDriverTest, MalformedScriptsNameFileAndLineAndRunNothing) {
  // Adds a verb with its own check, so the table can show that a registered verb's complaint is
  // reported like a built-in one. A check returns an empty string for good arguments and the
  // message otherwise; the count is tested first because a[0] must exist before it is read.
  driver.addCommand("bot", {[](const driver::ScriptArgs& a) {
                              if (auto e = ScenarioDriver::arity(a, 1, 1, "bot on|off"); !e.empty()) return e;
                              return ScenarioDriver::oneOf(a[0], {"on", "off"});
                            },
                            [](driver::CommandContext&, const driver::ScriptArgs&) {}});
  // Each line is wrong in one way, and the message has to name the verb and what is wrong with it.
  // Quoting matters: "3" in quotes is text and not a number. So does the character after #: "#1x"
  // is read as a scene index, while "#x" leaves load without an argument.
  struct Case {
    const char* line;
    const char* message;
  } cases[] = {
      {"bogus 1", "unknown command \"bogus\""},
      {"expect nothing x", "unknown command \"expect nothing\""},
      {"frames", "frames: wrong number of arguments (usage: frames N)"},
      {"frames ten", "frames: bad number for frames: \"ten\" is not a whole number"},
      {"frames -1", "frames: bad number for frames: -1 is outside 0..2147483647"},
      {"frames \"3\"", "frames: bad number for frames: \"3\" is not a whole number"},
      {"seconds 1s", "seconds: bad number for seconds: \"1s\" is not a number"},
      {"seed -4", "seed: bad number for seed: -4 is outside"},
      {"type Canvas/NameField \"open", "unterminated quote"},
      {"pref set int K 1.5", "pref set: bad number for int value: \"1.5\" is not a whole number"},
      {"pref set bool K 1", "pref set: expected int|float|text, got \"bool\""},
      {"store disk", "store: expected memory|file, got \"disk\""},
      {"store file", "store: wrong number of arguments (usage: store file PATH)"},
      {"load #1x", "load: bad number for scene index: \"1x\" is not a whole number"},
      {"load #x", "load: wrong number of arguments"},  // "#x" opens a comment
      {"load A B", "load: wrong number of arguments"},
      {"click Canvas//Play", "click: bad address \"Canvas//Play\": empty name in path"},
      {"key press Escape", "key: expected down|up|tap, got \"press\""},
      {"pointer down", "pointer: expected tap, got \"down\""},
      {"call SmokeProbe.Go", "call: expected @Class.Operation, got \"SmokeProbe.Go\""},
      {"call @SmokeProbe.Go bool 1", "call: expected int|float|text, got \"bool\""},
      {"call @SmokeProbe.Go int", "call: wrong number of arguments"},
      {"expect pref int K = 1", "expect pref: expected ==, got \"=\""},
      {"expect text Canvas/Title is \"x\"", "expect text: expected ==|contains, got \"is\""},
      {"expect active Canvas maybe", "expect active: expected true|false, got \"maybe\""},
      {"expect field Canvas/Title == 1", "expect field: expected @Class.field, got \"Canvas/Title\""},
      {"expect field @SmokeProbe.clicks ~ 1", "expect field: expected ==|!=|<|<=|>|>=, got \"~\""},
      {"expect timescale fast", "expect timescale: bad number for time scale"},
      {"wait active Canvas true", "wait active: wrong number of arguments"},
      {"wait scene N -1", "wait scene: bad number for seconds: -1 is below 0"},
      {"expect log has \"x\"", "expect log: expected contains|lacks, got \"has\""},
      {"dump everything", "dump: expected prefs|tree|log|fields, got \"everything\""},
      {"dump fields Canvas", "dump: expected @Class, got \"Canvas\""},
      {"bot sideways", "bot: expected on|off, got \"sideways\""},
      {"expect gone", "expect gone: wrong number of arguments (usage: expect gone ADDR)"},
      {"expect gone A//B", "expect gone: bad address \"A//B\": empty name in path"},
      {"app", "app: wrong number of arguments (usage: app pause|resume|quit)"},
      {"expect field @SmokeProbe#0.clicks == 1", "expect field: bad address \"@SmokeProbe#0.clicks\": the instance number after # is 1 or more"},
  };
  for (auto& c : cases) {
    // The bad line is always the fourth, since the comment line is counted too. Good lines stand
    // before and after it, so a driver that ran lines as it read them would set Ran and step a
    // frame for the load.
    int code = run(std::string("pref set int Ran 1\nload T\n# a comment\n") + c.line + "\nexpect scene T\n");
    EXPECT_EQ(code, 2) << c.line;
    EXPECT_NE(out.str().find(std::string("s.scn:4: ") + c.message), std::string::npos) << c.line << "\n" << out.str();
    EXPECT_FALSE(w.prefs().HasKey("Ran")) << c.line << ": a line ran before the script was checked";
    // The cases share one world, so a frame stepped by an earlier case would show up here as well.
    EXPECT_EQ(w.time().frameCount, 0) << c.line;
  }
}

TEST_F(ScenarioDriverTest, RegisteredVerbsLiveBesideTheGenericOnes) {
  std::vector<std::string> seen;
  // A verb may be two words, and it is matched as a whole beside the built-in "expect" verbs.
  driver.addCommand("expect event", {[](const driver::ScriptArgs& a) { return ScenarioDriver::arity(a, 1, 1, "expect event \"name\""); },
                                     [&](driver::CommandContext& ctx, const driver::ScriptArgs& a) {
                                       // Records whether the argument was quoted, because the
                                       // handler receives the text without its quotes.
                                       seen.push_back(a[0].text + (a[0].quoted ? " (quoted)" : ""));
                                       // An expectation verb has to report its own result: pass or
                                       // fail is what puts it in the tally.
                                       if (a[0].text == "good") ctx.pass();
                                       else ctx.fail("no event " + a[0].text);
                                     }});
  // With no check given, arguments go straight to the handler. ctx.object reports the failure
  // itself when it finds nothing, so the handler just skips its work on null; calling fail as well
  // would report the same line twice.
  driver.addCommand("player enter", {nullptr, [&](driver::CommandContext& ctx, const driver::ScriptArgs& a) {
                                       if (engine::GameObject* g = ctx.object(a[0])) seen.push_back("entered " + g->name);
                                     }});
  // Extra spaces between the words of a verb make no difference to the lookup.
  EXPECT_TRUE(driver.hasCommand("expect  event"));
  int code = run("load T\nexpect event \"good\"\nexpect event bad\nexpect scene T\nplayer enter @SmokeProbe.panel\nplayer enter Nowhere\n");
  EXPECT_EQ(code, 1);
  EXPECT_EQ(seen, (std::vector<std::string>{"good (quoted)", "bad", "entered Panel"}));
  EXPECT_NE(out.str().find("s.scn:3: FAIL: expect event bad: no event bad"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("s.scn:6: FAIL: player enter Nowhere: no object at Nowhere"), std::string::npos) << out.str();
  // The passes are "good" and the scene; the failures are "bad" and Nowhere. The "player enter"
  // that worked is not counted, since its handler never calls pass.
  EXPECT_EQ(lastLine(), "2 passed, 2 failed");
  // A registered verb's own validation makes the script malformed.
  EXPECT_EQ(run("expect event a b\n"), 2);
  EXPECT_NE(out.str().find("s.scn:1: expect event: wrong number of arguments (usage: expect event \"name\")"), std::string::npos);
}

// A verb table row: the count is checked against min..max with the row's usage before the row's
// own check, which sees only well-counted arguments.
TEST_F(ScenarioDriverTest, VerbTableRowsCheckCountThenArguments) {
  // The table is constexpr and its lambdas capture nothing, so they count through a static. It is
  // set to 0 again because a static would keep its value if the test were repeated in one process.
  static int ran = 0;
  ran = 0;
  // Each row holds the verb, its least and greatest argument count, its usage text, an optional
  // check and the handler. The first row's check looks at a[1] only when two arguments were given,
  // since one is allowed too; the second row has no check at all.
  static constexpr ScenarioDriver::VerbEntry table[] = {
      {"probe twice", 1, 2, "probe twice N [N]",
       [](const driver::ScriptArgs& a) { return a.size() == 2 ? ScenarioDriver::integer(a[1], "second") : std::string(); },
       [](driver::CommandContext& ctx, const driver::ScriptArgs& a) {
         ran += int(a.size());
         ctx.pass();
       }},
      {"probe plain", 0, 0, "probe plain", nullptr, [](driver::CommandContext&, const driver::ScriptArgs&) { ran += 10; }},
  };
  driver.addCommands(table);
  EXPECT_EQ(run("probe twice a\nprobe twice a 2\nprobe plain\n"), 0) << out.str();
  // The calls add 1 argument, then 2 arguments, then the fixed 10, which makes 13. Only the first
  // verb calls pass, hence two passes for three lines.
  EXPECT_EQ(ran, 13);
  EXPECT_EQ(lastLine(), "2 passed, 0 failed");
  struct Case {
    const char* line;
    const char* message;
  } cases[] = {
      {"probe twice", "s.scn:1: probe twice: wrong number of arguments (usage: probe twice N [N])"},
      {"probe twice a b c", "s.scn:1: probe twice: wrong number of arguments (usage: probe twice N [N])"},
      {"probe twice a b", "s.scn:1: probe twice: bad number for second: \"b\" is not a whole number"},
      {"probe plain x", "s.scn:1: probe plain: wrong number of arguments (usage: probe plain)"},
  };
  for (auto& c : cases) {
    // Cleared for each case, so the test for 0 below shows that the refused line never reached its
    // handler.
    ran = 0;
    EXPECT_EQ(run(std::string(c.line) + "\n"), 2) << c.line;
    EXPECT_NE(out.str().find(c.message), std::string::npos) << c.line << "\n" << out.str();
    EXPECT_EQ(ran, 0) << c.line;
  }
}

// Gone: a path with no object, an instance that is not there, a reference whose target was
// destroyed; each still present is a failure naming it.
TEST_F(ScenarioDriverTest, ExpectGoneHoldsOnlyForWhatIsNoLongerThere) {
  ASSERT_EQ(run("load T\n"), 0);
  w.Destroy(w.FindIncludingInactive("Targets/A"));
  w.Destroy(w.FindIncludingInactive("Canvas/Banner"));
  // The step gives the world a frame to carry out both destructions before a script looks for the
  // objects.
  w.Step();
  // An inactive object is still there, so hiding something does not make it gone. A field that
  // pointed at a destroyed object counts as gone, but the component holding the field has to be
  // live: "@Nobody" holds while "@Nobody.ref" fails. A number such as clicks cannot be gone at
  // all, so asking is a failure.
  struct Case {
    const char* line;
    const char* found;  // "" when it must hold
  } cases[] = {
      {"expect gone Targets/A", ""},
      {"expect gone @SmokeProbe.banner", ""},
      {"expect gone @SmokeProbe.targets[0]", ""},
      {"expect gone @SmokeProbe#2", ""},
      {"expect gone Targets@SmokeProbe", ""},
      {"expect gone @Nobody", ""},
      {"expect gone Targets/B", "Targets/B is still there"},
      {"expect gone Canvas/Panel", "Canvas/Panel is still there (inactive)"},
      {"expect gone @SmokeProbe", "@SmokeProbe is still there, on Probe"},
      {"expect gone @SmokeProbe.targets[1]", "@SmokeProbe.targets[1] still points at Targets/B"},
      {"expect gone @SmokeProbe.clicks", "@SmokeProbe.clicks is not a reference (0)"},
      {"expect gone @Nobody.ref", "no live Nobody"},
  };
  for (auto& c : cases) {
    bool holds = std::string(c.found).empty();
    EXPECT_EQ(run(std::string(c.line) + "\n"), holds ? 0 : 1) << c.line << "\n" << out.str();
    if (!holds) {
      EXPECT_NE(out.str().find(c.found), std::string::npos) << c.line << "\n" << out.str();
    }
  }
}

// With two probes live, #N and PATH@ choose which one a verb reads, sets, calls and dumps.
TEST_F(ScenarioDriverTest, NumberedAndPlacedInstancesReachTheChosenOne) {
  ASSERT_EQ(run("load T\n"), 0);
  // The probe from the loaded scene is number 1 and this one number 2. An address without a number
  // or a place reads the first.
  auto& second = w.CreateGameObject("Second").AddComponent<driver::SmokeProbe>();
  w.Step();
  // Number 2 is set to 1 and then gets 2 more through its path, giving 3 by either address, while
  // the first probe stays at 0. That shows both forms reach the same instance and leave the other
  // alone.
  EXPECT_EQ(run("set field @SmokeProbe#2.clicks 1\n"
                "call Second@SmokeProbe.AddClicks int 2\n"
                "expect field @SmokeProbe#2.clicks == 3\n"
                "expect field Second@SmokeProbe.clicks == 3\n"
                "expect field @SmokeProbe.clicks == 0\n"
                "expect active Second@SmokeProbe true\n"
                "dump fields @SmokeProbe#2\n"),
            0)
      << out.str();
  EXPECT_EQ(second.clicks, 3);
  EXPECT_NE(out.str().find("@SmokeProbe#2 on Second:\n  "), std::string::npos) << out.str();
  // Each line fails for its own reason, a number beyond the live count or an object without the
  // component, and the run goes on to the next. These lines are well formed, so the code is 1 and
  // not 2.
  EXPECT_EQ(run("expect field @SmokeProbe#3.clicks == 0\nset field Canvas@SmokeProbe.clicks 1\ncall @SmokeProbe#3.AddClicks\n"), 1);
  EXPECT_NE(out.str().find("s.scn:1: FAIL: expect field @SmokeProbe#3.clicks == 0: only 2 live SmokeProbe, not #3"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("s.scn:2: FAIL: set field Canvas@SmokeProbe.clicks 1: no SmokeProbe on Canvas"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("s.scn:3: FAIL: call @SmokeProbe#3.AddClicks: only 2 live SmokeProbe, not #3"), std::string::npos) << out.str();
  EXPECT_EQ(lastLine(), "0 passed, 3 failed");
}

// The phone's pause, resume and quit reach live components through the engine's paths and commit
// the store at once, with no frame stepped; a second quit is a failure.
TEST_F(ScenarioDriverTest, AppPauseResumeAndQuitTakeTheEnginePaths) {
  // Records the callbacks in order, so one comparison covers both their sequence and their number.
  struct PhoneProbe : engine::Component {
    std::vector<std::string> seen;
    void OnApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
    void OnApplicationQuit() override { seen.push_back("quit"); }
  };
  ASSERT_EQ(run("load T\n"), 0);
  auto& probe = w.CreateGameObject("Phone").AddComponent<PhoneProbe>();
  const long long frames = w.time().frameCount;
  // Read after the load, so that only what the next script commits is compared.
  const uint64_t commits = w.prefs().commitCount();
  // A pref is written before each app verb, so every one of them has something to commit: three
  // verbs, three commits, and nothing left dirty after the quit.
  EXPECT_EQ(run("pref set int Before 1\napp pause\npref set int During 1\napp resume\npref set int Last 1\napp quit\n"), 0)
      << out.str();
  EXPECT_EQ(probe.seen, (std::vector<std::string>{"pause", "resume", "quit"}));
  EXPECT_EQ(w.prefs().commitCount(), commits + 3);
  EXPECT_FALSE(w.prefs().dirty());
  EXPECT_TRUE(w.quitRequested());
  EXPECT_EQ(w.time().frameCount, frames);
  EXPECT_EQ(run("app quit\n"), 1);
  EXPECT_NE(out.str().find("s.scn:1: FAIL: app quit: the application has already quit"), std::string::npos) << out.str();
  // The refused second quit must not tell the components again, so the list keeps its three
  // entries.
  EXPECT_EQ(probe.seen.size(), 3u);
  EXPECT_EQ(run("app stop\n"), 2);
  EXPECT_NE(out.str().find("s.scn:1: app: expected pause|resume|quit, got \"stop\""), std::string::npos) << out.str();
}

TEST_F(ScenarioDriverTest, DumpsListPrefsTreeLogAndFields) {
  // The script itself contains "a\"b", a quote escaped inside quotes. The dump prints the value in
  // that same escaped form.
  ASSERT_EQ(run("pref set float F 0.5\npref set text T \"a\\\"b\"\nload T\nclick Canvas/PlayButton\ndump prefs\ndump tree\ndump log\ndump fields @SmokeProbe\n"), 0);
  std::string s = out.str();
  // Each fragment is searched for on its own, so their order is not checked. The leading spaces
  // matter: two for Canvas, four for Panel and six for CloseButton show the nesting of the tree.
  for (const char* want : {"  F float 0.5\n", "  SmokeClicks int 1\n", "  T text \"a\\\"b\"\n", "tree (scene T):\n",
                           "  Canvas (Canvas, RectTransform)\n", "      CloseButton (RectTransform, Button)\n",
                           "    Panel [inactive] (RectTransform)\n", "  Services [survives loads]\n",
                           "  [info] SmokeProbe: play clicked 1\n", "@SmokeProbe on Probe:\n", "  clicks = 1\n",
                           "  targets[1] = Targets/B\n", "  nextScene = \"N\"\n"})
    EXPECT_NE(s.find(want), std::string::npos) << want << "\n" << s;
}

TEST_F(ScenarioDriverTest, UnreadableFileIsMalformed) {
  // A script that cannot be read gives the same code as a malformed one, and the message names the
  // file without a line number.
  EXPECT_EQ(driver.runFile("/nonexistent/dir/x.scn"), 2);
  EXPECT_NE(out.str().find("/nonexistent/dir/x.scn: cannot read script"), std::string::npos);
}

}  // namespace
