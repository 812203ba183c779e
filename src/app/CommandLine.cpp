#include "app/CommandLine.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "driver/ScriptParser.h"
#include "progress/StoredIndex.h"

namespace app {

using driver::ScriptParser;

namespace {

// What a run does with the file a flag names.
enum class PathUse {
  Read,   // read from start to end: it must exist and open for reading
  Write,  // written (created, or replaced) by the run: its folder must take a new file, or the
          // file there must open for writing
  Store,  // the progress store: an existing regular file that opens for reading (a read-only one
          // is played from in memory, as the store says), or one that can be created; the store
          // creates its folders
};

struct PathFlag {
  const char* flag;
  std::optional<std::string> CommandLineOptions::*value;
  PathUse use;
  const char* skip = nullptr;  // a value that names no file ("memory")
};

// Every flag that names a file. Checked once the whole command line is read, before anything
// runs: a path the run could not use stops it with one line and exit 2, never at the end of the
// run or silently. A new flag that takes a path adds its line here.
const PathFlag kPathFlags[] = {
    {"--script", &CommandLineOptions::script, PathUse::Read},
    {"--store", &CommandLineOptions::store, PathUse::Store, "memory"},
    {"--screenshot", &CommandLineOptions::screenshot, PathUse::Write},
    {"--report", &CommandLineOptions::report, PathUse::Write},
    {"--crawl", &CommandLineOptions::crawl, PathUse::Write},
    {"--record", &CommandLineOptions::record, PathUse::Write},
    {"--replay", &CommandLineOptions::replay, PathUse::Read},
};

std::string systemError(int code) { return std::strerror(code); }

// Can `path` take a new file? Tried for real (created, then removed at once): permissions
// alone do not tell for root or for special file systems.
std::string probeCreate(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NONBLOCK, 0644);
  if (fd < 0) return "cannot create \"" + path + "\" (" + systemError(errno) + ")";
  ::close(fd);
  ::unlink(path.c_str());
  return {};
}

// Opens an existing file as the run would, without reading, writing or blocking on it.
std::string probeOpen(const std::string& path, int flags, const char* verb) {
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return std::string("cannot ") + verb + " \"" + path + "\" (" + systemError(errno) + ")";
  ::close(fd);
  return {};
}

// Empty when the run can use `path` as `use` says; else why not, naming the path.
std::string checkPath(const std::string& path, PathUse use) {
  struct stat st {};
  const bool exists = ::stat(path.c_str(), &st) == 0;
  const int statError = exists ? 0 : errno;
  if (exists && S_ISDIR(st.st_mode)) return "\"" + path + "\" is a folder";
  switch (use) {
    case PathUse::Read:
      if (!exists) return "cannot read \"" + path + "\" (" + systemError(statError) + ")";
      return probeOpen(path, O_RDONLY, "read");
    case PathUse::Write:
      if (exists) return probeOpen(path, O_WRONLY, "write");
      return probeCreate(path);
    case PathUse::Store: {
      if (exists && !S_ISREG(st.st_mode)) return "\"" + path + "\" is not a regular file";
      if (exists) return probeOpen(path, O_RDONLY, "read");
      std::error_code ec;
      if (const auto parent = std::filesystem::path(path).parent_path(); !parent.empty())
        std::filesystem::create_directories(parent, ec);
      if (ec) return "cannot create the folder of \"" + path + "\" (" + ec.message() + ")";
      return probeCreate(path);
    }
  }
  return {};
}

}  // namespace

