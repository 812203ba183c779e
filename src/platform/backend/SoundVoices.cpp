/*
 * Replays the world's recorded audio events as voices on the channels of a SoundOutput. Each
 * update first starts or halts voices from the entries added since the last one, then walks the
 * live voices to drop finished ones, follow their sources and set gain and panning. The voice
 * table is keyed by channel and remembers a source by id, while resampled clips are cached by name
 * and pitch step.
 */
#include "platform/backend/SoundVoices.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/backend/SoundSynth.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/engine/audio/AudioRecorder.h"
#include "platform/engine/audio/AudioSource.h"

namespace backend {

const std::vector<int16_t>* SoundVoices::pcm(engine::World& w, const std::string& clip, float pitch, std::string& key) {
  // Pitch in steps of 1/20, so a pitch wobble does not make a new buffer every shot.
  int step = std::clamp(int(std::lround(pitch * 20)), 2, 60);
  // Pitch 1.02 gives 20.4, rounded to step 20, so it shares the buffer of pitch 1. The clamp keeps
  // playback between 0.1 and 3 times normal speed.
  key = clip + "@" + std::to_string(step);
  if (auto it = clips_.find(key); it != clips_.end()) return &it->second;
  // Unknown names are kept without the pitch step, so another pitch of the same clip neither
  // synthesises nor warns again.
  if (unknown_.count(clip)) return nullptr;
  auto base = SoundSynth::clip(clip);
  if (!base) {
    unknown_.insert(clip);
    w.log().warning("sound: no clip named \"" + clip + "\"; not played");
    return nullptr;
  }
  std::vector<int16_t> samples;
  if (step == 20) {
    samples = std::move(*base);
  } else {
    // Resampled by the pitch: faster playback, shorter clip.
    double ratio = step / 20.0;
    // Samples are left/right pairs, hence the halving. At step 30 the ratio is 1.5: 44100 frames
    // become 29400, and output frame 100 reads source frame 150.
    std::size_t frames = base->size() / 2, outFrames = std::size_t(double(frames) / ratio);
    samples.resize(outFrames * 2);
    for (std::size_t i = 0; i < outFrames; ++i) {
      std::size_t src = std::min(frames - 1, std::size_t(double(i) * ratio));
      samples[2 * i] = (*base)[2 * src];
      samples[2 * i + 1] = (*base)[2 * src + 1];
    }
  }
  return &(clips_[key] = std::move(samples));
}

void SoundVoices::place(SoundOutput& out, int channel, const Voice& v, engine::Vector3 listener, engine::Quaternion listenerRot) {
  float gain = v.mute ? 0 : std::clamp(v.volume, 0.0f, 1.0f);
  float left = 1, right = 1;
  if (v.spatialBlend > 0) {
    engine::Vector3 d = v.position - listener;
    float dist = d.magnitude();
    // Full volume up to minDistance, then min over distance, and silence from maxDistance on. With
    // a minimum of 2, a distance of 8 gives 0.25; a spatialBlend of 0.5 then scales the gain by
    // 0.625.
    float att = dist <= v.minDistance ? 1.0f : dist >= v.maxDistance ? 0.0f : v.minDistance / dist;
    gain *= 1 - v.spatialBlend + v.spatialBlend * att;
    // A sound at the listener has no direction, so it stays centred and the division by a
    // near-zero distance is avoided.
    if (dist > 1e-3f) {
      float pan = (listenerRot.inverse() * d).x / dist * v.spatialBlend;  // -1 left .. 1 right
      left = std::clamp(1 - pan, 0.0f, 1.0f);
      // Only the far side is lowered: a pan of 0.5 gives left 0.5 and right 1.
      right = std::clamp(1 + pan, 0.0f, 1.0f);
    }
  }
  out.place(channel, gain, left, right);
}

void SoundVoices::update(engine::World& w, SoundOutput& out) {
  engine::Vector3 lp;
  engine::Quaternion lr;
  if (engine::Camera* cam = engine::Camera::main(w)) {
    engine::Vector3 s;
    cam->transform().worldPose(lp, lr, s);
  }
  std::unordered_map<uint64_t, engine::AudioSource*> sources;
  for (engine::AudioSource* s : w.FindObjectsOfType<engine::AudioSource>(true)) sources[s->instanceId()] = s;

  engine::AudioRecorder& rec = engine::AudioRecorder::of(w);
  const auto& entries = rec.entries();
  // Number of the oldest entry still kept: with 120 recorded and 50 kept it is 70, so entry 75
  // sits at index 5.
  uint64_t first = rec.recordedCount() - entries.size();
  if (seen_ < first) seen_ = first;  // older entries fell out of the recorder unplayed
  for (uint64_t i = seen_; i < rec.recordedCount(); ++i) {
    const auto& e = entries[std::size_t(i - first)];
    if (e.kind != engine::AudioRecorder::Kind::OneShot) {
      // A source's own clip: a new play or a stop ends what it played before.
      for (auto it = voices_.begin(); it != voices_.end();) {
        if (it->second.source == e.source) {
          out.halt(it->first);
          it = voices_.erase(it);
        } else {
          ++it;
        }
      }
    }
    if (e.kind == engine::AudioRecorder::Kind::Stop) continue;
    std::string key;
    const std::vector<int16_t>* samples = pcm(w, e.clip, e.pitch, key);
    if (!samples) continue;
    int ch = out.start(key, *samples, e.loop && e.kind == engine::AudioRecorder::Kind::Play);
    if (ch < 0) continue;  // every channel busy: the newest sound is dropped
    ++started_;
    Voice v;
    // Source 0 frees a one-shot from its source: later plays and stops leave it sounding, and it
    // keeps the position and volume recorded here.
    v.source = e.kind == engine::AudioRecorder::Kind::Play ? e.source : 0;
    v.position = e.position;
    v.volume = e.volume;
    v.spatialBlend = e.spatialBlend;
    v.mute = e.mute;
    if (auto it = sources.find(e.source); it != sources.end()) {
      v.minDistance = it->second->minDistance;
      v.maxDistance = it->second->maxDistance;
    }
    // Replaces any voice left from a finished sound on a reused channel, so the sweep below sees
    // only the new one.
    voices_[ch] = v;
  }
  seen_ = rec.recordedCount();

  for (auto it = voices_.begin(); it != voices_.end();) {
    int ch = it->first;
    Voice& v = it->second;
    if (!out.playing(ch)) {
      it = voices_.erase(it);
      continue;
    }
    if (v.source) {
      auto s = sources.find(v.source);
      // The source went, or was disabled or deactivated (which stops it).
      if (s == sources.end() || !s->second->isActiveAndEnabled()) {
        out.halt(ch);
        it = voices_.erase(it);
        continue;
      }
      engine::AudioSource& src = *s->second;
      // Not playing but not stopped either (a stop is recorded and handled above): paused.
      bool paused = !src.isPlaying();
      if (paused != out.paused(ch)) out.setPaused(ch, paused);
      v.position = src.transform().position();
      v.volume = src.volume;
      v.mute = src.mute;
      v.spatialBlend = src.spatialBlend;
    }
    // One-shots are placed again too, since the listener may have moved.
    place(out, ch, v, lp, lr);
    ++it;
  }
}

}  // namespace backend
