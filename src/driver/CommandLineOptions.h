#pragma once
// What one run of the program was asked for: parsed by driver::CommandLine, read by every main job
// (the window, a script, the bot, the campaign), so the driver needs no part of the program's entry.
#include <cstdint>
#include <optional>
#include <string>

namespace driver {

struct CommandLineOptions {
  bool headless = false;
  bool help = false;
  bool autoplay = false;
  bool verbose = false;  // every log line on standard error, information included
  long long campaign = 0;  // --campaign: levels to clear; 0: not asked
  std::optional<std::string> script;
  std::optional<uint64_t> seed;
  std::optional<std::string> store;  // a path, or "memory"; empty: the default file
  std::optional<std::string> scene;  // the first scene (a build-list name); empty: the splash
  std::optional<std::string> report;  // --campaign's CSV file, one row per mission
  long long frames = 300;
  bool framesGiven = false;
  int windowWidth = 1280, windowHeight = 720;
  bool windowGiven = false;
  bool fullscreen = false;
  std::optional<std::string> screenshot;
  std::optional<std::string> crawl;  // the states file of --crawl
  std::optional<std::string> record;  // --record FILE: the session is written there as it plays
  std::optional<std::string> replay;  // --replay FILE: that session played again (headless unless --window)
  // Not a flag: set by the program's own entry, whose process ends as soon as the job returns, so
  // a job may leave to that end what only frees memory.
  bool processEndsAfter = false;
};

}  // namespace driver
