// Physics cost in an arena of ~100 boxes and 200 capsules (100 x 100 m): a batch of 1,000 rays,
// a fixed step with 200 character capsules that moved since the last step, and the 200 moves.
// Goals: the ray batch well under 1 ms, the fixed step well under 100 microseconds.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "platform/engine/World.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/CapsuleCollider.h"
#include "platform/engine/physics/CharacterController.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/physics/SphereCollider.h"

namespace {

using namespace engine;

// Both kinds of arena get identical boxes and npc positions: rng has a fixed seed and the
// controllers flag adds no draws. The world w holds the objects; walkers only points into it, so
// its pointers must not outlive the Arena.
struct Arena {
  World w;
  std::mt19937 rng{1234};
  std::vector<CharacterController*> walkers;
  float uni(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); }

  // With false, the npcs get plain capsules and walkers stays empty.
  explicit Arena(bool controllers) {
    auto solid = [&](Vector3 p, Vector3 s) {
      auto& go = w.CreateGameObject("box");
      go.transform().SetPosition(p);
      go.AddComponent<BoxCollider>().size = s;
    };
    // Centred at y -0.5 and 1 thick, so its top lies at y 0.
    solid({0, -0.5f, 0}, {100, 1, 100});
    for (int i = 0; i < 4; ++i) {  // outer walls
      // i = 0 and 2 place the walls at z 50 and -50, i = 1 and 3 those at x 50 and -50.
      float s = i < 2 ? 1.0f : -1.0f;
      if (i % 2 == 0) solid({0, 2, s * 50}, {100, 4, 1}); else solid({s * 50, 2, 0}, {1, 4, 100});
    }
    // With the floor and four walls, these 95 make 100 boxes.
    for (int i = 0; i < 95; ++i) {  // crates and wall pieces
      auto& go = w.CreateGameObject("crate");
      go.transform().SetPosition({uni(-45, 45), uni(0.5f, 1.5f), uni(-45, 45)});
      go.transform().SetRotation(Quaternion::Euler(0, uni(0, 90), 0));
      go.AddComponent<BoxCollider>().size = {uni(1, 6), uni(1, 3), uni(0.5f, 3)};
    }
    for (int i = 0; i < 200; ++i) {
      auto& go = w.CreateGameObject("npc");
      go.transform().SetPosition({uni(-45, 45), 1.01f, uni(-45, 45)});
      if (controllers) walkers.push_back(&go.AddComponent<CharacterController>());
      else go.AddComponent<CapsuleCollider>();
    }
    w.Step();
  }
};

void BM_RaycastBatch1000(benchmark::State& state) {
  Arena a(false);
  auto& pw = PhysicsWorld::of(a.w);
  pw.SyncTransforms();
  std::vector<std::pair<Vector3, Vector3>> rays;
  // Drawn before the timed loop, so random numbers cost nothing in the figure. The directions are
  // nearly level: at the steepest slope, -0.1, a ray from height 2 meets the floor after 20 m.
  for (int i = 0; i < 1000; ++i) {
    float ang = a.uni(0, 2 * Mathf::PI);
    rays.push_back({{a.uni(-45, 45), a.uni(0.5f, 2.0f), a.uni(-45, 45)}, {std::cos(ang), a.uni(-0.1f, 0.05f), std::sin(ang)}});
  }
  int hits = 0;
  for (auto _ : state) {
    // Reset for each batch, so the counter reports the hits of one batch, not a sum that grows
    // with the iterations.
    hits = 0;
    for (auto& [o, d] : rays) {
      RaycastHit h;
      hits += pw.Raycast(o, d, h, 100.0f);
    }
    benchmark::DoNotOptimize(hits);
  }
  state.counters["hits"] = hits;
}
BENCHMARK(BM_RaycastBatch1000)->Unit(benchmark::kMicrosecond);

void BM_FixedStep200MovingCapsules(benchmark::State& state) {
  Arena a(true);
  auto& pw = PhysicsWorld::of(a.w);
  std::vector<Vector3> dirs;
  for (int i = 0; i < 200; ++i) dirs.push_back({a.uni(-1, 1), 0, a.uni(-1, 1)});
  int flip = 0;
  for (auto _ : state) {
    // Placing the capsules is left out of the time; only the fixed step that finds them moved is
    // measured.
    state.PauseTiming();
    float s = (flip++ & 1) ? 0.07f : -0.07f;  // back and forth, 3.5 m/s for one step
    for (std::size_t i = 0; i < a.walkers.size(); ++i) {
      Transform& t = a.walkers[i]->transform();
      t.SetPosition(t.position() + dirs[i] * s);
    }
    state.ResumeTiming();
    pw.fixedStep(0.02f);
  }
}
BENCHMARK(BM_FixedStep200MovingCapsules)->Unit(benchmark::kMicrosecond);

void BM_Move200Controllers(benchmark::State& state) {
  Arena a(true);
  std::vector<Vector3> dirs;
  // Normalized first, so each walker is asked for the same 0.07 m, whatever its direction.
  for (int i = 0; i < 200; ++i) dirs.push_back(Vector3{a.uni(-1, 1), 0, a.uni(-1, 1)}.normalized() * 0.07f);
  int flip = 0;
  for (auto _ : state) {
    float s = (flip++ & 1) ? 1.0f : -1.0f;
    // The sign s flips only the sideways part; the downward part stays down in both directions.
    for (std::size_t i = 0; i < a.walkers.size(); ++i) a.walkers[i]->Move(dirs[i] * s + Vector3{0, -0.004f, 0});
  }
}
BENCHMARK(BM_Move200Controllers)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
