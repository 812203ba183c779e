#pragma once
// Sound over SDL2_mixer: plays what the world's audio sources do (SoundVoices) on the mixer's
// channels.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/backend/SoundVoices.h"

struct Mix_Chunk;

namespace engine { class World; }

namespace backend {

class SdlAudio final : public SoundOutput {
 public:
  SdlAudio() = default;
  ~SdlAudio() override;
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
  long long started() const { return voices_.started(); }

  // SoundOutput: the mixer's channels.
  int start(const std::string& key, const std::vector<int16_t>& pcm, bool loop) override;
  void halt(int channel) override;
  bool playing(int channel) const override;
  bool paused(int channel) const override;
  void setPaused(int channel, bool paused) override;
  void place(int channel, float gain, float left, float right) override;

 private:
  bool open_ = false;
  SoundVoices voices_;
  std::map<std::string, Mix_Chunk*> chunks_;  // by SoundVoices' key, over its samples
};

}  // namespace backend
