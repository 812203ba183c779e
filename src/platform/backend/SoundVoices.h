#pragma once
// What the world's audio sources sound like, for any sound output (SDL_mixer's channels on the
// desktop, WebAudio's in the browser): each frame it takes the new AudioRecorder entries (plays,
// one-shots, stops), then keeps every channel a source owns in step with that source (paused,
// stopped, run out, volume, mute) and places positional sounds against the listener (the drawn
// camera): distance attenuation between the source's min and max distance, and stereo panning.
// Clips are made by SoundSynth; a clip it does not know warns once and stays silent. Pitch is
// played by resampling (cached per clip and pitch step).
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace engine { class World; }

namespace backend {

// The channels of one sound output.
class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  // Starts `pcm` (interleaved stereo at SoundSynth::kRate, alive as long as the output) on a free
  // channel, looping or once; `key` names the clip and pitch (the same pcm each time). Returns
  // the channel, or -1 when every channel is busy (the newest sound is dropped).
  virtual int start(const std::string& key, const std::vector<int16_t>& pcm, bool loop) = 0;
  virtual void halt(int channel) = 0;
  virtual bool playing(int channel) const = 0;  // sounding or paused, not run out
  virtual bool paused(int channel) const = 0;
  virtual void setPaused(int channel, bool paused) = 0;
  // Volume 0..1 and the share of each side 0..1.
  virtual void place(int channel, float gain, float left, float right) = 0;
};

class SoundVoices {
 public:
  void update(engine::World& w, SoundOutput& out);
  // Clips started since the output opened.
  long long started() const { return started_; }

 private:
  struct Voice {
    uint64_t source = 0;  // 0: a one-shot not tied to a source's own clip
    engine::Vector3 position;
    float volume = 1;
    float spatialBlend = 0;
    float minDistance = 1, maxDistance = 500;
    bool mute = false;
  };
  // The samples of a clip at a pitch, made once; null for a clip SoundSynth does not know.
  const std::vector<int16_t>* pcm(engine::World& w, const std::string& clip, float pitch, std::string& key);
  void place(SoundOutput& out, int channel, const Voice& v, engine::Vector3 listener, engine::Quaternion listenerRot);

  uint64_t seen_ = 0;                                   // recorder entries already handled
  std::map<std::string, std::vector<int16_t>> clips_;  // "clip@pitchstep"
  std::set<std::string> unknown_;                       // clips warned about, never played
  std::map<int, Voice> voices_;                         // by channel
  long long started_ = 0;
};

}  // namespace backend
