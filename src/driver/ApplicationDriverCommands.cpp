/*
 * Adds the "app" verb to the scenario driver, with a checker for its argument and a runner that
 * acts on the world.
 */
#include "driver/ApplicationDriverCommands.h"

#include "driver/ScenarioDriver.h"
#include "platform/engine/World.h"

namespace driver {
namespace {

using Args = const ScriptArgs&;

std::string checkApp(Args a) { return ScenarioDriver::oneOf(a[0], {"pause", "resume", "quit"}); }

// The last branch quits on whatever word remains, so it relies on checkApp to admit only the
// three.
void runApp(CommandContext& c, Args a) {
  engine::World& w = c.world();
  if (a[0].text == "pause") w.Pause(true);
  else if (a[0].text == "resume") w.Pause(false);
  else if (w.quitRequested()) c.fail("the application has already quit");
  else w.requestQuit();
}

constexpr ScenarioDriver::VerbEntry kVerbs[] = {
    {"app", 1, 1, "app pause|resume|quit", checkApp, runApp},
};

}  // namespace

void registerApplicationCommands(ScenarioDriver& driver) { driver.addCommands(kVerbs); }

}  // namespace driver
