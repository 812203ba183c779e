#include "driver/DesktopDriverCommands.h"

#include "driver/ScenarioDriver.h"
#include "platform/backend/DesktopBackend.h"
#include "platform/engine/World.h"

namespace driver {
namespace {

using Args = const ScriptArgs&;

void runScreenshot(ScenarioDriver::Context& c, Args a) {
  const std::string& path = a[0].text;
#ifdef __EMSCRIPTEN__
  c.print("screenshot " + path + ": skipped (the page: the browser takes its own)\n");
  return;
#else
  auto* window = backend::DesktopBackend::of(c.world());
  if (!window) {
    c.print("screenshot " + path + ": skipped (headless)\n");
    return;
  }
  std::string error;
  // A picture that cannot be saved fails the line, as a click on nothing would.
  if (!window->screenshot(path, error)) c.fail(error);
#endif
}

constexpr ScenarioDriver::VerbEntry kVerbs[] = {
    {"screenshot", 1, 1, "screenshot FILE", nullptr, runScreenshot},
};

}  // namespace

void registerDesktopCommands(ScenarioDriver& driver) { driver.addCommands(kVerbs); }

}  // namespace driver
