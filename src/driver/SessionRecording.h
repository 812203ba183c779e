#pragma once
// `--record FILE` for every main job (the window, a smoke run, a script, the bot): the world's
// session written to FILE as it plays (engine::SessionRecorder), with this build's id and the
// data files' fingerprint, so `--replay FILE` can refuse a file another build or other data
// recorded. Also what a replay checks its file against.
#include <iosfwd>
#include <memory>
#include <string>

#include "driver/CommandLineOptions.h"
#include "platform/engine/SessionRecorder.h"

namespace engine { class World; }

namespace driver {

class SessionRecording {
 public:
  // This program's build id and its data files' fingerprint (the data alone).
  static std::string buildId();
  static std::string dataFingerprint();
  // Starts recording `w` when the options ask (null otherwise); `job` names the main job
  // ("window", "smoke", "script", "autoplay"). A file that cannot be written prints one line and
  // sets `failed`.
  static std::unique_ptr<engine::SessionRecorder> start(engine::World& w, const CommandLineOptions& o, const std::string& job,
                                                        std::ostream& err, bool& failed);
  // Writes the end mark and says on `err` what was recorded ("recorded 600 frames to FILE
  // (9.1 kB)") or why the recording stopped.
  static void finish(engine::SessionRecorder* r, const CommandLineOptions& o, std::ostream& err);
};

}  // namespace driver
