#include "app/CommandLine.h"

#include <fstream>

#include "driver/ScriptParser.h"

namespace app {

using driver::ScriptParser;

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
                      flag == "--campaign" || flag == "--scene" || flag == "--window" || flag == "--screenshot" || flag == "--crawl";
    if (flag == "--headless" || flag == "--help" || flag == "--autoplay" || flag == "--fullscreen") {
      if (inlineValue) return fail(flag, "takes no value");
      (flag == "--help" ? o.help : flag == "--autoplay" ? o.autoplay : flag == "--fullscreen" ? o.fullscreen : o.headless) = true;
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
      std::ifstream in(value, std::ios::binary);
      if (!in) return fail(flag, "cannot read \"" + value + "\"");
      o.script = value;
    } else if (flag == "--store") {
      o.store = value;
    } else if (flag == "--screenshot") {
      o.screenshot = value;
    } else if (flag == "--crawl") {
      o.crawl = value;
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
      if (value != "GamePlay" && !chapter) return fail(flag, "\"" + value + "\" is not a mission scene (GamePlay, Chapter_1..Chapter_6)");
      o.scene = value;
    } else {
      auto n = ScriptParser::toInt(value);
      if (!n || *n < 0 || value[0] == '+') return fail(flag, "\"" + value + "\" is not a whole number >= 0");
      if (flag == "--seed") o.seed = uint64_t(*n);
      else if (flag == "--campaign") {
        if (*n < 1 || *n > 10000) return fail(flag, "\"" + value + "\" is not a number of missions from 1 to 10000");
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
  if (o.scene && !o.autoplay) return fail("--scene", "needs --autoplay");
  if (o.crawl && (o.script || o.framesGiven || o.autoplay || o.campaign || o.store))
    return fail("--crawl", "cannot be combined with --script, --frames, --autoplay, --campaign or --store");
  return o;
}

std::string CommandLine::usage() {
  return "usage: fpsgame [--headless | --window WxH --fullscreen --screenshot FILE] [--script FILE] [--seed N]\n"
         "               [--store PATH|memory] [--frames N] [--autoplay [--scene NAME]] [--campaign N] [--crawl FILE]\n"
         "               [--help]\n"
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
         "  --scene NAME          with --autoplay: GamePlay (the stored level-list level) or Chapter_1..6\n"
         "  --campaign N          the bot plays N missions in a row, spending its cash in the menus between them\n"
         "  --crawl FILE          tap every button of every screen from the splash (headless, a fresh and an\n"
         "                        everything-unlocked store); report dead buttons and traps, list the states\n"
         "                        in FILE; exit 0 when none was found, 1 otherwise\n"
         "  --help                show this text\n"
         "controls (window): mouse look, WASD or arrows move, Space jump, C crouch, R reload,\n"
         "  left button fire, right button zoom, G grenade, H medical kit, 1-9 or the wheel pick a weapon,\n"
         "  Escape back and pause; a finger presses buttons and drags the look pad; a game controller:\n"
         "  left stick move, right stick look, right trigger fire, left trigger zoom, A jump, B crouch,\n"
         "  X reload, Y grenade, shoulders pick a weapon, D-pad up medical kit, Start pause\n";
}

}  // namespace app
