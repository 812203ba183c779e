#pragma once
// The window of a run: opened on a world when the command line asks for one (no --headless),
// and the run's --screenshot saved when it ends. Every main job (the splash, a script, the
// autoplay bot) goes through here, so each can be watched.
#include <iosfwd>
#include <memory>

#include "driver/CommandLineOptions.h"
#include "platform/backend/DesktopBackend.h"

namespace engine { class World; }

namespace driver {

class DesktopSession {
 public:
  // Decides the backend once per process: without --headless and without a display the run
  // goes headless, saying so on `err` in one line. Returns the options to run with.
  static CommandLineOptions choose(const CommandLineOptions& o, std::ostream& err);
  // The window on `w` for a run without --headless (null when headless). On failure prints one
  // line and sets `failed`.
  static std::unique_ptr<backend::DesktopBackend> open(engine::World& w, const CommandLineOptions& o, std::ostream& err,
                                                       bool& failed);
  // Saves the --screenshot of the run, if asked; false after printing why it could not.
  static bool finish(backend::DesktopBackend* window, const CommandLineOptions& o, std::ostream& err);
};

}  // namespace driver
