#pragma once
// The fpsgame program: builds the world (store, seed, scenes, driver verbs) from the command line
// and runs the main job: a driver script, or the smoke run (load build index 0, run N frames,
// print one summary line).
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace engine {
class World;
}
namespace backend {
class DesktopBackend;
}

namespace app {

class GameApp {
 public:
  // The whole program; returns the exit code. Engine log lines echo to stderr, the driver's and
  // the summary's output goes to `out`.
  // `processEndsAfter`: the caller ends the process as soon as this returns (the program's own
  // entry), so a job may leave to that end what only frees memory.
  static int main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                  bool processEndsAfter = false);

  // A world set up as the options say (store opened, seeded, scenes registered); nothing loaded.
  // With echoLog the engine log goes to standard error from the first line on.
  explicit GameApp(const CommandLineOptions& options, bool echoLog = false);
  ~GameApp();
  GameApp(const GameApp&) = delete;
  GameApp& operator=(const GameApp&) = delete;

  engine::World& world() const { return *world_; }
  int runScript(const std::string& path, std::ostream& out);
  // Load `scene` (a build-list name; empty: the splash) and run `frames` frames; one summary line.
  int runSmoke(long long frames, std::ostream& out, const std::string& scene = "");
  // `scene` (empty: the splash) in the window on the real clock until the player quits (or
  // `frames` frames, when >= 0); prints one summary line.
  int runWindow(backend::DesktopBackend& window, long long frames, std::ostream& out, const std::string& scene = "");

 private:
  void loadFirstScene(const std::string& scene);
  std::unique_ptr<engine::World> world_;
};

}  // namespace app
