#include "platform/backend/SdlAudio.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <thread>


#include "platform/backend/SdlLibrary.h"
#include "platform/backend/SoundSynth.h"
#include "platform/engine/World.h"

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

SdlAudio::~SdlAudio() {
  if (!open_) return;
  mix().Mix_HaltChannel(-1);
  for (auto& [k, c] : chunks_)
    if (c) mix().Mix_FreeChunk(c);
  mix().Mix_CloseAudio();
}

bool SdlAudio::open(std::string& error) {
  if (!SdlLibrary::mixer(error)) return false;
  if (mix().Mix_OpenAudio(SoundSynth::kRate, AUDIO_S16SYS, 2, 1024) != 0) {
    error = std::string("cannot open audio: ") + sdl().SDL_GetError();
    return false;
  }
  mix().Mix_AllocateChannels(kChannels);
  open_ = true;
  return true;
}

int SdlAudio::playing() const { return open_ ? mix().Mix_Playing(-1) : 0; }

void SdlAudio::update(engine::World& w) {
  if (open_) voices_.update(w, *this);
}

int SdlAudio::start(const std::string& key, const std::vector<int16_t>& pcm, bool loop) {
  Mix_Chunk*& c = chunks_[key];
  if (!c) c = mix().Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<int16_t*>(pcm.data())), Uint32(pcm.size() * sizeof(int16_t)));
  if (!c) return -1;
  return mix().Mix_PlayChannelTimed(-1, c, loop ? -1 : 0, -1);
}

void SdlAudio::halt(int channel) { mix().Mix_HaltChannel(channel); }
bool SdlAudio::playing(int channel) const { return mix().Mix_Playing(channel) != 0; }
bool SdlAudio::paused(int channel) const { return mix().Mix_Paused(channel) != 0; }

void SdlAudio::setPaused(int channel, bool paused) {
  if (paused) mix().Mix_Pause(channel);
  else mix().Mix_Resume(channel);
}

void SdlAudio::place(int channel, float gain, float left, float right) {
  mix().Mix_Volume(channel, int(gain * MIX_MAX_VOLUME));
  mix().Mix_SetPanning(channel, uint8_t(255 * left), uint8_t(255 * right));
}

}  // namespace backend
