#include "app/GameApp.h"

#include <cstdio>
#include <filesystem>
#include <ostream>

#include "driver/Autoplay.h"
#include "driver/AutoplayMenus.h"
#include "driver/Crawler.h"
#include "driver/DesktopSession.h"
#include "driver/DriverCommands.h"
#include "driver/ScenarioDriver.h"
#include "driver/SceneRegistration.h"
#include "driver/SessionRecording.h"
#include "app/ReplayJob.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/World.h"
#include "scenes/DataFiles.h"
#include "scenes/ServicesBootstrap.h"
#include "platform/sdk/SandboxInAppStore.h"
#include "platform/sdk/SandboxStoreTicker.h"
#include "store/ProductCatalogue.h"
#include "kit/fpskit/NavMesh.h"

namespace app {

using driver::Autoplay;
using driver::AutoplayMenus;
using driver::DesktopSession;
using driver::ScenarioDriver;
using driver::registerScenes;
using driver::registerTestScenes;
using driver::registerDriverCommands;

namespace {
// "<mode>: scene Splash, 300 frames, game time 5.00 s": the last line of a window or smoke run.
std::string runSummary(const char* mode, engine::World& w, long long frames) {
  char line[160];
  std::snprintf(line, sizeof line, "%s: scene %s, %lld frames, game time %.2f s", mode,
                w.activeSceneName().empty() ? "none" : w.activeSceneName().c_str(), frames, w.time().time);
  return line;
}
}  // namespace

#ifndef __EMSCRIPTEN__  // the page's main job is src/app/WebMain.cpp: no command line, no desktop window
int GameApp::main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, bool processEndsAfter) {
  std::string error;
  auto options = CommandLine::parse(args, error);
  if (!options) {
    err << error << '\n';
    return 2;
  }
  if (options->help) {
    out << CommandLine::usage();
    return 0;
  }
  // The bot's runs and the window go through the splash, whose services ask for their
  // configuration, and a headless run waits there for the answer: the network stack loads beside
  // the start-up check instead. (A smoke run of a few frames may end before the question goes out
  // and then never loads it; a script sets up its own services; a replayed session sends nothing.)
  if ((options->autoplay || options->campaign || !options->headless) && !options->script && !options->replay &&
      !options->crawl)
    game::ServicesBootstrap::prepareNetwork();
  // That preparation reads the environment and the data folder on a thread of its own: it is over
  // before this returns (long over on the paths that ran a session; a start-up check that fails
  // waits for it), so none of it outlives the call into a caller that changes the environment next.
  struct FinishNetworkPreparation {
    ~FinishNetworkPreparation() { game::ServicesBootstrap::finishNetworkPreparation(); }
  } finishNetworkPreparation;
  // The designer data is checked before anything runs: a bad value stops the program with exit 2
  // before anything is shown, played or stored. Reading and parsing every data file is most of a
  // first start-up; later ones with the same files and build find the check remembered.
  scenes::DataFiles::setCheckCache(scenes::DataFiles::defaultCheckCachePath());
  if (std::string dataError = scenes::DataFiles::check(); !dataError.empty()) {
    err << "fpsgame: " << dataError << '\n';
    return 2;
  }
  // Navigation meshes outlive the process in the user's cache folder: a chapter's arena is built
  // by Recast once per machine, not once per run; and the shipped arenas' meshes come built with
  // the data (scripts/bake_navmesh.sh), so not even the first run builds them.
  fpskit::NavMesh::setDiskCacheDir(fpskit::NavMesh::defaultDiskCacheDir());
  fpskit::NavMesh::setShippedDir(fpskit::NavMesh::defaultShippedDir());
  if (options->crawl) return driver::Crawler::main(*options->crawl, options->seed.value_or(1), out, err);
  CommandLineOptions o = DesktopSession::choose(*options, err);
  o.processEndsAfter = processEndsAfter;
  if (o.replay) return ReplayJob::run(o, out, err);
  if (o.autoplay) return Autoplay::run(o, out, err);
  if (o.campaign) return AutoplayMenus::runCampaign(o, out, err);
  GameApp app(o, true);
  bool failed = false;
  // Opened before anything is loaded, so the splash is the first thing drawn.
  auto window = DesktopSession::open(app.world(), o, err, failed);
  if (failed) return 2;
  // After the window, so the recording starts from what the game sees of it.
  auto recorder = driver::SessionRecording::start(app.world(), o, o.script ? "script" : window ? "window" : "smoke", err, failed);
  if (failed) return 2;
  int code = 0;
  if (o.script) code = app.runScript(*o.script, out);
  else if (window) code = app.runWindow(*window, o.framesGiven ? o.frames : -1, out, o.scene.value_or(""));
  else code = app.runSmoke(o.frames, out, o.scene.value_or(""));
  driver::SessionRecording::finish(recorder.get(), o, err);
  if (!DesktopSession::finish(window.get(), o, err) && code == 0) code = 2;
  return code;
}

