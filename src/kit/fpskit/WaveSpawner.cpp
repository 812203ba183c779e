/*
 * Runs all waves in one coroutine: spawnWave fills wave_, and the routine then waits until
 * aliveInWave falls to zero. A wave that made no NPC counts as cleared, so empty lists do not hold
 * up the end.
 */
#include "kit/fpskit/WaveSpawner.h"

#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "kit/fpskit/Npc.h"

namespace fpskit {

void WaveSpawner::Start() { StartCoroutine(run()); }

int WaveSpawner::aliveInWave() const {
  // An NPC whose reference has gone null counts as gone, just like a dead one.
  int n = 0;
  for (auto& npc : wave_)
    if (npc && !npc->dead) ++n;
  return n;
}

void WaveSpawner::spawnWave() {
  wave_.clear();
  ++currentWave;
  if (npcTemplates.empty() || spawnPoints.empty()) return;
  for (int i = 0; i < waveSize; ++i) {
    auto& tpl = npcTemplates[std::size_t(engine::Random::Range(0, int(npcTemplates.size())))];
    engine::Transform* at = spawnPoints[nextPoint_ % spawnPoints.size()].get();
    // Advanced before the null check, so an empty entry costs one NPC but is not retried. The
    // count carries over between waves: with 3 points and waves of 2, the second wave uses points
    // 2 and 0.
    ++nextPoint_;
    if (!tpl || !at) continue;
    engine::GameObject& go = world().Instantiate(*tpl, at->position(), at->rotation());
    ++spawned;
    if (auto* npc = go.GetComponent<Npc>()) {
      npc->huntPlayer = true;
      npc->standWatch = false;
      npc->walkOnPatrol = false;
      wave_.emplace_back(npc);
    }
  }
}

engine::Routine WaveSpawner::run() {
  for (int w = 0; w < waves; ++w) {
    if (w > 0 && waveInterval > 0) co_await engine::WaitForSeconds{waveInterval};
    spawnWave();
    co_await engine::WaitUntil{[this] { return aliveInWave() == 0; }};
  }
  // Set before the event, so listeners already see it true. With waves at 0 this is reached
  // straight away.
  wavesOver = true;
  onWavesOver.Invoke();
}

void WaveSpawner::reflect(engine::FieldVisitor& v) {
  v.field("npcTemplates", npcTemplates);
  v.field("spawnPoints", spawnPoints);
  v.field("waves", waves);
  v.field("waveSize", waveSize);
  v.field("waveInterval", waveInterval);
  v.field("currentWave", currentWave);
  v.field("spawned", spawned);
  v.field("wavesOver", wavesOver);
}

}  // namespace fpskit
