#pragma once
// The kit's wave system: `waves` waves of `waveSize` hunting NPCs each, made from `npcTemplates`
// at the spawn points (each NPC at the next point, round the list). A wave begins `waveInterval`
// seconds of game time after the previous one is cleared (the first one as soon as the spawner
// starts, that is when its object is first activated); when the last wave is cleared,
// `onWavesOver` is invoked, once. A wave counts as cleared when none of the NPCs it made is alive.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"

namespace fpskit {

class Npc;

class WaveSpawner : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> npcTemplates;  // drawn at random per NPC
  std::vector<engine::Ref<engine::Transform>> spawnPoints;
  int waves = 1;
  int waveSize = 1;             // NPCs per wave
  float waveInterval = 0;       // seconds, game time, between a cleared wave and the next
  engine::Event<> onWavesOver;  // once, when the last wave is cleared

  int currentWave = 0;          // runtime: waves begun
  int spawned = 0;              // runtime: NPCs made in all
  bool wavesOver = false;       // runtime

  void Start() override;
  // Live NPCs of the wave in progress.
  int aliveInWave() const;

  void reflect(engine::FieldVisitor& v) override;

 private:
  engine::Routine run();
  void spawnWave();
  std::vector<engine::Ref<Npc>> wave_;
  std::size_t nextPoint_ = 0;
};

}  // namespace fpskit
