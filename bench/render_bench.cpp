// A chapter frame drawn at 1280x720 by the desktop backend on this machine's renderer (under
// Xvfb with Mesa's software renderer, started here when no display is given), with 10 and 50
// enemies in front of the player, every one animated (jointed limbs posed from the kit's
// animator parameters, as a window shows them); and with 10 at 1170x540, the size the page's
// figure is taken at in the browser (web/tests/measure.js). Per frame: the draw calls (one per
// mesh-and-material batch) and the triangles they drew, the frame time split into the game step, the scene's submission, the
// UI pass and the present, and the frames per second; scene_cpu_ms is the scene submission's CPU
// time on the drawing thread, the figure to compare on a machine others are loading. The second argument 1 records the session
// meanwhile (--record), to show what recording costs a frame; the last two are the window's size.
// chapterFrameAtQuality draws the 50-enemy frame at 1280x720 at each graphics quality level
// (0 low, 1 medium, 2 high: the scene's resolution, draw distance, fog and sparks), with the
// scene's own resolution as a counter.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <sstream>

#include <unistd.h>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "driver/SessionRecording.h"
#include "mission/MyNPCWaveManager.h"
#include "scenes/ActorPose.h"
#include "platform/backend/DesktopBackend.h"
#include "platform/backend/XvfbDisplay.h"
#include "platform/engine/Application.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/UiClick.h"
#include "kit/fpskit/EnemyRegistry.h"
#include "kit/fpskit/Player.h"
#include "kit/fpskit/PlayerCamera.h"

namespace {

// `quality` < 0: the engine's own level (high).
void drawChapter(benchmark::State& state, int enemies, bool record, int width, int height, int quality) {
  std::unique_ptr<testing_support::XvfbDisplay> display;
  if (!std::getenv("DISPLAY")) display = std::make_unique<testing_support::XvfbDisplay>();
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("FPSGAME_CONFIG_BASE_URL", "http://127.0.0.1:9/", 1);
  driver::CommandLineOptions o;
  o.store = "memory";
  o.seed = 1;
  app::GameApp app(o);
  engine::World& w = app.world();
  backend::DesktopOptions d;
  d.vsync = false;
  d.width = width;
  d.height = height;
  std::string error;
  auto window = backend::DesktopBackend::open(w, d, error);
  if (!window) {
    state.SkipWithError(("no window: " + error).c_str());
    return;
  }
  engine::Prefs& p = w.prefs();
  p.SetInt("SelectedEnvironment", 0);
  p.SetInt("Selected_Gun", 1);
  p.SetInt("SMG3", 1);
  p.SetInt("isMusicON", 0);
  w.LoadScene("Chapter_1");
  // Into the play: past the first level's flight over the arena to the objectives, closed as a
  // player closes them (till then the game stands still under a dimmed screen).
  bool playing = false;
  for (int i = 0; i < 60 * 30 && !playing; ++i) {
    w.Step();
    if (auto* ok = w.FindIncludingInactive("Panels/ObjectivePanel/OkButton"); ok && ok->activeInHierarchy())
      playing = engine::ui::Click(*ok) == engine::ui::ClickResult::Clicked;
  }
  if (!playing) {
    state.SkipWithError("the objectives never showed");
    return;
  }
  w.StepFrames(30);
  // The wave director's enemies, plus copies of its first enemy in rows ahead of the player.
  auto* director = w.FindObjectOfType<game::MyNPCWaveManager>();
  auto* registry = w.FindObjectOfType<fpskit::EnemyRegistry>();
  fpskit::PlayerCamera* cam = fpskit::PlayerCamera::main(w);
  engine::Transform& player = cam->player->transform();
  const int wanted = enemies;
  for (int i = 0; registry->liveEnemyCount() < wanted && i < wanted; ++i) {
    engine::Vector3 at = player.position() + player.forward() * (6.0f + float(i / 10) * 1.5f) + player.right() * (float(i % 10) - 4.5f) * 1.2f;
    w.Instantiate(*director->typesOfNPC[0], at, engine::Quaternion::Euler(0, 180, 0));
    w.Step();
  }
  std::unique_ptr<engine::SessionRecorder> recorder;
  const std::string recording = "/tmp/render_bench_" + std::to_string(::getpid()) + ".rec";
  if (quality >= 0) engine::QualitySettings::SetQualityLevel(quality);
  if (record) {
    o.record = recording;
    std::ostringstream err;
    bool failed = false;
    recorder = driver::SessionRecording::start(w, o, "window", err, failed);
    if (failed) {
      state.SkipWithError(err.str().c_str());
      return;
    }
  }
  double stepMs = 0, sceneMs = 0, sceneCpuMs = 0, uiMs = 0, presentMs = 0;
  long long frames = 0, draws = 0, uiDraws = 0, triangles = 0;
  auto started = std::chrono::steady_clock::now();
  for (auto _ : state) {
    cam->player->hitPoints = cam->player->maximumHitPoints;  // nothing ends the mission meanwhile
    auto t0 = std::chrono::steady_clock::now();
    w.Step();  // the engine frame, then the frame drawn and presented at its end
    double frameMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    const backend::RenderStats& s = window->stats();
    sceneMs += s.sceneMs;
    sceneCpuMs += s.sceneCpuMs;
    uiMs += s.uiMs;
    presentMs += window->presentMs();
    stepMs += frameMs - s.submitMs - window->presentMs();
    draws += s.drawCalls;
    triangles += s.triangles;
    uiDraws += s.uiDrawCalls;
    ++frames;
  }
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  state.counters["enemies"] = registry->liveEnemyCount();
  state.counters["animated"] = double(w.FindObjectsOfType<scenes::ActorPose>().size());
  state.counters["draw_calls"] = double(draws) / double(frames);
  state.counters["ui_draw_calls"] = double(uiDraws) / double(frames);
  state.counters["triangles"] = double(triangles) / double(frames);
  state.counters["step_ms"] = stepMs / double(frames);
  state.counters["scene_ms"] = sceneMs / double(frames);
  state.counters["scene_cpu_ms"] = sceneCpuMs / double(frames);
  state.counters["ui_ms"] = uiMs / double(frames);
  state.counters["present_ms"] = presentMs / double(frames);
  state.counters["fps"] = double(frames) / wall;
  state.counters["scene_width"] = window->stats().sceneWidth;
  state.counters["scene_height"] = window->stats().sceneHeight;
  if (recorder) {
    state.counters["recorded_bytes_per_frame"] = double(recorder->bytesWritten()) / double(frames);
    recorder->finish();
    std::remove(recording.c_str());
  }
}
void chapterFrame(benchmark::State& state) {
  drawChapter(state, int(state.range(0)), state.range(1) != 0, int(state.range(2)), int(state.range(3)), -1);
}
void chapterFrameAtQuality(benchmark::State& state) { drawChapter(state, 50, false, 1280, 720, int(state.range(0))); }

BENCHMARK(chapterFrame)
    ->Args({10, 0, 1280, 720})
    ->Args({50, 0, 1280, 720})
    ->Args({50, 1, 1280, 720})
    ->Args({10, 0, 1170, 540})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);
BENCHMARK(chapterFrameAtQuality)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
