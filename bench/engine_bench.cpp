// The engine floor: what a frame costs with N components, against a bare virtual call.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/engine/Prefs.h"
#include "platform/engine/SessionRecorder.h"
#include "platform/engine/World.h"

namespace {

// (a) The raw floor: a virtual call over N heap objects doing a small job.
struct Job {
  virtual ~Job() = default;
  virtual void run() = 0;
};
// Two implementations, as in a game: with one, the compiler turns the virtual call into an
// inlined type check, which is not a virtual call any more and not what a component pass pays.
struct CounterJob final : Job {
  int counter = 0;
  float timer = 0;
  void run() override {
    ++counter;
    timer += 0.016f;
  }
};
struct OtherJob final : Job {
  int counter = 0;
  float timer = 0;
  void run() override {
    counter += 1;
    timer += 0.016f;
  }
};

void BM_VirtualCallFloor(benchmark::State& state) {
  std::vector<std::unique_ptr<Job>> jobs;
  for (int i = 0; i < state.range(0); ++i) jobs.push_back(std::make_unique<CounterJob>());
  jobs.push_back(std::make_unique<OtherJob>());  // never run: present only so the call stays virtual
  jobs.pop_back();
  for (auto _ : state) {
    for (auto& j : jobs) j->run();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_VirtualCallFloor)->Arg(1)->Arg(100)->Arg(1000);

// (b) One engine frame with N components doing the same job in Update.
struct Ticker final : engine::Component {
  int counter = 0;
  float timer = 0;
  void Update() override {
    ++counter;
    timer += 0.016f;
  }
};

void BM_FrameWithComponents(benchmark::State& state) {
  engine::World w;
  for (int i = 0; i < state.range(0); ++i) w.CreateGameObject("t").AddComponent<Ticker>();
  w.Step();
  for (auto _ : state) w.Step();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithComponents)->Arg(1)->Arg(100)->Arg(1000);

// (c) An empty frame.
void BM_EmptyFrame(benchmark::State& state) {
  engine::World w;
  w.Step();
  for (auto _ : state) w.Step();
}
BENCHMARK(BM_EmptyFrame);

// (c2) What recording a session adds to a frame: a frame whose input changes every frame (two
// look axes, a button now and then, as a player's mouse does), without (0) and with (1) the
// recorder writing each frame through to its file; a checkpoint every 60 frames.
struct Hand final : engine::InputSource {
  long long n = 0;
  void sample(engine::InputState& in, float) override {
    ++n;
    in.setAxis("Mouse X", float(n % 17) * 0.15f);
    in.setAxis("Mouse Y", float(n % 5) * -0.15f);
    in.setButton("Fire", n % 40 < 20);
  }
};

void BM_RecordedFrame(benchmark::State& state) {
  engine::World w;
  Hand hand;
  w.input().addSource(&hand);
  std::unique_ptr<engine::SessionRecorder> recorder;
  const std::string path = "/tmp/engine_bench_" + std::to_string(::getpid()) + ".rec";
  if (state.range(0)) {
    std::string error;
    recorder = engine::SessionRecorder::start(w, path, {"bench", "data", "bench", 1}, {}, error);
    if (!recorder) {
      state.SkipWithError(error.c_str());
      return;
    }
  }
  w.Step();
  for (auto _ : state) w.Step();
  if (recorder) {
    state.counters["bytes_per_frame"] = double(recorder->bytesWritten()) / double(recorder->framesWritten());
    recorder->finish();
    std::remove(path.c_str());
  }
  w.input().removeSource(&hand);
}
BENCHMARK(BM_RecordedFrame)->Arg(0)->Arg(1);

// (d) A frame in which a component changes 10 store keys: the end-of-frame commit goes to a
// SQLite file on disk (WAL). Compare with BM_BareSqliteWalCommit10Rows in store_bench.
struct KeyWriter final : engine::Component {
  int round = 0;
  void Update() override {
    ++round;
    auto& p = world().prefs();
    for (int k = 0; k < 10; ++k) p.SetInt(keys[std::size_t(k)], round * 10 + k);
  }
  std::vector<std::string> keys = [] {
    std::vector<std::string> v;
    for (int k = 0; k < 10; ++k) v.push_back("key" + std::to_string(k));
    return v;
  }();
};

void BM_FrameChanging10StoreKeys(benchmark::State& state) {
  char dir[] = "/tmp/engine_bench_XXXXXX";
  if (!mkdtemp(dir)) {
    state.SkipWithError("no temp dir");
    return;
  }
  std::string path = std::string(dir) + "/prefs.sqlite";
  {
    engine::World w;
    w.setPrefs(engine::Prefs::openFile(path, w.log()));
    w.CreateGameObject("writer").AddComponent<KeyWriter>();
    w.Step();
    for (auto _ : state) w.Step();
  }
  for (const char* ext : {"", "-wal", "-shm"}) std::remove((path + ext).c_str());
  rmdir(dir);
}
BENCHMARK(BM_FrameChanging10StoreKeys);

}  // namespace

BENCHMARK_MAIN();
