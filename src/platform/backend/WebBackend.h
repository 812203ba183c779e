#pragma once
// The browser backend (built only for the page): the canvas and its WebGL 2 context (OpenGL ES
// 3.0, drawn by the same renderer as the desktop), the browser's events feeding the engine's
// input, the frames from the browser's animation callback on the real clock, sound through
// WebAudio and the store mirrored to the browser's persistent storage (IndexedDB).
//
// Controls as on the desktop: every finger is its own touch in the engine's input (the move pad,
// the look area, the hold buttons) and presses the button it went down on, the first one also
// drives the primary pointer (ScreenPointer); the mouse and keys as the
// desktop's (mouse look while the pointer is locked); a standard game controller's sticks move
// and look, the right trigger fires, the left zooms, A jumps, B crouches, X reloads, Y throws,
// the shoulders pick weapons, D-pad up heals, Start is Escape. A hidden page pauses through the
// engine's pause path and a shown one resumes; closing the page quits through the game's quit
// path (the store committed and mirrored). Web addresses the game opens go to a new tab.
#include <memory>
#include <string>

#include "platform/backend/GlRenderer.h"
#include "platform/backend/ScreenPointer.h"
#include "platform/engine/Input.h"

namespace engine { class World; }

namespace backend {

struct WebOptions {
  std::string canvas = "#canvas";  // CSS selector of the page's canvas
  bool sound = true;
};

class WebAudio;

class WebBackend : public engine::InputSource {
 public:
  // Makes the WebGL 2 context on the canvas, the renderer and (if asked) the sound. Null with
  // `error` set when the browser has no WebGL 2.
  static std::unique_ptr<WebBackend> open(engine::World& w, const WebOptions& o, std::string& error);
  // The backend attached to `w`, or null.
  static WebBackend* of(engine::World& w);
  ~WebBackend() override;
  WebBackend(const WebBackend&) = delete;
  WebBackend& operator=(const WebBackend&) = delete;

  // Hands the frames to the browser's animation callback and returns at once: each callback runs
  // one world frame of the real time since the last one (at most a quarter second) until the
  // game quits or the page closes.
  void start();
  const RenderStats& stats() const { return renderer_->stats(); }
  int width() const { return width_; }
  int height() const { return height_; }
  long long frames() const { return frames_; }

  // engine::InputSource: writes what the events said into the frame's input.
  void sample(engine::InputState& input, float unscaledDeltaTime) override;

  struct Pending;  // what the events said since the last frame (WebBackend.cpp)

 private:
  WebBackend(engine::World& w, const WebOptions& o);
  bool frame(double nowMs);  // one animation callback; false stops the callbacks
  void endFrame();           // after each world frame: sound, draw, mirror the store
  void resize();
  void pollGamepads();
  void key(const std::string& code, const std::string& text, bool down);
  void pageHidden(bool hidden);
  void pageClosed();
  void registerEvents();

  engine::World& world_;
  WebOptions options_;
  int context_ = 0;  // the WebGL context handle
  std::unique_ptr<GlRenderer> renderer_;
  std::unique_ptr<WebAudio> audio_;
  std::unique_ptr<Pending> pending_;
  ScreenPointer screen_;  // the mouse and the fingers on the canvas
  int width_ = 0, height_ = 0;
  double lastMs_ = -1;
  long long frames_ = 0;
  bool closed_ = false;
  unsigned long long frameListener_ = 0;
};

}  // namespace backend
