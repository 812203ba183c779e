#pragma once
// Where an installed program finds its data: beside itself, as `cmake --install` and the Debian
// package lay it out (PREFIX/bin/fpsgame, PREFIX/share/fpsgame/data and .../assets). Applied first
// thing in main(): when that folder is there and FPS_DATA_DIR / FPS_ASSETS_DIR are not set, they
// are set to it, so every reader of the data (and a child process) uses the installed copy. A
// program run from its build folder keeps the source tree's data.
#include <string>

namespace app {

class InstallLayout {
 public:
  // The installed data folder for the program at `programPath` (PREFIX/share/fpsgame), or ""
  // when it is not installed that way.
  static std::string shareDirFor(const std::string& programPath);
  // Sets the data and assets overrides for this process from /proc/self/exe (see above).
  static void apply();
};

}  // namespace app