std::optional<CommandLineOptions> CommandLine::parse(const std::vector<std::string>& args, std::string& error) {
  CommandLineOptions o;
  auto fail = [&](const std::string& flag, const std::string& problem) {
    error = "fpsgame: " + flag + ": " + problem;
    return std::nullopt;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string flag = args[i];
    std::optional<std::string> inlineValue;
    if (auto eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
      inlineValue = flag.substr(eq + 1);
      flag = flag.substr(0, eq);
    }
    bool takesValue = flag == "--script" || flag == "--seed" || flag == "--store" || flag == "--frames" ||
                      flag == "--campaign" || flag == "--scene" || flag == "--window" || flag == "--screenshot" ||
                      flag == "--report" || flag == "--record" || flag == "--replay" ||
                      flag == "--crawl";
    if (bool* set = flag == "--headless" ? &o.headless : flag == "--help" ? &o.help : flag == "--autoplay" ? &o.autoplay
                    : flag == "--fullscreen" ? &o.fullscreen : flag == "--verbose" ? &o.verbose : nullptr) {
      if (inlineValue) return fail(flag, "takes no value");
      *set = true;
      continue;
    }
    if (!takesValue) {
      if (flag.rfind("-", 0) == 0) return fail(flag, "unknown flag (see --help)");
      return fail(flag, "unexpected argument (see --help)");
    }
    std::string value;
    if (inlineValue) value = *inlineValue;
    else if (i + 1 < args.size()) value = args[++i];
    else return fail(flag, "missing value");
    if (value.empty()) return fail(flag, "missing value");

    if (flag == "--script") {
      o.script = value;
    } else if (flag == "--store") {
      o.store = value;
    } else if (flag == "--record") {
      o.record = value;
    } else if (flag == "--replay") {
      o.replay = value;
    } else if (flag == "--screenshot") {
      o.screenshot = value;
    } else if (flag == "--crawl") {
      o.crawl = value;
    } else if (flag == "--report") {
      o.report = value;
    } else if (flag == "--window") {
      std::size_t x = value.find('x');
      auto w = x == std::string::npos ? std::nullopt : ScriptParser::toInt(value.substr(0, x));
      auto h = x == std::string::npos ? std::nullopt : ScriptParser::toInt(value.substr(x + 1));
      if (!w || !h || *w < 160 || *h < 120 || *w > 16384 || *h > 16384 || value[0] == '+' || value[x + 1] == '+')
        return fail(flag, "\"" + value + "\" is not a size WxH (from 160x120 to 16384x16384)");
      o.windowWidth = int(*w);
      o.windowHeight = int(*h);
      o.windowGiven = true;
    } else if (flag == "--scene") {
      const bool chapter = value.size() == 9 && value.rfind("Chapter_", 0) == 0 && value[8] >= '1' && value[8] <= '6';
      if (value != "Splash" && value != "MainMenu" && value != "GamePlay" && !chapter)
        return fail(flag, "\"" + value + "\" is not a scene of the build list (Splash, MainMenu, Chapter_1..Chapter_6, GamePlay)");
      o.scene = value;
    } else {
      auto n = ScriptParser::toInt(value);
      if (!n || *n < 0 || value[0] == '+') return fail(flag, "\"" + value + "\" is not a whole number >= 0");
      if (flag == "--seed") o.seed = uint64_t(*n);
      else if (flag == "--campaign") {
        // Levels to clear: at most the whole campaign's.
        constexpr long long kLevels = game::kEnvironmentCount * game::kLevelCount;
        if (*n < 1 || *n > kLevels)
          return fail(flag, "\"" + value + "\" is not a number of levels from 1 to " + std::to_string(kLevels));
        o.campaign = *n;
      }
      else { o.frames = *n; o.framesGiven = true; }
    }
  }
  if (o.script && o.framesGiven) return fail("--frames", "cannot be combined with --script (the script steps the frames)");
  if (o.autoplay && (o.script || o.framesGiven)) return fail("--autoplay", "cannot be combined with --script or --frames");
  if (o.headless) {
    const char* windowFlag = o.windowGiven ? "--window" : o.fullscreen ? "--fullscreen" : o.screenshot ? "--screenshot" : nullptr;
    if (windowFlag) return fail(windowFlag, "needs the window (cannot be combined with --headless)");
  }
  if (o.campaign && (o.script || o.framesGiven || o.autoplay))
    return fail("--campaign", "cannot be combined with --script, --frames or --autoplay");
  if (o.scene && (o.script || o.campaign || o.crawl))
    return fail("--scene", "cannot be combined with --script, --campaign or --crawl");
  if (o.crawl && (o.script || o.framesGiven || o.autoplay || o.campaign || o.store || o.record || o.replay))
    return fail("--crawl", "cannot be combined with --script, --frames, --autoplay, --campaign, --store, --record or --replay");
  if (o.report && !o.campaign) return fail("--report", "needs --campaign");
  if (o.replay) {
    // A replay plays what the file holds: its store, its seed, its job; nothing else is asked.
    const char* other = o.record ? "--record" : o.script ? "--script" : o.autoplay ? "--autoplay" : o.campaign ? "--campaign"
                        : o.framesGiven ? "--frames" : o.seed ? "--seed" : o.store ? "--store" : o.screenshot ? "--screenshot"
                        : o.scene ? "--scene" : nullptr;
    if (other) return fail("--replay", std::string("cannot be combined with ") + other + " (the recording holds the run)");
    // Headless unless a window is asked for by size or full screen, to watch it.
    if (!o.windowGiven && !o.fullscreen) o.headless = true;
  }
  if (o.record && o.campaign) return fail("--record", "cannot be combined with --campaign (record one mission with --autoplay)");
  for (const PathFlag& p : kPathFlags) {
    const std::optional<std::string>& path = o.*p.value;
    if (!path || (p.skip && *path == p.skip)) continue;
    if (std::string problem = checkPath(*path, p.use); !problem.empty()) return fail(p.flag, problem);
  }
  return o;
}

