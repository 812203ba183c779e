#pragma once
// The fpsgame command line:
//   --headless            no window: the fixed-step clock (without it the game opens its window)
//   --window WxH          window size in pixels (default 1280x720)
//   --fullscreen          fill the screen
//   --screenshot FILE     save the last drawn frame as a PNG when the run ends (needs the window)
//   --script FILE         play a driver script and exit with its code
//   --seed N              seed the engine's generator (N >= 0)
//   --store PATH|memory   the store file, or memory only (default: Prefs::defaultPath())
//   --frames N            frames of the smoke run (N >= 0, default 300)
//   --autoplay            the bot plays one mission (driver/Autoplay.h); not with --script or --frames
//   --scene NAME          start at this build-list scene instead of the splash ("Splash",
//                         "MainMenu", "Chapter_1".."Chapter_6", "GamePlay"), in the window, the
//                         smoke run or with --autoplay; not with --script or --campaign
//   --campaign N          the bot plays through the menus until N levels are cleared, a lost level
//                         again (1 <= N <= 120, the whole campaign; at most 3 x N missions)
//   --record FILE         the session is recorded to FILE (driver/SessionRecording.h)
//   --replay FILE         a recorded session played again and checked (headless unless --window or
//                         --fullscreen); alone, but for those two
//   --verbose             the log's information lines on standard error too (else warnings and errors)
//   --help                usage on stdout, exit 0
// Values follow their flag as the next argument or after '='. A bad command line yields one line
// "fpsgame: --flag: problem" (exit 2); so does a path the run could not use (checked before anything
// runs; every flag that names a file is listed, with what the run does with it, in CommandLine.cpp).
#include <optional>
#include <string>
#include <vector>

#include "driver/CommandLineOptions.h"

namespace app {

using driver::CommandLineOptions;


class CommandLine {
 public:
  // The options, or nothing with `error` set to the one line to print.
  static std::optional<CommandLineOptions> parse(const std::vector<std::string>& args, std::string& error);
  static std::string usage();
};

}  // namespace app
