/*
 * Settles whether a run gets a window, opens it and saves its closing picture. The calls go
 * choose, open, finish: open acts on the headless flag that choose may have set, and finish takes
 * the window from open, where null means nothing to save.
 */
#include "driver/DesktopSession.h"

#include <ostream>

#include "platform/engine/World.h"

namespace driver {

CommandLineOptions DesktopSession::choose(const CommandLineOptions& o, std::ostream& err) {
  CommandLineOptions r = o;
  if (r.headless || r.help) return r;
  if (std::string why; !backend::DesktopBackend::displayAvailable(&why)) {
    // A display without the window's libraries (not installed) says which one is missing.
    err << "fpsgame: " << (why.empty() ? std::string("no display available") : "no window (" + why + ")")
        << ", running headless" << (r.screenshot ? " (no --screenshot taken)" : "") << std::endl;
    r.headless = true;
    // Cleared after the message above, which still reads it to mention the lost picture.
    r.screenshot.reset();
    r.fullscreen = false;
  }
  return r;
}

std::unique_ptr<backend::DesktopBackend> DesktopSession::open(engine::World& w, const CommandLineOptions& o, std::ostream& err,
                                                              bool& failed) {
  // A null return stands for headless as well as failure, so the caller has `failed` to tell them
  // apart.
  failed = false;
  if (o.headless) return nullptr;
  backend::DesktopOptions d;
  d.width = o.windowWidth;
  d.height = o.windowHeight;
  d.fullscreen = o.fullscreen;
  std::string error;
  auto b = backend::DesktopBackend::open(w, d, error);
  if (!b) {
    err << "fpsgame: " << error << std::endl;
    failed = true;
  }
  return b;
}

bool DesktopSession::finish(backend::DesktopBackend* window, const CommandLineOptions& o, std::ostream& err) {
  if (!window || !o.screenshot) return true;
  std::string error;
  if (window->screenshot(*o.screenshot, error)) return true;
  err << "fpsgame: --screenshot: " << error << std::endl;
  return false;
}

}  // namespace driver
