#pragma once
// The window's driver verb:
//   screenshot FILE    save the frame as it is now as a PNG (in a window); headless it prints
//                      "screenshot FILE: skipped (headless)" and the script goes on.
namespace driver {

class ScenarioDriver;

void registerDesktopCommands(ScenarioDriver& driver);

}  // namespace driver
