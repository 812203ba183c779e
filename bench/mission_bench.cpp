// A whole headless mission of level 1-1 played by the bot, and the per-frame cost of the
// mission's components with 10 live enemies.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <memory>

#include "app/Autoplay.h"
#include "mission/MyNPCWaveManager.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/UiClick.h"
#include "platform/fpskit/EnemyRegistry.h"
#include "platform/fpskit/NavMesh.h"
#include "platform/sdk/RecordingAnalytics.h"
#include "scenes/SceneRegistry.h"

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
    app::Autoplay::Result r = app::Autoplay::play(w);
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

// One frame of Chapter_1 in play with 10 live enemies hunting the player (the bot off, so the
// frame is the mission's own work: director, counters, NPCs, weapons, physics, navigation, HUD).
void BM_MissionFrameTenEnemies(benchmark::State& state) {
  engine::World w;
  w.setService<sdk::Analytics>(std::make_shared<sdk::RecordingAnalytics>());
  w.random().Seed(7);
  scenes::SceneRegistry::registerBuildList(w);
  app::Autoplay::writeNewPlayerStore(w);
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

}  // namespace

BENCHMARK_MAIN();
