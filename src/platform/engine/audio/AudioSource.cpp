/*
 * Tracks a playback position on game time and reports effective starts and stops to the world's
 * AudioRecorder. The position is before_ plus the time since startedAt_: Play resets both, Pause
 * banks the run into before_, and UnPause starts a new run. Nothing runs per frame, so a clip's
 * end shows only when isPlaying() is asked.
 */
#include "platform/engine/audio/AudioSource.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/engine/audio/AudioRecorder.h"

namespace engine {

namespace {
constexpr double kEps = 1e-6;  // game-time rounding of frame steps

void record(const AudioSource& s, AudioRecorder::Kind kind, const AudioClip& c, float vol) {
  World& w = s.world();
  AudioRecorder::of(w).record({w.time().time, s.gameObject().name, c.name, kind, Mathf::Clamp01(vol), s.loop,
                               s.pitch, s.mute, s.instanceId(), s.transform().position(), s.spatialBlend});
}
}  // namespace

double AudioSource::now() const { return world().time().time; }

double AudioSource::elapsed() const {
  if (!playing_) return 0;
  // Play at 10, Pause at 12, UnPause at 20: at 21 this gives 2 + (21 - 20) = 3.
  return paused_ ? before_ : before_ + (now() - startedAt_);
}

void AudioSource::Play() {
  if (clip.empty() || !isActiveAndEnabled() || gameObject().isTemplate()) return;
  playing_ = true;
  paused_ = false;
  before_ = 0;
  startedAt_ = now();
  record(*this, AudioRecorder::Kind::Play, clip, volume);
}

void AudioSource::UnPause() {
  if (!playing_ || !paused_ || !isActiveAndEnabled()) return;
  paused_ = false;
  startedAt_ = now();
}

void AudioSource::Stop() {
  if (!playing_) return;
  // Read before the flags are cleared. A clip that ran out still has playing_ set, but isPlaying()
  // is false, so no Stop is recorded.
  bool wasHeard = paused_ || isPlaying();
  playing_ = paused_ = false;
  before_ = 0;
  if (wasHeard) record(*this, AudioRecorder::Kind::Stop, clip, volume);
}

void AudioSource::Pause() {
  if (!isPlaying()) return;
  // Must precede setting paused_, after which elapsed() returns the old before_ alone.
  before_ = elapsed();
  paused_ = true;
}

void AudioSource::PlayOneShot(const AudioClip& c, float volumeScale) {
  if (c.empty() || !isActiveAndEnabled() || gameObject().isTemplate()) return;
  record(*this, AudioRecorder::Kind::OneShot, c, volume * volumeScale);
}

bool AudioSource::isPlaying() const {
  if (!playing_ || paused_) return false;
  if (loop || clip.length <= 0) return true;
  // A sum of frame steps that lands a hair short of the length counts as finished.
  return elapsed() + kEps < clip.length;
}

float AudioSource::time() const {
  double t = elapsed();
  if (clip.length <= 0) return float(t);
  return float(loop ? std::fmod(t, double(clip.length)) : std::min(t, double(clip.length)));
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::reflect(FieldVisitor& v) {
  v.field("clip", clip);
  v.field("volume", volume);
  v.field("pitch", pitch);
  v.field("loop", loop);
  v.field("mute", mute);
  v.field("playOnAwake", playOnAwake);
  v.field("spatialBlend", spatialBlend);
  v.field("minDistance", minDistance);
  v.field("maxDistance", maxDistance);
}

}  // namespace engine
