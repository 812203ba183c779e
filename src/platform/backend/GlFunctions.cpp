/*
 * Fills one process-wide table of OpenGL entry points through a lookup function, and aborts the
 * process if the table is asked for before it is filled.
 */
#include "platform/backend/GlFunctions.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace backend {
namespace {
GlCalls g_gl;
std::atomic<bool> g_loaded{false};
}  // namespace

bool GlFunctions::load(void* (*lookup)(const char*), std::string& error) {
  if (g_loaded) return true;
  // A missing call returns early with g_gl untouched.
  GlCalls t;
#define FPS_GL_RESOLVE_CALL(name)                                         \
  if (!(t.name = reinterpret_cast<decltype(t.name)>(lookup(#name)))) {    \
    error = std::string("the graphics driver has no ") + #name;           \
    return false;                                                         \
  }
  FPS_GL_CALLS(FPS_GL_RESOLVE_CALL)
#undef FPS_GL_RESOLVE_CALL
  g_gl = t;
  // Stored after the copy, so a thread for which gl() sees true also sees the full table.
  g_loaded = true;
  return true;
}

const GlCalls& gl() {
  if (!g_loaded) {  // a GL call before a context existed: a fault of ours, stopped loudly
    std::fputs("fpsgame: an OpenGL call was made before the driver was loaded\n", stderr);
    std::abort();
  }
  return g_gl;
}

}  // namespace backend
