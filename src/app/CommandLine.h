#pragma once
// The fpsgame command line:
//   --headless            no window (the only backend so far, and the default)
//   --script FILE         play a driver script and exit with its code
//   --seed N              seed the engine's generator (N >= 0)
//   --store PATH|memory   the store file, or memory only (default: Prefs::defaultPath())
//   --frames N            frames of the smoke run (N >= 0, default 300)
//   --autoplay            the bot plays one mission (app/Autoplay.h); not with --script or --frames
//   --scene NAME          with --autoplay: the mission scene, "GamePlay" (the level list) or
//                         "Chapter_1".."Chapter_6"; default: the stored environment's chapter
//   --campaign N          the bot plays N missions in a row through the menus (1 <= N <= 10000)
//   --help                usage on stdout, exit 0
// Values follow their flag as the next argument or after '='. A bad command line yields one line
// "fpsgame: --flag: problem" (exit 2).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct CommandLineOptions {
  bool headless = false;
  bool help = false;
  bool autoplay = false;
  long long campaign = 0;  // missions of --campaign; 0: not asked
  std::optional<std::string> script;
  std::optional<uint64_t> seed;
  std::optional<std::string> store;  // a path, or "memory"; empty: the default file
  std::optional<std::string> scene;  // --autoplay's mission scene
  long long frames = 300;
  bool framesGiven = false;
};

class CommandLine {
 public:
  // The options, or nothing with `error` set to the one line to print.
  static std::optional<CommandLineOptions> parse(const std::vector<std::string>& args, std::string& error);
  static std::string usage();
};

}  // namespace app
