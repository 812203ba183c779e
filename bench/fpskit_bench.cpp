// One frame of the kit in the test arena: physics, navigation paths and NPC thinking (sight,
// hunting, shooting) with N enemies hunting the player. The player cannot die here, so the
// enemies keep hunting and shooting for the whole run instead of standing down.
#include <benchmark/benchmark.h>

#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "kit/fpskit/Npc.h"
#include "kit/fpskit/Player.h"
#include "kit/fpskit/TestArena.h"

namespace {

void BM_KitFrameWithHuntingNpcs(benchmark::State& state) {
  engine::World w;
  w.random().Seed(7);
  fpskit::TestArena::Options o;
  o.enemies = int(state.range(0));
  fpskit::TestArena a = fpskit::TestArena::build(w, o);
  a.player->maximumHitPoints = a.player->hitPoints = 1e12f;
  w.StepFrames(30);  // past the first paths and sight checks
  for (auto _ : state) w.Step();
  int attacking = 0;
  for (auto& e : a.enemies)
    if (e && e->state == fpskit::Npc::State::Attacking) ++attacking;
  state.counters["attacking"] = attacking;
  state.counters["npcs"] = double(a.enemies.size());
}
BENCHMARK(BM_KitFrameWithHuntingNpcs)->Arg(10)->Arg(50)->Arg(200)->Arg(1000)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The walking share alone: blind hunters (they never see, so never stop to shoot) after a player
// who keeps moving round the arena, so each of them asks for a new path every repath interval.
void BM_KitFrameWithBlindHuntersRepathing(benchmark::State& state) {
  engine::World w;
  w.random().Seed(7);
  fpskit::TestArena::Options o;
  o.enemies = int(state.range(0));
  fpskit::TestArena a = fpskit::TestArena::build(w, o);
  for (auto& e : a.enemies) e->sightRange = 0;
  const engine::Vector3 stops[] = {{0, 0, -15}, {15, 0, -5}, {0, 0, 15}, {-15, 0, -5}};
  long frame = 0;
  w.StepFrames(30);
  for (auto _ : state) {
    if (frame++ % 60 == 0) a.player->transform().SetPosition(stops[(frame / 60) % 4]);
    w.Step();
  }
  int moving = 0;
  for (auto& e : a.enemies)
    if (e && e->moving) ++moving;
  state.counters["moving"] = moving;
}
BENCHMARK(BM_KitFrameWithBlindHuntersRepathing)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
