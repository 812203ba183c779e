#pragma once
// A particle effect as state the backend draws: whether it emits, and whether particles it
// emitted are still alive. Runs on game time. Play on a disabled system or inactive object is
// ignored; disabling or deactivating it stops it and clears its particles. With playOnAwake it
// plays each time it becomes enabled and active.
#include "platform/engine/Component.h"

namespace engine {

class ParticleSystem : public Component {
 public:
  float duration = 5;       // seconds of emission per cycle, game time
  bool loop = true;         // emits cycle after cycle until stopped
  float startLifetime = 5;  // seconds a particle lives after it is emitted
  bool playOnAwake = true;
  float spread = 1;         // how far its particles fly and how big they are (1: an impact's sparks)

  // Starts emitting from the beginning of the cycle (restarts when already playing).
  void Play();
  // Stops emitting; particles already out live on for their lifetime. Idempotent.
  void Stop();
  // Removes every particle out now (emission, if playing, goes on).
  void Clear();
  // Emitting: from Play until Stop, or until duration has passed when not looping.
  bool isPlaying() const;
  // Emitting, or particles of the last emission still alive (and not cleared).
  bool isAlive() const;
  // Seconds into the current cycle.
  float time() const;

  void OnEnable() override;
  void OnDisable() override;
  void reflect(FieldVisitor& v) override;

 private:
  double now() const;
  double emissionEnd() const;  // game time emission stopped or will stop (non-looping)
  bool playing_ = false;
  double startedAt_ = 0;
  double stoppedAt_ = -1;   // game time of the last Stop; < 0 before any
  double clearedAt_ = -1;   // game time of the last Clear; particles emitted before are gone
  bool everPlayed_ = false;
};

}  // namespace engine
