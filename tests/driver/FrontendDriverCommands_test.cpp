// The front end's driver verbs: the wall clock set and advanced (ISO times, seconds, durations),
// bad arguments refused before anything runs, the device memory override, the back key.
#include "driver/FrontendDriverCommands.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "driver/ScenarioDriver.h"
#include "platform/engine/Application.h"
#include "platform/engine/Input.h"
#include "platform/engine/WallClock.h"
#include "platform/engine/World.h"

namespace {

// Plays short scripts with the front end's verbs registered, then checks the exit code, the
// printed output and the state left in the world. ScriptRun owns the world and the output; each
// play makes a new driver over them, so the clock and other world state carry over from one play
// to the next.
struct ScriptRun {
  engine::World w;
  std::ostringstream out;
  int play(const std::string& script) {
    driver::ScenarioDriver driver{w, out};
    driver::registerFrontendCommands(driver);
    return driver.runText(script, "front.scn");
  }
};

TEST(FrontendDriverCommands, ClockSetAdvanceAndExpect) {
  ScriptRun r;
  // From 10:00 on the 24th, 23h gives 09:00 on the 25th, -1d goes back to the 24th, and a bare 90
  // counts as seconds, giving 09:01:30. The last set leaves the clock at the epoch, where the
  // second script finds it.
  EXPECT_EQ(r.play("clock set 2026-12-24T10:00:00Z\n"
                   "expect clock == 2026-12-24T10:00:00Z\n"
                   "clock advance 23h\n"
                   "expect clock == 2026-12-25T09:00:00Z\n"
                   "clock advance -1d\n"
                   "clock advance 90\n"
                   "expect clock == 2026-12-24T09:01:30Z\n"
                   "clock set 0\n"
                   "expect clock == 1970-01-01T00:00:00Z\n"),
            0)
      << r.out.str();
  r.out.str("");
  EXPECT_EQ(r.play("expect clock == 2026-12-24T10:00:00Z\n"), 1);
  EXPECT_NE(r.out.str().find("the clock reads 1970-01-01T00:00:00Z"), std::string::npos) << r.out.str();
}

TEST(FrontendDriverCommands, MalformedArgumentsStopTheScript) {
  for (const char* bad : {"clock set tomorrow\n", "clock set\n", "clock advance 5x\n", "clock advance h\n",
                          "expect clock 2026-12-24T10:00:00Z\n", "device memory -3\n", "back now\n"}) {
    ScriptRun r;
    // The good first line would pin the clock if lines ran as they were read, so an unpinned clock
    // shows the whole script is checked first.
    EXPECT_EQ(r.play(std::string("clock set 5\n") + bad), 2) << bad;
    EXPECT_FALSE(engine::WallClock::pinned(r.w)) << bad;  // nothing ran
  }
}

struct EscapeWatcher : engine::Component {
  int downs = 0;
  void Update() override { downs += engine::Input::GetKeyDown("Escape"); }
};

TEST(FrontendDriverCommands, DeviceMemoryAndBackKey) {
  ScriptRun r;
  auto& watcher = r.w.CreateGameObject("Watcher").AddComponent<EscapeWatcher>();
  ASSERT_EQ(r.play("device memory 2999\nback\n"), 0) << r.out.str();
  EXPECT_EQ(r.w.app().systemMemoryOverride, 2999);
  EXPECT_EQ(watcher.downs, 1);
  EXPECT_FALSE(r.w.input().GetKey("Escape"));
}

}  // namespace