int GameApp::runWindow(backend::DesktopBackend& window, long long frames, std::ostream& out, const std::string& scene) {
  engine::World& w = *world_;
  w.app().playedByPerson = true;  // before the first scene starts the services: the player closes the ads
  loadFirstScene(scene);
  const long long ran = window.run(frames);
  out << runSummary("window", w, ran) << std::endl;
  return 0;
}

#endif

GameApp::GameApp(const CommandLineOptions& options, bool echoLog) : world_(std::make_unique<engine::World>()) {
  engine::World& w = *world_;
  // Before the store opens: what it says about the file (moved aside, kept in memory) must reach
  // standard error in every mode.
  w.log().setEcho(echoLog, options.verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);
  scenes::DataFiles::applyAppData(w);
  std::string ledgerPath;  // the in-app store's ledger sits beside the progress store file
  // A scenario is a test: without a store named on the command line it keeps everything in
  // memory (its own `store` verb says what it plays on), so a run by hand never writes the
  // player's progress, purchase ledger or analytics file.
  const bool inMemory = options.store ? *options.store == "memory" : options.script.has_value();
  if (!inMemory) {
    const std::string path = options.store ? *options.store : engine::Prefs::defaultPath();
    w.setPrefs(engine::Prefs::openFile(path, w.log()));
    if (!path.empty()) {  // empty: no home folder, all in memory
      ledgerPath = sdk::SandboxInAppStore::ledgerPathFor(path);
      // The player's other files (analytics events) sit beside the store.
      std::error_code ec;
      w.app().userFilesDir = std::filesystem::absolute(path, ec).parent_path().string();
    }
  }
  std::string error;
  std::vector<sdk::SandboxInAppStore::CatalogueEntry> storeCatalogue;
  if (game::ProductCatalogue::load(game::ProductCatalogue::defaultPath(), game::ProductCatalogue::current.get(), error) &&
      sdk::SandboxInAppStore::loadCatalogue(sdk::SandboxInAppStore::defaultCataloguePath(), storeCatalogue, error))
    sdk::SandboxStoreTicker::install(w, std::make_shared<sdk::SandboxInAppStore>(w.log(), std::move(storeCatalogue), ledgerPath));
  else
    w.log().error(error);
  if (options.seed) w.random().Seed(*options.seed);
  registerScenes(w);
  registerTestScenes(w);
}

GameApp::~GameApp() = default;

int GameApp::runScript(const std::string& path, std::ostream& out) {
  // The driver steps the fixed clock, also in a window (which then shows the run as it goes).
  backend::HeadlessBackend headless(*world_);
  ScenarioDriver driver(*world_, out);
  registerDriverCommands(driver);
  return driver.runFile(path);
}

void GameApp::loadFirstScene(const std::string& scene) {
  if (scene.empty()) world_->LoadScene(0);
  else world_->LoadScene(scene);
}

int GameApp::runSmoke(long long frames, std::ostream& out, const std::string& scene) {
  engine::World& w = *world_;
  backend::HeadlessBackend headless(w);
  loadFirstScene(scene);
  const long long ran = headless.runFrames(frames);
  out << runSummary("smoke", w, ran) << std::endl;
  return 0;
}

}  // namespace app
