#pragma once
// The window's libraries, loaded into the process when a window is first asked for (dlopen)
// instead of at start-up: SDL2 and its font and mixer libraries pull in some sixty shared
// libraries (sound servers, codecs, X11, Wayland), which cost a headless run tens of
// milliseconds and about ten MiB before its first frame. The headers give the types; every call
// goes through these tables. Loaded once per process on the frame thread, never unloaded (SDL
// keeps threads and handlers of its own alive until the process ends).
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <SDL2/SDL_ttf.h>

#include <string>

namespace backend {

// The calls the window, its input, its font atlas and its browser opener make (SDL2 and SDL2_ttf).
#define FPS_SDL_VIDEO_CALLS(X)                                                                        \
  X(SDL_Init) X(SDL_InitSubSystem) X(SDL_QuitSubSystem) X(SDL_WasInit) X(SDL_Quit) X(SDL_SetHint)     \
  X(SDL_GetError) X(SDL_CreateWindow) X(SDL_DestroyWindow) X(SDL_GL_SetAttribute)                    \
  X(SDL_GL_CreateContext) X(SDL_GL_DeleteContext) X(SDL_GL_MakeCurrent) X(SDL_GL_SetSwapInterval)    \
  X(SDL_GL_GetDrawableSize) X(SDL_GL_SwapWindow) X(SDL_GL_GetProcAddress) X(SDL_PollEvent)           \
  X(SDL_GetKeyName) X(SDL_SetRelativeMouseMode) X(SDL_StartTextInput) X(SDL_StopTextInput)           \
  X(SDL_GameControllerOpen) X(SDL_GameControllerClose) X(SDL_GetPerformanceCounter)                  \
  X(SDL_GetPerformanceFrequency) X(SDL_ConvertSurfaceFormat) X(SDL_FreeSurface) X(SDL_LockSurface)   \
  X(SDL_UnlockSurface) X(TTF_Init) X(TTF_Quit) X(TTF_OpenFont) X(TTF_CloseFont) X(TTF_FontHeight)    \
  X(TTF_GlyphIsProvided32) X(TTF_GlyphMetrics32) X(TTF_RenderGlyph32_Blended) X(SDL_OpenURL)

// The calls the sound makes (SDL2_mixer); its codecs are the heaviest part, so it is loaded only
// when the window's sound starts.
#define FPS_SDL_MIXER_CALLS(X)                                                                        \
  X(Mix_OpenAudio) X(Mix_CloseAudio) X(Mix_AllocateChannels) X(Mix_QuickLoad_RAW) X(Mix_FreeChunk)   \
  X(Mix_PlayChannelTimed) X(Mix_HaltChannel) X(Mix_Playing) X(Mix_Pause) X(Mix_Paused) X(Mix_Resume) \
  X(Mix_Volume) X(Mix_SetPanning)

#define FPS_SDL_DECLARE_CALL(name) decltype(&::name) name = nullptr;

struct SdlVideoCalls {
  FPS_SDL_VIDEO_CALLS(FPS_SDL_DECLARE_CALL)
};

struct SdlMixerCalls {
  FPS_SDL_MIXER_CALLS(FPS_SDL_DECLARE_CALL)
};

class SdlLibrary {
 public:
  // Loads SDL2 and SDL2_ttf (once; later calls return the first result): null with the reason in
  // `error` when a library or one of its calls is missing.
  static const SdlVideoCalls* video(std::string& error);
  // Loads SDL2_mixer (once), after video().
  static const SdlMixerCalls* mixer(std::string& error);
  // Whether video() has loaded the libraries in this process (for tests and benchmarks).
  static bool videoLoaded();
};

// The loaded tables, for the code that runs only once a window is open (video() or mixer()
// succeeded before).
const SdlVideoCalls& sdl();
const SdlMixerCalls& mix();

}  // namespace backend
