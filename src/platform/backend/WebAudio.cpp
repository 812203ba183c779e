/*
 * Plays the world's sounds through the page's JavaScript audio functions. Each update hands this
 * object to SoundVoices as its output, which then drives the channels through the overrides here.
 * Until open has succeeded, update does nothing.
 */
#include "platform/backend/WebAudio.h"

#include "platform/backend/SoundSynth.h"

// web/library_fps.js
extern "C" {
int fps_audio_open(int channels, int rate);
void fps_audio_close();
int fps_audio_start(const char* key, const int16_t* pcm, int samples, int loop);
void fps_audio_halt(int channel);
int fps_audio_playing(int channel);
int fps_audio_paused(int channel);
void fps_audio_set_paused(int channel, int paused);
void fps_audio_place(int channel, float gain, float pan);
}

namespace backend {

WebAudio::~WebAudio() {
  // The page's audio is closed only if open succeeded, so a failed open has nothing to undo.
  if (open_) fps_audio_close();
}

bool WebAudio::open(std::string& error) {
  if (!fps_audio_open(kChannels, SoundSynth::kRate)) {
    error = "this browser has no WebAudio";
    return false;
  }
  open_ = true;
  return true;
}

void WebAudio::update(engine::World& w) {
  if (open_) voices_.update(w, *this);
}

int WebAudio::start(const std::string& key, const std::vector<int16_t>& pcm, bool loop) {
  // The size counts single int16 values over both sides, not stereo frames: 100 frames are passed
  // as 200.
  return fps_audio_start(key.c_str(), pcm.data(), int(pcm.size()), loop ? 1 : 0);
}

void WebAudio::halt(int channel) { fps_audio_halt(channel); }
bool WebAudio::playing(int channel) const { return fps_audio_playing(channel) != 0; }
bool WebAudio::paused(int channel) const { return fps_audio_paused(channel) != 0; }
void WebAudio::setPaused(int channel, bool paused) { fps_audio_set_paused(channel, paused ? 1 : 0); }

// The mixer's sides (one is 1, the other 1 - |pan|) as the panner's position.
void WebAudio::place(int channel, float gain, float left, float right) { fps_audio_place(channel, gain, right - left); }

}  // namespace backend
