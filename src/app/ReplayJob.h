#pragma once
// `fpsgame --replay FILE [--window WxH]`: a recorded session played again in a world set up as
// its job's was (the game's, or the bot's), headless on the recorded steps or in a window to
// watch (its input ignored). Prints the recording's line, each checkpoint as it matches, and the
// end: exit 0 when every checkpoint matched, 1 at the first divergence (the frame and the part
// that differs), 2 for a file refused (cut, damaged, another version, another build, other data
// files: one line).
#include <iosfwd>

#include "app/CommandLine.h"

namespace app {

class ReplayJob {
 public:
  static int run(const CommandLineOptions& options, std::ostream& out, std::ostream& err);
};

}  // namespace app
