// A whole headless mission of level 1-1 played by the bot, in this process (cold, disk-cached,
// warm) and as a whole `fpsgame --autoplay` process (empty cache, disk cache), so the rates sit
// side by side; and the per-frame cost of the mission's components with 10 live enemies.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "driver/Autoplay.h"
#include "driver/AutoplayMenus.h"
#include "mission/MyNPCWaveManager.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/UiClick.h"
#include "kit/fpskit/EnemyRegistry.h"
#include "kit/fpskit/NavMesh.h"
#include "kit/fpskit/Player.h"
#include "platform/sdk/RecordingAnalytics.h"
#include "scenes/SceneRegistry.h"

extern char** environ;

namespace {

// Wall time of one mission and its simulated game time; the rate is game seconds per wall second.
// Warm: the process has built Chapter_1's navigation mesh before (the first iteration builds it
// and later ones reuse it), as when the chapter is played again. Cold: the kept meshes are
// dropped before each mission and nothing is on disk, so each one pays for the Recast build, as
// the very first launch on a machine does. Disk: the kept meshes are dropped but the mesh is in
// the disk cache, as the first mission of every later process finds it.
enum class Mesh { Warm, Cold, Disk };
void runMissions(benchmark::State& state, Mesh mesh) {
  double gameSeconds = 0;
  long long frames = 0, recastBuilds = 0, diskLoads = 0;
  uint64_t seed = 1;
  // The configuration request goes to a closed local port, so the splash's wait for its answer
  // is not a network round trip.
  setenv("FPSGAME_CONFIG_BASE_URL", "http://127.0.0.1:9/", 1);
  const std::string cacheDir = "/tmp/fpsgame_bench_navmesh_" + std::to_string(::getpid());
  fpskit::NavMesh::setDiskCacheDir(mesh == Mesh::Disk ? cacheDir : "");
  fpskit::NavMesh::clearBuildCache();  // nothing kept from an earlier benchmark, counts from 0
  for (auto _ : state) {
    if (mesh != Mesh::Warm) {
      state.PauseTiming();
      // The counts are zeroed with the kept meshes: take this mission's before they go.
      recastBuilds += fpskit::NavMesh::buildCacheStats().misses;
      diskLoads += fpskit::NavMesh::buildCacheStats().diskHits;
      fpskit::NavMesh::clearBuildCache();
      state.ResumeTiming();
    }
    engine::World w;
    w.setService<sdk::Analytics>(std::make_shared<sdk::RecordingAnalytics>());
    w.random().Seed(seed++);
    driver::Autoplay::Result r = driver::Autoplay::play(w);
    if (r.outcome != "complete") state.SkipWithError("the bot did not win");
    gameSeconds += r.gameSeconds;
    frames += r.frames;
  }
  recastBuilds += fpskit::NavMesh::buildCacheStats().misses;
  diskLoads += fpskit::NavMesh::buildCacheStats().diskHits;
  fpskit::NavMesh::setDiskCacheDir("");
  std::error_code ec;
  std::filesystem::remove_all(cacheDir, ec);
  // Rates over wall time (UseRealTime), so "game_s_per_wall_s" is the times-faster-than-real-time.
  state.counters["game_s_per_wall_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
  state.counters["frames_per_wall_s"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
  state.counters["us_per_frame"] =
      benchmark::Counter(double(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::OneK::kIs1000);
  state.counters["recast_builds"] = double(recastBuilds);
  state.counters["disk_loads"] = double(diskLoads);
}
void BM_WholeMissionLevel1(benchmark::State& state) { runMissions(state, Mesh::Warm); }
void BM_ColdFirstMissionLevel1(benchmark::State& state) { runMissions(state, Mesh::Cold); }
void BM_DiskCachedFirstMissionLevel1(benchmark::State& state) { runMissions(state, Mesh::Disk); }
BENCHMARK(BM_ColdFirstMissionLevel1)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
BENCHMARK(BM_DiskCachedFirstMissionLevel1)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
BENCHMARK(BM_WholeMissionLevel1)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

// The whole road in this process with a fresh world each time (splash, menus, mission 1-1, home),
// warm: what a process spends in the game's own code, without its start-up and exit.
void BM_WholeRoadInProcess(benchmark::State& state) {
  setenv("FPSGAME_CONFIG_BASE_URL", "http://127.0.0.1:9/", 1);
  fpskit::NavMesh::setDiskCacheDir("");
  double gameSeconds = 0;
  uint64_t seed = 1;
  for (auto _ : state) {
    engine::World w;
    w.setService<sdk::Analytics>(std::make_shared<sdk::RecordingAnalytics>());
    w.random().Seed(seed++);
    driver::Autoplay::Result r = driver::AutoplayMenus::playThroughMenus(w, false);
    if (r.outcome != "complete") state.SkipWithError("the bot did not win");
    gameSeconds += r.gameSeconds;
  }
  state.counters["game_s_per_wall_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeRoadInProcess)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

// `fpsgame --headless --store memory --autoplay --seed N` as a whole process (spawn to exit),
// its rate taken on the game time the process simulated ("whole run X s of game time": the
// splash, the menus, the mission and home, all of which a player sits through) and, stricter, on
// the mission's alone ("after X s of game time"). The configuration request goes to a closed
// local port over https, as the shipped address is, so no name lookup or network round trip is
// in the figure (the network stack is loaded and the request fails at once). Empty cache:
// XDG_CACHE_HOME at a new empty folder for each run, as on a machine's first launch (the data
// check runs whole; the chapter's navigation mesh is the one shipped in data/navmesh). Empty cache,
// no shipped meshes: the same with a copy of the data without them, so the process builds the
// mesh, as when an arena was changed and not baked again. Disk cache: at a folder an earlier run
// has filled, as every later launch finds it.
struct ProcessRun {
  double wallSeconds = 0;
  double gameSeconds = -1;  // the mission's; -1 when the transcript has no outcome line
  double runSeconds = -1;   // the whole run's; -1 when the transcript has no such line
  int exitCode = -1;
};

ProcessRun runProcess(const std::string& cacheHome, uint64_t seed, const std::string& outPath, const std::string& dataDir = "") {
  const std::string seedText = std::to_string(seed);
  std::vector<const char*> argv = {FPSGAME_BINARY, "--headless", "--store", "memory", "--autoplay", "--seed", seedText.c_str()};
  std::vector<char*> args;
  for (const char* a : argv) args.push_back(const_cast<char*>(a));
  args.push_back(nullptr);
  // The environment of this process, with the configuration address and the cache folder set.
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string kv = *e;
    if (kv.rfind("FPSGAME_CONFIG_BASE_URL=", 0) == 0 || kv.rfind("XDG_CACHE_HOME=", 0) == 0) continue;
    if (!dataDir.empty() && kv.rfind("FPS_DATA_DIR=", 0) == 0) continue;
    env.push_back(kv);
  }
  if (!dataDir.empty()) env.push_back("FPS_DATA_DIR=" + dataDir);
  env.push_back("FPSGAME_CONFIG_BASE_URL=https://127.0.0.1:9/");
  env.push_back("XDG_CACHE_HOME=" + cacheHome);
  std::vector<char*> envp;
  for (std::string& kv : env) envp.push_back(kv.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  ProcessRun r;
  const auto t0 = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, args[0], &fa, nullptr, args.data(), envp.data()) == 0) {
    int status = 0;
    if (::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
  }
  r.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  posix_spawn_file_actions_destroy(&fa);

  std::ifstream in(outPath);
  for (std::string line; std::getline(in, line);) {
    const std::size_t after = line.find(" after ");
    if (line.rfind("outcome ", 0) == 0 && after != std::string::npos && line.find(" s of game time") != std::string::npos)
      r.gameSeconds = std::strtod(line.c_str() + after + 7, nullptr);
    if (line.rfind("whole run ", 0) == 0) r.runSeconds = std::strtod(line.c_str() + 10, nullptr);
  }
  return r;
}

enum class Cache { Empty, EmptyNoShippedMeshes, Disk };
void runProcesses(benchmark::State& state, Cache cache) {
  const std::string base = "/tmp/fpsgame_bench_process_" + std::to_string(::getpid());
  const std::string outPath = base + "/transcript.txt";
  const std::string filled = base + "/filled";
  std::error_code ec;
  std::filesystem::create_directories(filled, ec);
  std::string dataDir;
  if (cache == Cache::EmptyNoShippedMeshes) {
    const char* env = std::getenv("FPS_DATA_DIR");
    dataDir = base + "/data";
    std::filesystem::copy(env && *env ? env : FPS_DATA_DIR, dataDir, std::filesystem::copy_options::recursive, ec);
    std::filesystem::remove_all(dataDir + "/navmesh", ec);
  }
  if (cache == Cache::Disk && runProcess(filled, 1, outPath).exitCode != 0) state.SkipWithError("the filling run failed");
  double gameSeconds = 0, runSeconds = 0, wallSeconds = 0, bestRate = 0;
  uint64_t seed = 1;
  int n = 0;
  for (auto _ : state) {
    std::string home = filled;
    if (cache != Cache::Disk) {
      state.PauseTiming();
      home = base + "/empty" + std::to_string(n);
      std::filesystem::create_directories(home, ec);
      state.ResumeTiming();
    }
    const ProcessRun r = runProcess(home, seed++, outPath, dataDir);
    ++n;
    if (r.exitCode != 0 || r.gameSeconds < 0 || r.runSeconds < 0) {
      state.SkipWithError("the autoplay process did not win (exit code or transcript)");
      break;
    }
    gameSeconds += r.gameSeconds;
    runSeconds += r.runSeconds;
    wallSeconds += r.wallSeconds;
    if (r.wallSeconds > 0 && r.runSeconds / r.wallSeconds > bestRate) bestRate = r.runSeconds / r.wallSeconds;
  }
  std::filesystem::remove_all(base, ec);
  if (n == 0 || wallSeconds <= 0) return;
  state.counters["ms_per_process"] = wallSeconds / n * 1000;
  state.counters["game_s_per_wall_s"] = runSeconds / wallSeconds;  // the goal: at least 500
  state.counters["mission_s_per_wall_s"] = gameSeconds / wallSeconds;
  // The best single run: on a shared machine the mean carries the other processes' load.
  state.counters["best_game_s_per_wall_s"] = bestRate;
}
void BM_WholeProcessEmptyCache(benchmark::State& state) { runProcesses(state, Cache::Empty); }
void BM_WholeProcessEmptyCacheNoShippedMeshes(benchmark::State& state) { runProcesses(state, Cache::EmptyNoShippedMeshes); }
void BM_WholeProcessDiskCache(benchmark::State& state) { runProcesses(state, Cache::Disk); }
BENCHMARK(BM_WholeProcessEmptyCache)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
BENCHMARK(BM_WholeProcessEmptyCacheNoShippedMeshes)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
BENCHMARK(BM_WholeProcessDiskCache)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

// One frame of Chapter_1 in play with 10 live enemies hunting the player (the bot off, so the
// frame is the mission's own work: director, counters, NPCs, weapons, physics, navigation, HUD).
void BM_MissionFrameTenEnemies(benchmark::State& state) {
  engine::World w;
  w.setService<sdk::Analytics>(std::make_shared<sdk::RecordingAnalytics>());
  w.random().Seed(7);
  scenes::SceneRegistry::registerBuildList(w);
  driver::Autoplay::writeNewPlayerStore(w);
  w.prefs().SetInt("0Level_Num", 19);   // the largest quota, so deaths never run the level dry
  w.LoadScene("Chapter_1");
  w.Step();
  w.StepSeconds(1);
  if (auto* ok = w.FindIncludingInactive("Panels/ObjectivePanel/OkButton")) engine::ui::Click(*ok);
  auto& director = game::MyNPCWaveManager::instance.get();
  while (director && director->totalEnemies_Spawned < 10) director->StartCoroutine(director->SpawnEnemies(1));
  w.StepFrames(5);
  auto* registry = fpskit::EnemyRegistry::find(w);
  for (auto _ : state) w.Step();
  state.counters["live_enemies"] = registry ? double(registry->liveEnemyCount()) : 0;
}
BENCHMARK(BM_MissionFrameTenEnemies)->Unit(benchmark::kMicrosecond)->Iterations(600);

// One frame of Chapter_1 in play with N live enemies (50 to 2000) hunting a player who cannot
// die, the bot off: how the mission's cost grows with the crowd. The counters give the growth
// exponent between two runs: log(t2 / t1) / log(n2 / n1).
void BM_MissionFrameWithEnemies(benchmark::State& state) {
  engine::World w;
  w.setService<sdk::Analytics>(std::make_shared<sdk::RecordingAnalytics>());
  w.random().Seed(7);
  scenes::SceneRegistry::registerBuildList(w);
  driver::Autoplay::writeNewPlayerStore(w);
  w.prefs().SetInt("0Level_Num", 19);
  w.LoadScene("Chapter_1");
  w.Step();
  w.StepSeconds(1);
  if (auto* ok = w.FindIncludingInactive("Panels/ObjectivePanel/OkButton")) engine::ui::Click(*ok);
  if (auto* player = w.FindObjectOfType<fpskit::Player>()) player->maximumHitPoints = player->hitPoints = 1e12f;
  auto& director = game::MyNPCWaveManager::instance.get();
  const int n = int(state.range(0));
  while (director && director->totalEnemies_Spawned < n) director->StartCoroutine(director->SpawnEnemies(1));
  w.StepFrames(30);  // past the first paths and sight checks
  auto* registry = fpskit::EnemyRegistry::find(w);
  for (auto _ : state) w.Step();
  state.counters["live_enemies"] = registry ? double(registry->liveEnemyCount()) : 0;
}
BENCHMARK(BM_MissionFrameWithEnemies)->Arg(50)->Arg(200)->Arg(500)->Arg(1000)->Arg(2000)
    ->Unit(benchmark::kMicrosecond)->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
