/*
 * Connects the command line's recording option to the engine's recorder. start() opens the file
 * with the identity a replay is checked against and hands over SessionCheckpoints::probe; finish()
 * closes it and reports the outcome.
 */
#include "driver/SessionRecording.h"

#include <cstdio>
#include <ostream>

#include "driver/SessionCheckpoints.h"
#include "scenes/ChapterData.h"
#include "scenes/DataCheckCache.h"

namespace driver {

std::string SessionRecording::buildId() {
  const std::string id = scenes::DataCheckCache::buildId();
  return id.empty() ? "unknown" : id;
}

std::string SessionRecording::dataFingerprint() {
  // The data alone: the build is checked on its own, so a refusal says which of the two differs.
  return scenes::DataCheckCache::fingerprint(scenes::ChapterData::dataDir(), "data").value_or("unreadable");
}

std::unique_ptr<engine::SessionRecorder> SessionRecording::start(engine::World& w, const CommandLineOptions& o,
                                                                 const std::string& job, std::ostream& err, bool& failed) {
  // A null result has two meanings, no recording asked for or a file that could not be started,
  // and only this flag tells them apart.
  failed = false;
  if (!o.record) return nullptr;
  engine::SessionRecorder::Identity id{buildId(), dataFingerprint(), job, o.seed};
  std::string error;
  auto r = engine::SessionRecorder::start(w, *o.record, std::move(id), &SessionCheckpoints::probe, error);
  if (!r) {
    err << "fpsgame: --record: \"" << *o.record << "\" " << error << std::endl;
    failed = true;
  }
  return r;
}

void SessionRecording::finish(engine::SessionRecorder* r, const CommandLineOptions& o, std::ostream& err) {
  if (!r) return;
  // Must come before error() is read, so that a failure while ending the file is reported too.
  r->finish();
  if (!r->error().empty()) {
    err << "fpsgame: --record: " << r->error() << " (the frames before are kept)" << std::endl;
    return;
  }
  char size[32];
  // A kB is 1000 bytes here: 9100 bytes read "9.1 kB".
  std::snprintf(size, sizeof size, "%.1f kB", double(r->bytesWritten()) / 1000.0);
  err << "fpsgame: recorded " << r->framesWritten() << " frames to " << *o.record << " (" << size << ")" << std::endl;
}

}  // namespace driver
