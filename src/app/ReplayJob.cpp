#include "app/ReplayJob.h"

#include <memory>
#include <ostream>
#include <sstream>

#include "app/GameApp.h"
#include "driver/Autoplay.h"
#include "driver/DesktopSession.h"
#include "driver/DriverCommands.h"
#include "driver/ScenarioDriver.h"
#include "driver/SessionCheckpoints.h"
#include "driver/SessionRecording.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/engine/SessionReplayer.h"
#include "platform/engine/World.h"
#include "platform/sdk/RecordingAnalytics.h"
#include "platform/sdk/SessionAnswers.h"

namespace app {

using driver::SessionRecording;

namespace {
std::string shortId(const std::string& id) { return id.size() > 16 ? id.substr(0, 16) : id; }
}  // namespace

int ReplayJob::run(const CommandLineOptions& options, std::ostream& out, std::ostream& err) {
  const std::string& file = *options.replay;
  std::string error;
  auto session = engine::SessionFile::read(file, error, &sdk::SessionAnswers::check);
  if (!session) {
    err << "fpsgame: --replay: " << file << " " << error << '\n';
    return 2;
  }
  const engine::SessionHeader& h = session->header;
  if (h.buildId != SessionRecording::buildId()) {
    err << "fpsgame: --replay: " << file << " was recorded by another build (" << shortId(h.buildId) << ", this is "
        << shortId(SessionRecording::buildId()) << ")\n";
    return 2;
  }
  if (h.dataFingerprint != SessionRecording::dataFingerprint()) {
    err << "fpsgame: --replay: " << file << " was recorded with other data files (" << h.dataFingerprint << ", these are "
        << SessionRecording::dataFingerprint() << ")\n";
    return 2;
  }
  // The world as the recorded job built it; the store and the generator then come from the file.
  CommandLineOptions run = options;
  run.store = "memory";
  run.seed = h.seed;
  run.replay.reset();
  std::unique_ptr<GameApp> app;
  std::unique_ptr<engine::World> own;
  engine::World* w = nullptr;
  if (h.job == "autoplay") {
    own = std::make_unique<engine::World>();
    driver::Autoplay::prepareWorld(*own, run);
    own->setService<sdk::Analytics>(std::make_shared<sdk::RecordingAnalytics>());
    w = own.get();
  } else {
    app = std::make_unique<GameApp>(run, true);
    w = &app->world();
    // A window a person played closed its ads by hand: the replay's ads wait for the recorded taps.
    if (h.job == "window") w->app().playedByPerson = true;
  }
  bool failed = false;
  auto window = driver::DesktopSession::open(*w, run, err, failed);
  if (failed) return 2;
  backend::HeadlessBackend headless(*w);  // answers come from the file; nothing waits on the network
  const std::size_t frames = session->frames.size();
  const std::string job = h.job;  // the header goes to the replayer below
  const bool ended = session->ended;
  out << "replay: " << file << ": " << h.job << " session, " << frames << " frames, seed "
      << (h.seed ? std::to_string(*h.seed) : std::string("none")) << '\n';
  engine::SessionReplayer replayer(*w, std::move(*session), &driver::SessionCheckpoints::probe, out);
  // A script's commands are replayed by a driver of their own; what they print is not the replay's.
  std::ostringstream driverOut;
  std::unique_ptr<driver::ScenarioDriver> scenario;
  if (job == "script") {
    scenario = std::make_unique<driver::ScenarioDriver>(*w, driverOut);
    driver::registerDriverCommands(*scenario);
    replayer.setCommandRunner([&](const std::string& line) { scenario->runText(line, *options.replay); });
    // The script's set-up as it ran before the first frame (the SDKs it scripted, the scene it
    // asked for), but the store: that is the file's.
    for (const std::string& line : replayer.session().header.setup)
      if (line.rfind("store ", 0) != 0) scenario->runText(line, *options.replay);
  }
  replayer.prepare();
  while (replayer.frameDue() && !(window && window->closed())) w->Step();
  replayer.finish();
  if (replayer.diverged()) {
    out << "replay: diverged at " << replayer.divergence() << '\n' << std::flush;
    return 1;
  }
  if (replayer.framesPlayed() < frames) {
    out << "replay: stopped after frame " << replayer.framesPlayed() << " of " << frames << " (the window was closed)\n";
    return 0;
  }
  out << "replay: ended after frame " << frames << " in scene "
      << (w->activeSceneName().empty() ? std::string("none") : w->activeSceneName()) << ", every checkpoint matched ("
      << replayer.checkpointsMatched() << ")" << '\n';
  if (!ended)
    out << "replay: the recording has no end mark: the recorded run stopped after frame " << frames
        << " (it died there)\n";
  out << std::flush;
  return 0;
}

}  // namespace app