std::string CommandLine::usage() {
  return "usage: fpsgame [--headless | --window WxH --fullscreen --screenshot FILE] [--script FILE] [--seed N]\n"
         "               [--store PATH|memory] [--frames N] [--scene NAME] [--autoplay] [--campaign N [--report FILE]]\n"
         "               [--record FILE | --replay FILE] [--crawl FILE] [--verbose] [--help]\n"
         "  --headless            run without a window (fixed 1/60 s frame step); without it the game opens\n"
         "                        its window at the splash (or runs headless, saying so, without a display)\n"
         "  --window WxH          window size in pixels (default 1280x720; the window can be resized)\n"
         "  --fullscreen          fill the screen\n"
         "  --screenshot FILE     save the last drawn frame as a PNG when the run ends\n"
         "  --script FILE         play a driver script; exit 0 all held, 1 a failed expectation, 2 malformed\n"
         "  --seed N              seed the random generator (N >= 0)\n"
         "  --store PATH|memory   store file to use, or memory only (default: the user's data directory)\n"
         "  --frames N            frames of the smoke run without --script (default 300)\n"
         "  --autoplay            the bot plays one mission of the stored level and prints a transcript\n"
         "  --scene NAME          start at this scene of the build list instead of the splash, with the store as\n"
         "                        it is: Splash, MainMenu, Chapter_1..6, GamePlay (the stored level-list level)\n"
         "  --campaign N          the bot plays from the stored progress until N levels are cleared (1-120; 120:\n"
         "                        the whole campaign), chapter after chapter, a lost level again, spending its\n"
         "                        cash in the menus between missions; at most 3 x N missions\n"
         "  --report FILE         with --campaign: write one CSV row per mission to FILE\n"
         "  --crawl FILE          tap every button of every screen from the splash (headless, a fresh and an\n"
         "                        everything-unlocked store); report dead buttons and traps, list the states\n"
         "                        in FILE; exit 0 when none was found, 1 otherwise\n"
         "  --record FILE         write the session to FILE as it plays (window or headless, a script, the bot)\n"
         "  --replay FILE         play a recorded session again, headless (with --window WxH: in a window), and\n"
         "                        check it; exit 0 all matched, 1 diverged (saying where), 2 a file it refuses\n"
         "  --verbose             also print the log's information lines (warnings and errors always show)\n"
         "  --help                show this text\n"
         "controls (window): mouse look, WASD or arrows move, Space jump, C crouch, R reload,\n"
         "  left button fire, right button zoom, G grenade, H medical kit, 1-9 or the wheel pick a weapon,\n"
         "  Escape back and pause; a finger presses buttons and drags the look pad; a game controller:\n"
         "  left stick move, right stick look, right trigger fire, left trigger zoom, A jump, B crouch,\n"
         "  X reload, Y grenade, shoulders pick a weapon, D-pad up medical kit, Start pause\n";
}

}  // namespace app
