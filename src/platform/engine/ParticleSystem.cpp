/*
 * Derives the effect's state from the times of the last Play, Stop and Clear compared with the
 * world's game time; no particle is stored or stepped here. Whether it emits, and whether anything
 * is still alive, is worked out on each query through emissionEnd().
 */
#include "platform/engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace engine {

namespace {
constexpr double kEps = 1e-6;  // game-time rounding of frame steps
}

double ParticleSystem::now() const { return world().time().time; }

void ParticleSystem::Play() {
  if (!isActiveAndEnabled() || gameObject().isTemplate()) return;
  playing_ = true;
  everPlayed_ = true;
  startedAt_ = now();
}

void ParticleSystem::Stop() {
  if (!playing_) return;
  // Must run before playing_ is cleared, since emissionEnd() then returns stoppedAt_ itself.
  // Without looping, Play at 10 with duration 5 and Stop at 20 records 15, so late stops don't
  // extend particle lives.
  stoppedAt_ = std::min(now(), emissionEnd());
  playing_ = false;
}

void ParticleSystem::Clear() { clearedAt_ = now(); }

double ParticleSystem::emissionEnd() const {
  if (!playing_) return stoppedAt_;
  return loop ? now() : startedAt_ + std::max(0.0f, duration);
}

bool ParticleSystem::isPlaying() const { return playing_ && (loop || now() + kEps < emissionEnd()); }

bool ParticleSystem::isAlive() const {
  if (isPlaying()) return true;
  if (!everPlayed_) return false;
  double end = emissionEnd();
  // Nothing was emitted after a Clear that came at or after the end of emission.
  if (clearedAt_ >= end) return false;
  return now() + kEps < end + std::max(0.0f, startLifetime);
}

float ParticleSystem::time() const {
  if (!everPlayed_) return 0;
  double t = (playing_ ? now() : stoppedAt_) - startedAt_;
  if (duration <= 0) return 0;
  // With duration 5, 12 seconds after Play reads 2 when looping and 5 when not.
  return float(loop ? std::fmod(t, double(duration)) : std::min(t, double(duration)));
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  Stop();
  Clear();
}

void ParticleSystem::reflect(FieldVisitor& v) {
  v.field("duration", duration);
  v.field("loop", loop);
  v.field("startLifetime", startLifetime);
  v.field("playOnAwake", playOnAwake);
  v.field("spread", spread);
}

}  // namespace engine
