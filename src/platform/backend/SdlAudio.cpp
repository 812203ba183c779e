#include "platform/backend/SdlAudio.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <thread>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/backend/SdlLibrary.h"
#include "platform/backend/SoundSynth.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/engine/audio/AudioRecorder.h"
#include "platform/engine/audio/AudioSource.h"

namespace backend {

namespace {
constexpr int kChannels = 32;

// The thread that set the handler: the log is the frame thread's, so lines ALSA writes from SDL's
// device threads are dropped.
std::thread::id g_alsaLogThread;

// ALSA's error handler (snd_lib_error_handler_t): the line goes to the log, never to stderr.
void alsaToLog(const char* file, int line, const char* function, int err, const char* fmt, ...) {
  engine::World* w = std::this_thread::get_id() == g_alsaLogThread ? engine::World::currentOrNull() : nullptr;
  if (!w) return;
  char text[512];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(text, sizeof text, fmt, args);
  va_end(args);
  char where[160];
  std::snprintf(where, sizeof where, "%s:%d (%s)", file ? file : "?", line, function ? function : "?");
  w->log().info(std::string("sound: ALSA ") + where + ": " + text + (err ? std::string(" (error ") + std::to_string(err) + ")" : ""));
}
}  // namespace

void SdlAudio::quietSoundLibrary() {
  static const bool done = [] {
    // The same library SDL loads for its ALSA driver: the handler set here is the one it uses.
    void* alsa = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return false;
    g_alsaLogThread = std::this_thread::get_id();
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    auto set = reinterpret_cast<int (*)(Handler)>(::dlsym(alsa, "snd_lib_error_set_handler"));
    return set && set(&alsaToLog) == 0;
  }();
  (void)done;
}

// The order matters: channels stop before their chunks are freed, and the chunks go before the
// device closes. The sample buffers in pcm_ outlive both, since members are destroyed after this
// body.
SdlAudio::~SdlAudio() {
  if (!open_) return;
  mix().Mix_HaltChannel(-1);
  for (auto& [k, c] : chunks_)
    if (c) mix().Mix_FreeChunk(c);
  mix().Mix_CloseAudio();
}

bool SdlAudio::open(std::string& error) {
  if (!SdlLibrary::mixer(error)) return false;
  // Rate, format and channel count must match what SoundSynth produces, because the raw chunks are
  // played without conversion. A buffer of 1024 frames is about 23 ms.
  if (mix().Mix_OpenAudio(SoundSynth::kRate, AUDIO_S16SYS, 2, 1024) != 0) {
    error = std::string("cannot open audio: ") + sdl().SDL_GetError();
    return false;
  }
  mix().Mix_AllocateChannels(kChannels);
  open_ = true;
  return true;
}

int SdlAudio::playing() const { return open_ ? mix().Mix_Playing(-1) : 0; }

Mix_Chunk* SdlAudio::chunk(engine::World& w, const std::string& clip, float pitch) {
  // Pitch in steps of 1/20, so a pitch wobble does not make a new buffer every shot.
  int step = std::clamp(int(std::lround(pitch * 20)), 2, 60);
  // A pitch of 1.02 gives step 20, the same buffer as 1.0; the clamp limits playback to 0.1 to 3
  // times normal speed.
  std::string key = clip + "@" + std::to_string(step);
  if (auto it = chunks_.find(key); it != chunks_.end()) return it->second;
  Mix_Chunk* c = nullptr;
  auto base = SoundSynth::clip(clip);
  if (!base) {
    // Warnings go by clip name alone, so another pitch of the same unknown clip stays quiet.
    if (warned_.insert(clip).second) w.log().warning("sound: no clip named \"" + clip + "\"; not played");
  } else {
    std::vector<int16_t> pcm;
    if (step == 20) {
      pcm = std::move(*base);
    } else {
      // Resampled by the pitch: faster playback, shorter clip.
      double ratio = step / 20.0;
      // Step 40 gives ratio 2, so 1000 frames become 500; step 10 gives 2000. Each output frame
      // takes the source frame at or below its position, without interpolation.
      std::size_t frames = base->size() / 2, outFrames = std::size_t(double(frames) / ratio);
      pcm.resize(outFrames * 2);
      for (std::size_t i = 0; i < outFrames; ++i) {
        std::size_t src = std::min(frames - 1, std::size_t(double(i) * ratio));
        pcm[2 * i] = (*base)[2 * src];
        pcm[2 * i + 1] = (*base)[2 * src + 1];
      }
    }
    // The chunk only points at these samples, so the buffer must stay put as long as the chunk
    // does. Map entries do not move when others are added.
    auto& owned = pcm_[key] = std::move(pcm);
    c = mix().Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(owned.data()), Uint32(owned.size() * sizeof(int16_t)));
  }
  // A null is cached too, so an unknown clip is looked up once per pitch step.
  chunks_[key] = c;
  return c;
}

