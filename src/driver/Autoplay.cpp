#include "driver/Autoplay.h"

#include "driver/DesktopSession.h"
#include "driver/SessionRecording.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <ostream>
#include <thread>

#include "mission/EnemyCounter.h"
#include "mission/GameController.h"
#include "mission/LevelController.h"
#include "mission/GameStat.h"
#include "mission/MyNPCWaveManager.h"
#include "mission/UIController.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/UiClick.h"
#include "kit/fpskit/Bot.h"
#include "kit/fpskit/Player.h"
#include "kit/fpskit/WaveSpawner.h"
#include "platform/sdk/RecordingAnalytics.h"
#include "progress/StoredKeys.h"
#include "services/RXAnalyticsServerController.h"
#include "scenes/ChapterData.h"
#include "scenes/ChapterScene.h"
#include "scenes/GamePlayScene.h"
#include "scenes/SceneRegistry.h"
#include "progress/MissionRequest.h"
#include "driver/AutoplayMenus.h"
#include "scenes/DataFiles.h"

namespace driver {

using CurrentWorld = Autoplay::CurrentWorld;

namespace {

bool activeRef(const engine::Ref<engine::GameObject>& r) { return r && r->activeInHierarchy(); }

// The transcript's outcome for what ended the mission.
std::string outcomeLabel(const std::string& cause) {
  if (cause.empty()) return "unfinished";
  if (cause == "completion") return "complete";
  return "failed (" + cause + ")";
}

// Clicks a button the way a player taps it; false when it could not be pressed.
bool press(engine::World& w, const char* path) {
  engine::GameObject* go = w.FindIncludingInactive(path);
  return go && engine::ui::Click(*go) == engine::ui::ClickResult::Clicked;
}


// The splash's wait for the services' remote configuration. Analytics start once it has answered
// (or failed); a mission begun before that would lose its first events, and one begun while the
// answer is still on its way would log them at a moment that depends on the network. So the
// splash waits for it, in real time, as long as the request's own timeout at most.
void waitForServicesConfiguration(engine::World& w, sdk::RecordingAnalytics* recorder) {
  auto& config = game::RXAnalyticsServerController::Instance();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(config.requestTimeoutSeconds + 1);
  for (int i = 0; i < 600 || config.downloading(); ++i) {
    if (std::chrono::steady_clock::now() > deadline) break;
    w.Step();
    if (recorder && recorder->isStarted() && !config.downloading()) break;
    if (config.downloading()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// The level-list level of the loaded "GamePlay": OK, the bot, until its complete or failed panel.
void playLevelList(engine::World& w, Autoplay::Result& r, long long maxFrames) {
  auto& gc = game::GameController::instance.get();
  auto& ui = game::UIController::instance.get();
  game::LevelController* level = gc ? gc->currentController() : nullptr;
  if (!gc || !ui || !level) {
    r.error = r.scene + " did not build (see the log)";
    return;
  }
  r.level = gc->request.listLevel;  // as the controller settled it
  for (int i = 0; i < 600 && !activeRef(ui->ObjectivePanel); ++i) w.Step();
  if (!press(w, "Panels/ObjectivePanel/OkButton")) {
    r.error = "the objectives panel never offered its OK";
    return;
  }
  r.started = true;
  engine::GameObject* player = gc->PlayerCharacter.get();
  auto* bot = player ? player->GetComponent<fpskit::Bot>() : nullptr;
  const double startTime = w.time().time;
  long long frames = 0;
  for (; frames < maxFrames; ++frames) {
    // The bot takes over when a player could: once the controls show (after a cut-scene).
    if (bot && !bot->enabled() && activeRef(ui->playerControlsObj)) bot->SetEnabled(true);
    w.Step();
    if (activeRef(ui->LevelCompletePanel)) { r.cause = "completion"; break; }
    if (activeRef(ui->LevelFailedPanel)) {
      // The level's time stops at its outcome: run out, it was the clock, whatever came after.
      r.cause = level->timeForTHisLevel <= 0.5f ? "time" : "health";
      break;
    }
  }
  r.outcome = outcomeLabel(r.cause);
  r.frames = frames + 1;
  r.gameSeconds = w.time().time - startTime;
  r.quota = int(level->enemies.size());
  if (level->WaveManagerObj)
    if (auto* waves = level->WaveManagerObj->GetComponent<fpskit::WaveSpawner>()) r.quota += waves->waves * waves->waveSize;
  r.kills = gc->enemyKilled;
  r.headShots = gc->headshotCount;
}

}  // namespace

Autoplay::CurrentWorld::CurrentWorld(engine::World& w) : before_(engine::World::currentOrNull()) { w.makeCurrent(); }

Autoplay::CurrentWorld::~CurrentWorld() {
  if (before_) before_->makeCurrent();
}

void Autoplay::writeNewPlayerStore(engine::World& w) {
  CurrentWorld current(w);
  game::keys::SelectedEnvironment.set(0);
  game::keys::LevelNum(0).set(0);
  game::keys::CompleteLevel(0).set(1);
  game::keys::UnlockedEnvironment(0).set(1);
  game::keys::Selected_Gun.set(1);
  game::keys::WeaponOwned(1).set(1);
  game::keys::TryWeapon.set(0);
  game::keys::TeamMember.set(0);
  game::keys::InfiniteMode.set("No");
}

Autoplay::Result Autoplay::play(engine::World& w, long long maxFrames, const std::string& scene, const MenuWalk& reach) {
  Result r;
  if (!w.HasScene("Chapter_1")) scenes::SceneRegistry::registerBuildList(w);
  if (!w.service<sdk::Analytics>()) w.setService<sdk::Analytics>(std::make_shared<sdk::RecordingAnalytics>());
  auto* recorder = dynamic_cast<sdk::RecordingAnalytics*>(w.service<sdk::Analytics>());
  if (w.prefs().keys().empty()) writeNewPlayerStore(w);

  CurrentWorld current(w);
  r.levelList = scene == scenes::GamePlayScene::kName;
  if (!scene.empty() && !r.levelList) {
    // A chapter asked for by name is played as if the level selection had chosen its environment.
    for (int e = 0; e < scenes::SceneRegistry::kChapters; ++e)
      if (scenes::ChapterScene::sceneName(e) == scene) game::keys::SelectedEnvironment.set(e);
  }
  // The mission the chapter scene will play: the stored request, its level clamped as the scene
  // clamps it.
  game::MissionRequest request = game::MissionRequest::fromStore("Autoplay");
  r.environment = request.environment;
  r.level = request.levelIndex("Autoplay");
  r.scene = r.levelList ? std::string(scenes::GamePlayScene::kName) : scenes::ChapterScene::sceneName(r.environment);
  r.cashBefore = game::keys::Cash.get();
  if (!w.HasScene(r.scene)) {
    r.error = "no scene " + r.scene + " in the build list";
    return r;
  }
  std::size_t eventsBefore = recorder ? recorder->events().size() : 0;

  backend::HeadlessBackend headless(w);
  // The road starts at the splash, which brings up the persistent services, waits for their
  // configuration and goes on to the main menu.
  if (w.activeSceneName().empty() && w.sceneCountInBuildSettings() > 0) {
    w.LoadScene(0);
    w.Step();
    waitForServicesConfiguration(w, recorder);
    // The splash hands over to the menu after its picture and loading screen (7 s of game time).
    for (int i = 0; i < 1200 && w.activeSceneName() != "MainMenu"; ++i) w.Step();
    if (w.activeSceneName() != "MainMenu") {
      r.error = "the splash never reached MainMenu (at " + w.activeSceneName() + ")";
      return r;
    }
  }
  if (reach) {
    std::string walkError;
    if (!reach(w, walkError)) {
      r.error = "the menus did not lead to a mission: " + walkError;
      return r;
    }
    r.scene = w.activeSceneName();
    r.cashBefore = game::keys::Cash.get();
    // What the menus asked for is what this mission plays: the request its scene received.
    if (r.levelList) {
      if (auto& gc = game::GameController::instance.get()) request = gc->request;
      r.found = "SelectedLevel " + std::to_string(request.listLevel) + ", SelectedItem " + std::to_string(request.listWeapon);
    } else {
      if (auto& director = game::MyNPCWaveManager::instance.get()) request = director->request;
      r.environment = request.environment;
      r.level = request.levelIndex("Autoplay");
      r.found = "SelectedEnvironment " + std::to_string(request.environment) + ", " +
                game::keys::LevelNum(request.environment).name + " " + std::to_string(request.level) +
                ", InfiniteMode " + request.mode + ", Selected_Gun " + std::to_string(request.weapon) +
                ", TeamMember " + std::to_string(request.companion);
    }
  } else {
    w.LoadScene(r.scene);  // its builder reads the request from the store as it is then
    w.Step();
  }
  if (r.levelList) {
    playLevelList(w, r, maxFrames);
    r.cashAfter = game::keys::Cash.get();
    if (recorder)
      for (std::size_t i = eventsBefore; i < recorder->events().size(); ++i) r.events.push_back(recorder->events()[i]);
    return r;
  }
  auto& director = game::MyNPCWaveManager::instance.get();
  auto& outcome = game::GameStat::instance.get();
  auto& counter = game::EnemyCounter::instance.get();
  if (!director || !outcome || !counter) {
    r.error = r.scene + " did not build (see the log)";
    return r;
  }
  engine::GameObject* objectives = w.FindIncludingInactive("Panels/ObjectivePanel");
  for (int i = 0; i < 600 && !(objectives && objectives->activeInHierarchy()); ++i) w.Step();
  if (!press(w, "Panels/ObjectivePanel/OkButton")) {
    r.error = "the objectives panel never offered its OK";
    return r;
  }
  r.started = true;
  engine::GameObject* player = w.FindIncludingInactive("Player");
  if (auto* bot = player ? player->GetComponent<fpskit::Bot>() : nullptr) bot->SetEnabled(true);

  const double startTime = w.time().time;
  long long frames = 0;
  bool giftDeclined = false;
  for (; frames < maxFrames; ++frames) {
    w.Step();
    if (activeRef(outcome->CompletePanel)) { r.cause = "completion"; break; }
    if (activeRef(outcome->FailPanel) || activeRef(outcome->FailPanelInifiniteMode)) {
      r.cause = outcome->FailDueTo;  // the first failure's reason: the later one is ignored
      break;
    }
    // The first win of a cycle offers a gift for a video; the bot declines it.
    if (!giftDeclined && activeRef(outcome->giftPanel)) giftDeclined = press(w, "Panels/GiftPanel/NoThanksButton");
    // The rating dialog of a won mission covers the complete panel: a player who does not want
    // to rate taps a low star, which only closes it (four or five would open the store page).
    if (activeRef(outcome->RateUsPanel)) press(w, "Panels/RateUsPanel/Star3");
    // An unlock offer after a won mission is declined with its close button.
    for (const char* offer : {"GenericPopup/UnlockAllGamePopup", "GenericPopup/UnlockAllWeaponsPopup", "GenericPopup/UnlockAllLevelsPopup"})
      if (engine::GameObject* panel = w.FindIncludingInactive(offer); panel && panel->activeInHierarchy())
        press(w, (std::string(offer) + "/CloseBtn").c_str());
  }
  r.outcome = outcomeLabel(r.cause);
  r.frames = frames + 1;
  r.gameSeconds = w.time().time - startTime;
  r.quota = director->levelQuota();
  r.kills = r.quota - director->totalEnemies_To_Be_Killed;
  r.headShots = counter->HeadSHotCOunter;
  r.cashAfter = game::keys::Cash.get();
  if (recorder)
    for (std::size_t i = eventsBefore; i < recorder->events().size(); ++i) r.events.push_back(recorder->events()[i]);
  return r;
}

std::string Autoplay::transcript(const Result& r, const CommandLineOptions& options) {
  char line[200];
  std::string out;
  const std::string seed = options.seed ? std::to_string(*options.seed) : "none";
  if (r.levelList)
    std::snprintf(line, sizeof line, "autoplay: scene %s, level %d, seed %s\n", r.scene.c_str(), r.level, seed.c_str());
  else
    std::snprintf(line, sizeof line, "autoplay: scene %s, level %d-%d, seed %s\n", r.scene.c_str(), r.environment + 1,
                  r.level + 1, seed.c_str());
  out += line;
  if (!r.scenes.empty()) {
    out += "scenes:";
    for (std::size_t i = 0; i < r.scenes.size(); ++i) out += (i ? ", " : " ") + r.scenes[i];
    out += "\n";
  }
  if (!r.found.empty()) out += "mission found: " + r.found + "\n";
  if (!r.started) return out + "not started: " + r.error + "\n";
  std::snprintf(line, sizeof line, "kills %d / %d, head shots %d\n", r.kills, r.quota, r.headShots);
  out += line;
  std::snprintf(line, sizeof line, "cash %d -> %d\n", r.cashBefore, r.cashAfter);
  out += line;
  std::snprintf(line, sizeof line, "outcome %s after %.2f s of game time (%lld frames)\n", r.outcome.c_str(), r.gameSeconds,
                r.frames);
  out += line;
  out += "events:";
  for (std::size_t i = 0; i < r.events.size(); ++i) out += (i ? ", " : " ") + r.events[i];
  out += "\n";
  if (r.roadFrames > 0) {
    std::snprintf(line, sizeof line, "whole run %.2f s of game time (%lld frames)\n", r.roadSeconds, r.roadFrames);
    out += line;
  }
  return out;
}

void Autoplay::prepareWorld(engine::World& w, const CommandLineOptions& options) {
  w.log().setEcho(true, options.verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);
  scenes::DataFiles::applyAppData(w);
  if (!options.store || *options.store != "memory")
    w.setPrefs(engine::Prefs::openFile(options.store ? *options.store : engine::Prefs::defaultPath(), w.log()));
  if (options.seed) w.random().Seed(*options.seed);
  scenes::SceneRegistry::registerBuildList(w);
  w.whileHeld = scenes::DataFiles::readAhead();
}

void Autoplay::endRun(std::unique_ptr<engine::World>& w, const CommandLineOptions& options) {
  const bool inMemory = options.store && *options.store == "memory" && !options.record &&
                        dynamic_cast<sdk::RecordingAnalytics*>(w->service<sdk::Analytics>()) != nullptr;
  if (options.processEndsAfter && inMemory) {
    w->prefs().flush();
    (void)w.release();
  }
  w.reset();
}

int Autoplay::run(const CommandLineOptions& options, std::ostream& out, std::ostream& err) {
  // The shipped data files (the level list's among them) were checked by the caller.
  auto world = std::make_unique<engine::World>();
  engine::World& w = *world;
  prepareWorld(w, options);
  bool failed = false;
  auto window = DesktopSession::open(w, options, err, failed);  // the bot can be watched
  if (failed) return 2;
  auto recorder = SessionRecording::start(w, options, "autoplay", err, failed);
  if (failed) return 2;
  // Without a mission scene asked for, the road goes through the menus: splash (unless the menu
  // was asked for), menu, level, weapon selection, the mission, and home again.
  const std::string scene = options.scene.value_or("");
  if (scene == "MainMenu") {
    CurrentWorld current(w);
    backend::HeadlessBackend headless(w);
    w.LoadScene(scene);
    w.Step();
  }
  // "GamePlay" is reached the same way, through the mode chooser's level list.
  const bool menus = scene.empty() || scene == "Splash" || scene == "MainMenu";
  Result r = menus                              ? AutoplayMenus::playThroughMenus(w, false)
             : scene == scenes::GamePlayScene::kName ? AutoplayMenus::playLevelListThroughMenus(w)
                                                   : play(w, 200000, scene);
  r.roadSeconds = w.time().time;
  r.roadFrames = w.time().frameCount;
  out << transcript(r, options) << std::flush;
  SessionRecording::finish(recorder.get(), options, err);
  const bool shot = DesktopSession::finish(window.get(), options, err);
  const int code = !r.started || !shot ? 2 : r.outcome == "complete" ? 0 : 1;
  if (!window) endRun(world, options);  // a window's world is torn down before its window
  return code;
}

}  // namespace driver
