/*
 * Fills two tables of function pointers from shared libraries opened at run time, and hands them
 * out. video() and mixer() each run load() once through a function-local static, so a failure is
 * remembered as well and its message is given again on later calls. sdl() and mix() then return
 * the tables without loading anything, so the matching loader must have succeeded first.
 */
#include "platform/backend/SdlLibrary.h"

#include <dlfcn.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <vector>

namespace backend {
namespace {

struct Loaded {
  bool ok = false;
  std::string error;
};

// dlopen `names` in order, then resolve every call of `table` from the last one opened or any
// earlier (the font and mixer libraries call into SDL2 through their own links to it).
template <class Table, class Resolve>
Loaded load(std::initializer_list<const char*> names, Table& table, Resolve resolve) {
  Loaded r;
  std::vector<void*> handles;
  for (const char* n : names) {
    // RTLD_NOW makes unresolved symbols fail here rather than at a first call; RTLD_LOCAL keeps
    // the library's symbols out of the global scope.
    void* h = ::dlopen(n, RTLD_NOW | RTLD_LOCAL);
    if (!h) {
      const char* why = ::dlerror();
      r.error = std::string("cannot load ") + n + (why ? std::string(": ") + why : std::string());
      return r;
    }
    handles.push_back(h);
  }
  auto find = [&](const char* symbol) -> void* {
    for (void* h : handles)
      if (void* p = ::dlsym(h, symbol)) return p;
    return nullptr;
  };
  // The resolver returns the name of the first call it cannot find, or null when the table is
  // complete.
  if (const char* missing = resolve(table, find)) {
    r.error = std::string(missing) + " is missing from the window's libraries";
    return r;
  }
  r.ok = true;
  return r;
}

SdlVideoCalls g_video;
SdlMixerCalls g_mixer;
std::atomic<bool> g_videoLoaded{false};

// Expands inside a resolver whose parameters are named t and find. It casts the address to the
// field's own type and leaves the resolver at the first missing name.
#define FPS_SDL_RESOLVE_CALL(name)                                              \
  if (!(t.name = reinterpret_cast<decltype(t.name)>(find(#name)))) return #name;

}  // namespace

const SdlVideoCalls* SdlLibrary::video(std::string& error) {
  static const Loaded loaded = [] {
    Loaded r = load({"libSDL2-2.0.so.0", "libSDL2_ttf-2.0.so.0"}, g_video, [](SdlVideoCalls& t, auto find) -> const char* {
      FPS_SDL_VIDEO_CALLS(FPS_SDL_RESOLVE_CALL)
      return nullptr;
    });
    // Set only after the whole table is filled, since sdl() takes this flag as leave to hand it
    // out.
    g_videoLoaded = r.ok;
    return r;
  }();
  if (!loaded.ok) error = loaded.error;
  return loaded.ok ? &g_video : nullptr;
}

const SdlMixerCalls* SdlLibrary::mixer(std::string& error) {
  static const Loaded loaded = [] {
    return load({"libSDL2-2.0.so.0", "libSDL2_mixer-2.0.so.0"}, g_mixer, [](SdlMixerCalls& t, auto find) -> const char* {
      FPS_SDL_MIXER_CALLS(FPS_SDL_RESOLVE_CALL)
      return nullptr;
    });
  }();
  if (!loaded.ok) error = loaded.error;
  return loaded.ok ? &g_mixer : nullptr;
}

bool SdlLibrary::videoLoaded() { return g_videoLoaded.load(); }

const SdlVideoCalls& sdl() {
  if (!g_videoLoaded) {  // a call before the window opened: a fault of ours, stopped loudly
    std::fputs("fpsgame: the window library was called before it was loaded\n", stderr);
    std::abort();
  }
  return g_video;
}

const SdlMixerCalls& mix() { return g_mixer; }

}  // namespace backend