void SdlAudio::place(int channel, const Voice& v, engine::Vector3 listener, engine::Quaternion listenerRot) {
  float gain = v.mute ? 0 : std::clamp(v.volume, 0.0f, 1.0f);
  uint8_t left = 255, right = 255;
  if (v.spatialBlend > 0) {
    engine::Vector3 d = v.position - listener;
    float dist = d.magnitude();
    // With a minimum of 1 and a maximum of 500, a distance of 4 gives 0.25. Testing the minimum
    // first also keeps a zero distance out of the division.
    float att = dist <= v.minDistance ? 1.0f : dist >= v.maxDistance ? 0.0f : v.minDistance / dist;
    gain *= 1 - v.spatialBlend + v.spatialBlend * att;
    if (dist > 1e-3f) {
      // The offset is turned into the listener's own axes. A pan of 0.5 gives left 127 and right
      // 255: only the far side is lowered.
      float pan = (listenerRot.inverse() * d).x / dist * v.spatialBlend;  // -1 left .. 1 right
      left = uint8_t(255 * std::clamp(1 - pan, 0.0f, 1.0f));
      right = uint8_t(255 * std::clamp(1 + pan, 0.0f, 1.0f));
    }
  }
  mix().Mix_Volume(channel, int(gain * MIX_MAX_VOLUME));
  mix().Mix_SetPanning(channel, left, right);
}

void SdlAudio::update(engine::World& w) {
  if (!open_) return;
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
  // Number of the oldest entry still held: with 100 recorded and 64 kept it is 36, so entry 40
  // sits at index 4.
  uint64_t first = rec.recordedCount() - entries.size();
  if (seen_ < first) seen_ = first;  // older entries fell out of the recorder unplayed
  for (uint64_t i = seen_; i < rec.recordedCount(); ++i) {
    const auto& e = entries[std::size_t(i - first)];
    if (e.kind != engine::AudioRecorder::Kind::OneShot) {
      // A source's own clip: a new play or a stop ends what it played before.
      for (auto it = voices_.begin(); it != voices_.end();) {
        if (it->second.source == e.source) {
          mix().Mix_HaltChannel(it->first);
          it = voices_.erase(it);
        } else {
          ++it;
        }
      }
    }
    if (e.kind == engine::AudioRecorder::Kind::Stop) continue;
    Mix_Chunk* c = chunk(w, e.clip, e.pitch);
    if (!c) continue;
    // The mixer picks a free channel. Only a looping Play repeats without end (-1); a one-shot
    // plays once even if its entry says loop.
    int ch = mix().Mix_PlayChannelTimed(-1, c, e.loop && e.kind == engine::AudioRecorder::Kind::Play ? -1 : 0, -1);
    if (ch < 0) continue;  // every channel busy: the newest sound is dropped
    ++started_;
    Voice v;
    v.source = e.kind == engine::AudioRecorder::Kind::Play ? e.source : 0;
    v.position = e.position;
    v.volume = e.volume;
    v.spatialBlend = e.spatialBlend;
    v.mute = e.mute;
    if (auto it = sources.find(e.source); it != sources.end()) {
      v.minDistance = it->second->minDistance;
      v.maxDistance = it->second->maxDistance;
    }
    // Replaces any finished voice still filed under a channel the mixer has reused.
    voices_[ch] = v;
  }
  seen_ = rec.recordedCount();

  for (auto it = voices_.begin(); it != voices_.end();) {
    int ch = it->first;
    Voice& v = it->second;
    // A paused channel still counts as playing here, so pausing does not lose the voice.
    if (!mix().Mix_Playing(ch)) {
      it = voices_.erase(it);
      continue;
    }
    if (v.source) {
      auto s = sources.find(v.source);
      // The source went, or was disabled or deactivated (which stops it).
      if (s == sources.end() || !s->second->isActiveAndEnabled()) {
        mix().Mix_HaltChannel(ch);
        it = voices_.erase(it);
        continue;
      }
      engine::AudioSource& src = *s->second;
      // Not playing but not stopped either (a stop is recorded and handled above): paused.
      bool paused = !src.isPlaying();
      if (paused && !mix().Mix_Paused(ch)) mix().Mix_Pause(ch);
      if (!paused && mix().Mix_Paused(ch)) mix().Mix_Resume(ch);
      v.position = src.transform().position();
      v.volume = src.volume;
      v.mute = src.mute;
      v.spatialBlend = src.spatialBlend;
    }
    place(ch, v, lp, lr);
    ++it;
  }
}

}  // namespace backend
