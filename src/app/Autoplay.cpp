/*
 * Plays one mission from the stored progress with the bot and reports how it went. run prepares a
 * world from the command line, play drives it frame by frame from the splash through the chapter
 * scene to a result panel, and transcript turns the Result into text. Result.started separates a
 * mission that never began, explained in error, from one that was played and has an outcome. play
 * fills in only the services and scenes its caller left out, so it also works on a world prepared
 * elsewhere.
 */
#include "app/Autoplay.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <ostream>
#include <thread>

#include "mission/EnemyCounter.h"
#include "mission/GameStat.h"
#include "mission/MyNPCWaveManager.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/UiClick.h"
#include "platform/fpskit/Bot.h"
#include "platform/sdk/RecordingAnalytics.h"
#include "services/RXAnalyticsServerController.h"
#include "scenes/ChapterData.h"
#include "scenes/ChapterScene.h"
#include "scenes/SceneRegistry.h"
#include "progress/StoredIndex.h"
#include "app/DataFiles.h"

namespace app {
namespace {

bool activeRef(const engine::Ref<engine::GameObject>& r) { return r && r->activeInHierarchy(); }

// Clicks a button the way a player taps it; false when it could not be pressed.
bool press(engine::World& w, const char* path) {
  // A missing object and a refused click both give false, so callers can simply try again on a
  // later frame.
  engine::GameObject* go = w.FindIncludingInactive(path);
  return go && engine::ui::Click(*go) == engine::ui::ClickResult::Clicked;
}

}  // namespace

void Autoplay::writeNewPlayerStore(engine::World& w) {
  engine::Prefs& p = w.prefs();
  p.SetInt("SelectedEnvironment", 0);
  p.SetInt("0Level_Num", 0);
  p.SetInt("0Complete_Level", 1);
  p.SetInt("UnlockedEnvironment0", 1);
  p.SetInt("Selected_Gun", 1);
  p.SetInt("SMG3", 1);
  p.SetInt("TryWeapon", 0);
  p.SetInt("TeamMember", 0);
  p.SetString("InfiniteMode", "No");
}

Autoplay::Result Autoplay::play(engine::World& w, long long maxFrames) {
  Result r;
  if (!w.HasScene("Chapter_1")) scenes::SceneRegistry::registerBuildList(w);
  if (!w.service<sdk::Analytics>()) w.setService<sdk::Analytics>(std::make_shared<sdk::RecordingAnalytics>());
  // Null when the caller installed another kind of analytics; the mission still plays, but the
  // result lists no events.
  auto* recorder = dynamic_cast<sdk::RecordingAnalytics*>(w.service<sdk::Analytics>());
  // A single stored key is enough to keep the store as it is, so existing progress is never
  // overwritten here.
  if (w.prefs().keys().empty()) writeNewPlayerStore(w);

  engine::Prefs& prefs = w.prefs();
  // The mission the chapter scene will play: the stored indices clamped as it clamps them.
  w.makeCurrent();
  // These readers are given no world, which is why the world is made current first.
  r.environment = game::readEnvironmentIndex("Autoplay");
  r.level = game::readLevelIndex(r.environment, "Autoplay");
  r.scene = scenes::ChapterScene::sceneName(r.environment);
  r.cashBefore = prefs.GetInt("Cash", 0);
  if (!w.HasScene(r.scene)) {
    r.error = "no scene " + r.scene + " in the build list";
    return r;
  }
  // The recorder may already hold events from before this call; only those added after this point
  // are reported.
  std::size_t eventsBefore = recorder ? recorder->events().size() : 0;

  backend::HeadlessBackend headless(w);
  // The road starts at the splash, which brings up the persistent services.
  if (w.activeSceneName().empty() && w.sceneCountInBuildSettings() > 0) {
    w.LoadScene(0);
    w.Step();
    // Analytics start once the remote configuration has answered (or failed); a mission begun
    // before that would lose its first events, and one begun while the answer is still on its
    // way would log them at a moment that depends on the network. So the splash waits for it,
    // in real time, as long as the request's own timeout at most.
    auto& config = game::RXAnalyticsServerController::Instance();
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration<double>(config.requestTimeoutSeconds + 1);
    // Runs up to 600 frames for analytics to start, and beyond that only while the download is
    // still going. The deadline ends the wait in either case.
    for (int i = 0; i < 600 || config.downloading(); ++i) {
      if (std::chrono::steady_clock::now() > deadline) break;
      w.Step();
      if (recorder && recorder->isStarted() && !config.downloading()) break;
      // Frames here take almost no real time, so the short sleep gives the network time to answer
      // without spinning the processor.
      if (config.downloading()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  w.LoadScene(r.scene);
  w.Step();
  auto& director = game::MyNPCWaveManager::instance.get();
  auto& outcome = game::GameStat::instance.get();
  auto& counter = game::EnemyCounter::instance.get();
  if (!director || !outcome || !counter) {
    r.error = r.scene + " did not build (see the log)";
    return r;
  }
  engine::GameObject* objectives = w.FindIncludingInactive("Panels/ObjectivePanel");
  // At the headless step of 1/60 s, 600 frames are 10 s of game time. Running out is not checked
  // here: the press below then fails and reports it.
  for (int i = 0; i < 600 && !(objectives && objectives->activeInHierarchy()); ++i) w.Step();
  if (!press(w, "Panels/ObjectivePanel/OkButton")) {
    r.error = "the objectives panel never offered its OK";
    return r;
  }
  r.started = true;
  engine::GameObject* player = w.FindIncludingInactive("Player");
  // The bot is switched on only after the objectives are confirmed.
  if (auto* bot = player ? player->GetComponent<fpskit::Bot>() : nullptr) bot->SetEnabled(true);

  // Taken after the splash and the objectives panel, so gameSeconds covers the mission alone.
  const double startTime = w.time().time;
  long long frames = 0;
  bool giftDeclined = false;
  for (; frames < maxFrames; ++frames) {
    w.Step();
    // Tested before the fail panels, so a frame showing both counts as a win.
    if (activeRef(outcome->CompletePanel)) { r.outcome = "complete"; break; }
    if (activeRef(outcome->FailPanel) || activeRef(outcome->FailPanelInifiniteMode)) {
      r.outcome = "failed (" + outcome->FailDueTo + ")";
      break;
    }
    // The first win of a cycle offers a gift for a video; the bot declines it.
    if (!giftDeclined && activeRef(outcome->giftPanel)) giftDeclined = press(w, "Panels/GiftPanel/NoThanksButton");
  }
  if (r.outcome.empty()) r.outcome = "unfinished";
  r.frames = frames + 1;
  r.gameSeconds = w.time().time - startTime;
  r.quota = director->levelQuota();
  // The director counts down the enemies left, so with a quota of 20 and 5 left there are 15
  // kills.
  r.kills = r.quota - director->totalEnemies_To_Be_Killed;
  r.headShots = counter->HeadSHotCOunter;
  r.cashAfter = prefs.GetInt("Cash", 0);
  if (recorder)
    for (std::size_t i = eventsBefore; i < recorder->events().size(); ++i) r.events.push_back(recorder->events()[i]);
  return r;
}

std::string Autoplay::transcript(const Result& r, const CommandLineOptions& options) {
  // snprintf cuts a longer line to fit the buffer. The event list has no fixed length and is
  // therefore appended to the string directly.
  char line[200];
  std::string out;
  // The stored indices count from 0 and are printed from 1: environment 0, level 4 reads "level
  // 1-5".
  std::snprintf(line, sizeof line, "autoplay: scene %s, level %d-%d, seed %s\n", r.scene.c_str(), r.environment + 1,
                r.level + 1, options.seed ? std::to_string(*options.seed).c_str() : "none");
  out += line;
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
  return out + "\n";
}

// Returns 0 for a completed mission, 1 for one that was lost or left unfinished, and 2 when the
// data files fail their check or the mission never started.
int Autoplay::run(const CommandLineOptions& options, std::ostream& out, std::ostream& err) {
  std::string dataError = DataFiles::check();
  if (!dataError.empty()) {
    err << "fpsgame: --autoplay: " << dataError << '\n';
    return 2;
  }
  engine::World w;
  w.log().setEcho(true);
  DataFiles::applyAppData(w);
  // With "memory" the world keeps the preferences it was created with and no store file is opened;
  // without the option the default path is used.
  if (!options.store || *options.store != "memory")
    w.setPrefs(engine::Prefs::openFile(options.store ? *options.store : engine::Prefs::defaultPath(), w.log()));
  // Seeded before any scene loads, so that random draws made during loading follow the seed too.
  if (options.seed) w.random().Seed(*options.seed);
  scenes::SceneRegistry::registerBuildList(w);
  Result r = play(w);
  out << transcript(r, options) << std::flush;
  if (!r.started) return 2;
  return r.outcome == "complete" ? 0 : 1;
}

}  // namespace app
