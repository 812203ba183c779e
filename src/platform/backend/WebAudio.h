#pragma once
// Sound in the browser: what the world's audio sources do (SoundVoices) played through WebAudio
// (web/library_fps.js): one buffer per clip and pitch, a source with a gain and a stereo panner
// per channel. The browser lets a page sound only after the player's first touch, click or key:
// until then the sounds run silently on the page's audio clock.
#include <string>
#include <vector>

#include "platform/backend/SoundVoices.h"

namespace engine { class World; }

namespace backend {

class WebAudio final : public SoundOutput {
 public:
  static constexpr int kChannels = 32;
  WebAudio() = default;
  ~WebAudio() override;
  WebAudio(const WebAudio&) = delete;
  WebAudio& operator=(const WebAudio&) = delete;

  // Makes the page's audio context; false with `error` set when the browser has none.
  bool open(std::string& error);
  void update(engine::World& w);
  long long started() const { return voices_.started(); }

  // SoundOutput: the page's channels.
  int start(const std::string& key, const std::vector<int16_t>& pcm, bool loop) override;
  void halt(int channel) override;
  bool playing(int channel) const override;
  bool paused(int channel) const override;
  void setPaused(int channel, bool paused) override;
  void place(int channel, float gain, float left, float right) override;

 private:
  bool open_ = false;
  SoundVoices voices_;
};

}  // namespace backend
