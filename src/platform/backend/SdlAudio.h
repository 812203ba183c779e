#pragma once
// Sound over SDL2_mixer: plays what the world's audio sources do. Each frame it takes the new
// AudioRecorder entries (plays, one-shots, stops), then keeps every channel a source owns in step
// with that source (paused, stopped, run out, volume, mute) and places positional sounds against
// the listener (the drawn camera): distance attenuation between the source's min and max
// distance, and stereo panning. Clips are made by SoundSynth; a clip it does not know warns once
// and stays silent. Pitch is played by resampling (cached per clip and pitch step).
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

struct Mix_Chunk;

namespace engine { class World; }

namespace backend {

class SdlAudio {
 public:
  SdlAudio() = default;
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Before SDL's audio subsystem starts: ALSA's own diagnostics (a machine without a sound card
  // prints several lines of them to standard error) go to the current world's log as information
  // lines instead; SDL's one-line reason still comes back as its error. Nothing when ALSA is not
  // installed. Idempotent.
  static void quietSoundLibrary();
  // Opens the mixer (SDL's audio subsystem must be initialised); false with `error` set.
  bool open(std::string& error);
  void update(engine::World& w);
  // Channels sounding now.
  int playing() const;
  // Clips started since open (for tests and the bench).
  long long started() const { return started_; }

 private:
  struct Voice {
    uint64_t source = 0;       // 0: a one-shot not tied to a source's own clip
    engine::Vector3 position;
    float volume = 1;
    float spatialBlend = 0;
    float minDistance = 1, maxDistance = 500;
    bool mute = false;
  };
  Mix_Chunk* chunk(engine::World& w, const std::string& clip, float pitch);
  void place(int channel, const Voice& v, engine::Vector3 listener, engine::Quaternion listenerRot);

  bool open_ = false;
  uint64_t seen_ = 0;                              // recorder entries already handled
  std::map<std::string, Mix_Chunk*> chunks_;       // "clip@pitchstep"
  std::map<std::string, std::vector<int16_t>> pcm_;  // owned sample buffers of the chunks
  std::set<std::string> warned_;
  std::map<int, Voice> voices_;                    // by mixer channel
  long long started_ = 0;
};

}  // namespace backend
