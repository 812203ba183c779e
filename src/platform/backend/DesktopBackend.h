#pragma once
// The desktop backend: an SDL2 window with an OpenGL ES 3.0 context, the real clock, the event
// pump feeding the engine's input, the renderer and the sound. Attached to a world for its life
// (which must be shorter than the world's): every frame the world steps (whoever steps it: the
// backend's own loop, the scenario driver, the autoplay bot) is drawn, sounded and presented
// at its end, and the events that came meanwhile are handed to the next frame's input.
//
// Controls: mouse look while the cursor is locked (the game locks it while playing), WASD or the
// arrows move, Space jumps, C crouches, R reloads, the left button fires, the right button
// zooms, G throws a grenade, H uses a medical kit, 1-9 and the wheel pick weapons, Escape is
// back and pause. Every finger is its own touch in the engine's input (the move pad, the look
// area and the hold buttons read those) and presses the button it went down on; the first finger
// also drives the primary pointer. A game
// controller's sticks move and look, the right trigger fires, the left zooms, A jumps, B
// crouches, X reloads, Y throws, the shoulders pick weapons, Start is Escape. Closing the window
// quits through the game's quit path; losing focus pauses through the engine's pause path.
#include <memory>
#include <string>

#include "platform/backend/GlRenderer.h"
#include "platform/engine/Input.h"
#include "platform/engine/ui/CanvasSpace.h"

struct SDL_Window;
typedef void* SDL_GLContext;
union SDL_Event;

namespace engine { class World; }

namespace backend {

class SdlAudio;

struct DesktopOptions {
  int width = 1280, height = 720;  // window size in pixels
  bool fullscreen = false;
  bool vsync = true;               // off in tests and benchmarks, which run as fast as they can
  bool sound = true;
  bool hidden = false;             // no window on screen (tests and benchmarks still render)
  engine::ui::SafeInsets safeInsets;  // pixels a phone's notch would take (the desktop has none)
  std::string title = "fpsgame";
};

class DesktopBackend : public engine::InputSource {
 public:
  // Opens the window, the GL context, the renderer and (if asked) the sound. Null with `error`
  // set when there is no display or a piece cannot be had.
  static std::unique_ptr<DesktopBackend> open(engine::World& w, const DesktopOptions& o, std::string& error);
  // The backend attached to `w`, or null (headless).
  static DesktopBackend* of(engine::World& w);
  // Whether SDL can reach a display here (without opening anything lasting). When a display is
  // named but the window's libraries cannot be loaded, `why` says so.
  static bool displayAvailable(std::string* why = nullptr);
  ~DesktopBackend() override;
  DesktopBackend(const DesktopBackend&) = delete;
  DesktopBackend& operator=(const DesktopBackend&) = delete;

  // The interactive loop on the real clock: runs frames until the game quits or the window is
  // closed, or `maxFrames` frames (< 0: no limit). Returns the frames run.
  long long run(long long maxFrames = -1);
  // Draws the world as it is now and saves the picture as a PNG; false with `error` set.
  bool screenshot(const std::string& path, std::string& error);
  // The last drawn frame's statistics.
  const RenderStats& stats() const { return renderer_->stats(); }
  // Milliseconds the last frame's present (the buffer swap, which waits for the driver) took.
  double presentMs() const { return presentMs_; }
  GlRenderer& renderer() { return *renderer_; }
  SdlAudio* audio() const { return audio_.get(); }
  int width() const { return width_; }
  int height() const { return height_; }
  bool closed() const { return closed_; }

  // Handles every SDL event waiting now (the frame's end does this too).
  void pumpEvents();
  // engine::InputSource: writes what the events said into the frame's input.
  void sample(engine::InputState& input, float unscaledDeltaTime) override;

 private:
  DesktopBackend(engine::World& w, const DesktopOptions& o);
  void endFrame();  // after each world frame: audio, draw, present, pump
  void draw();
  void handle(const SDL_Event& e);
  void pointer(float x, float y, bool down, bool isEvent);
  // A finger went down (change 1), moved (0) or lifted (-1) at window pixels x, y (y down).
  void finger(long long sdlId, float x, float y, int change);
  struct Pending;

  engine::World& world_;
  DesktopOptions options_;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  std::unique_ptr<GlRenderer> renderer_;  // reset while the context is current
  std::unique_ptr<SdlAudio> audio_;
  std::unique_ptr<Pending> pending_;
  int width_ = 0, height_ = 0;
  bool closed_ = false;
  bool relative_ = false;
  double presentMs_ = 0;
  unsigned long long frameListener_ = 0;
};

}  // namespace backend
