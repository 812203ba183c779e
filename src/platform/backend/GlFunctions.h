#pragma once
// The OpenGL ES 3.0 calls the renderer makes, looked up through the window library once a context
// exists (SDL_GL_GetProcAddress), so the process links no GL library: a headless run never loads
// the graphics driver stack. One table per process; a context made later by the same driver
// shares the same entry points.
#include <GLES3/gl3.h>

#include <string>

namespace backend {

#define FPS_GL_CALLS(X) \
  X(glActiveTexture) X(glAttachShader) X(glBindBuffer) X(glBindTexture) \
  X(glBindVertexArray) X(glBlendFunc) X(glBufferData) X(glClear) \
  X(glClearColor) X(glCompileShader) X(glCreateProgram) X(glCreateShader) \
  X(glCullFace) X(glDeleteBuffers) X(glDeleteProgram) X(glDeleteShader) \
  X(glDeleteTextures) X(glDeleteVertexArrays) X(glDepthFunc) X(glDepthMask) \
  X(glDisable) X(glDrawArrays) X(glDrawElements) X(glDrawElementsInstanced) X(glEnable) \
  X(glEnableVertexAttribArray) X(glFrontFace) X(glGenBuffers) X(glGenTextures) \
  X(glGenVertexArrays) X(glGenerateMipmap) X(glGetProgramInfoLog) X(glGetProgramiv) \
  X(glGetShaderInfoLog) X(glGetShaderiv) X(glGetUniformLocation) X(glLinkProgram) \
  X(glPixelStorei) X(glReadPixels) X(glScissor) X(glShaderSource) X(glTexImage2D) \
  X(glTexParameteri) X(glTexSubImage2D) X(glUniform1f) X(glUniform1i) \
  X(glUniform2f) X(glUniform3f) X(glUniformMatrix4fv) X(glUseProgram) \
  X(glVertexAttribDivisor) X(glVertexAttribPointer) X(glViewport) \
  X(glGenFramebuffers) X(glDeleteFramebuffers) X(glBindFramebuffer) X(glFramebufferRenderbuffer) \
  X(glCheckFramebufferStatus) X(glGenRenderbuffers) X(glDeleteRenderbuffers) X(glBindRenderbuffer) \
  X(glRenderbufferStorage) X(glBlitFramebuffer) X(glBufferSubData)

struct GlCalls {
#define FPS_GL_DECLARE_CALL(name) decltype(&::name) name = nullptr;
  FPS_GL_CALLS(FPS_GL_DECLARE_CALL)
#undef FPS_GL_DECLARE_CALL
};

class GlFunctions {
 public:
  // Looks every call up with `lookup` (the window library's): false with `error` naming the first
  // missing one. Called after the first context is made current, before any GL call.
  static bool load(void* (*lookup)(const char*), std::string& error);
};

// The loaded table (GlFunctions::load succeeded before).
const GlCalls& gl();

}  // namespace backend
