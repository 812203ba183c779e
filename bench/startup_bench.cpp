// Start-up of `fpsgame --headless --store memory --frames 1` as a whole process, against
// /bin/true started the same way (spawn, wait): the extra wall time and the peak resident memory
// of each, so the figures do not depend on the machine's process start-up cost.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Run {
  double seconds = 0;
  long peakKiB = 0;
};

Run start(const std::vector<const char*>& argv) {
  std::vector<char*> args;
  for (const char* a : argv) args.push_back(const_cast<char*>(a));
  args.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  const auto t0 = std::chrono::steady_clock::now();
  pid_t pid = 0;
  Run r;
  if (posix_spawn(&pid, args[0], &fa, nullptr, args.data(), environ) == 0) {
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    r.peakKiB = usage.ru_maxrss;
  }
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  posix_spawn_file_actions_destroy(&fa);
  return r;
}

// Cold: an empty cache folder, as the first start after an install or an update (every data file
// is read and checked). Warm: the cache as the previous start left it, as every later start.
void startupVersusTrue(benchmark::State& state, bool warm, const char* frames = "1") {
  // The configuration request goes to a closed local port: no name lookup in the figure (and a
  // one-frame run ends before the request goes out).
  setenv("FPSGAME_CONFIG_BASE_URL", "https://127.0.0.1:9/", 1);
  const std::string cache = "/tmp/fpsgame_startup_bench_" + std::to_string(::getpid());
  setenv("XDG_CACHE_HOME", cache.c_str(), 1);
  const std::vector<const char*> game{FPSGAME_BINARY, "--headless", "--store", "memory", "--frames", frames};
  std::error_code ec;
  std::filesystem::remove_all(cache, ec);
  if (warm) start(game);  // fills the cache
  double gameSeconds = 0, truth = 0;
  long gamePeak = 0, truePeak = 0;
  for (auto _ : state) {
    if (!warm) {
      state.PauseTiming();
      std::filesystem::remove_all(cache, ec);
      state.ResumeTiming();
    }
    const Run t = start({"/bin/true"});
    const Run g = start(game);
    truth += t.seconds;
    gameSeconds += g.seconds;
    if (g.peakKiB > gamePeak) gamePeak = g.peakKiB;
    if (t.peakKiB > truePeak) truePeak = t.peakKiB;
  }
  std::filesystem::remove_all(cache, ec);
  const double n = double(state.iterations());
  state.counters["game_ms"] = gameSeconds / n * 1000;
  state.counters["true_ms"] = truth / n * 1000;
  state.counters["extra_ms"] = (gameSeconds - truth) / n * 1000;  // goal: under 5
  state.counters["ratio"] = truth > 0 ? gameSeconds / truth : 0;
  state.counters["game_peak_MiB"] = double(gamePeak) / 1024;       // goal: under 10 MB
  state.counters["true_peak_MiB"] = double(truePeak) / 1024;
}
void BM_StartupColdVersusTrue(benchmark::State& state) { startupVersusTrue(state, false); }
void BM_StartupWarmVersusTrue(benchmark::State& state) { startupVersusTrue(state, true); }
BENCHMARK(BM_StartupColdVersusTrue)->Unit(benchmark::kMillisecond)->Iterations(40)->UseRealTime();
BENCHMARK(BM_StartupWarmVersusTrue)->Unit(benchmark::kMillisecond)->Iterations(40)->UseRealTime();
// For comparison, not a goal: three frames, so the configuration request goes out in the second
// and its worker loads the network stack (libcurl and its libraries), which the frame waits for.
void BM_StartupWithTheConfigurationFetch(benchmark::State& state) { startupVersusTrue(state, true, "3"); }
BENCHMARK(BM_StartupWithTheConfigurationFetch)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
