/*
 * Connects one engine world to an SDL window, its GL context, sound and input devices. open builds
 * the pieces in order and attaches to the world last; the destructor detaches and takes them down.
 * Each world step ends in endFrame, which updates sound, draws, presents and pumps events. handle
 * either queues an event on the engine's input at once or stores it in Pending, which sample turns
 * into input when the engine asks. SDL itself is shared through a user count, so each successful
 * initSdl needs one quitSdl.
 */
#include "platform/backend/DesktopBackend.h"


#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <map>
#include <set>

#include "platform/backend/GatheredInput.h"
#include "platform/backend/GlFunctions.h"
#include "platform/backend/PngWriter.h"
#include "platform/backend/SdlAudio.h"
#include "platform/backend/SdlLibrary.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/CanvasSpace.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UiClick.h"

namespace backend {
namespace {

// Keys that press a named game button.
const std::map<SDL_Keycode, const char*> kKeyButtons = {
    {SDLK_SPACE, "Jump"}, {SDLK_c, "Crouch"}, {SDLK_r, "Reload"}, {SDLK_g, "Throw Grenade"}, {SDLK_h, "MediKit"},
    {SDLK_1, "Weapon1"}, {SDLK_2, "Weapon2"}, {SDLK_3, "Weapon3"}, {SDLK_4, "Weapon4"}, {SDLK_5, "Weapon5"},
    {SDLK_6, "Weapon6"}, {SDLK_7, "Weapon7"}, {SDLK_8, "Weapon8"}, {SDLK_9, "Weapon9"},
};
// Start and the shoulder buttons are absent because handle turns them into the Escape key and
// wheel steps.
const std::map<int, const char*> kPadButtons = {
    {SDL_CONTROLLER_BUTTON_A, "Jump"}, {SDL_CONTROLLER_BUTTON_B, "Crouch"}, {SDL_CONTROLLER_BUTTON_X, "Reload"},
    {SDL_CONTROLLER_BUTTON_Y, "Throw Grenade"}, {SDL_CONTROLLER_BUTTON_DPAD_UP, "MediKit"},
};

// One holder per process of SDL's subsystems: opened by the first backend, closed after the last.
int g_sdlUsers = 0;

bool initSdl(std::string& error) {
  std::string why;
  // The library has to be loaded before any call through sdl().
  if (!SdlLibrary::video(why)) {
    error = "no window library: " + why;
    return false;
  }
  // The count goes up inside the test, so a later user returns here with SDL already running, and
  // the first user must take its count back on each failure below.
  if (g_sdlUsers++ > 0) return true;
  sdl().SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers come as finger events only
  sdl().SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // the game's own quit path handles signals
  if (sdl().SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
    error = std::string("no display: ") + sdl().SDL_GetError();
    --g_sdlUsers;
    sdl().SDL_Quit();
    return false;
  }
  if (sdl().TTF_Init() != 0) {
    error = std::string("cannot start the font library: ") + sdl().SDL_GetError();
    --g_sdlUsers;
    sdl().SDL_Quit();
    return false;
  }
  return true;
}

void quitSdl() {
  if (--g_sdlUsers > 0) return;
  sdl().TTF_Quit();
  sdl().SDL_Quit();
}

// Opens a web address in the system browser through SDL's opener, which hands it to the desktop's
// URL handler as one argument of an argument vector (never through a shell). Only browser
// addresses go (Application::isBrowserAddress); the rest are kept in the run's list only.
bool openInBrowser(const std::string& url) {
  if (!engine::Application::isBrowserAddress(url)) {
    engine::World::current().log().info("OpenURL: not opened on the desktop (only web addresses are): " + url);
    return true;
  }
  if (sdl().SDL_OpenURL(url.c_str()) != 0) {
    engine::World::current().log().warning(std::string("OpenURL: the browser could not be started: ") + sdl().SDL_GetError());
    return false;
  }
  return true;
}

// SDL axes run from -32768 to 32767, so this scales them to about -1 to 1 before the shared stick
// handling.
float stick(Sint16 v) { return GatheredInput::stick(float(v) / 32767.0f); }

}  // namespace

// State gathered between samples: handle writes it as events arrive and sample reads it. The open
// pads are kept so that the destructor can close them.
struct DesktopBackend::Pending : GatheredInput {
  std::set<SDL_Keycode> held;              // movement keys down now
  std::vector<SDL_GameController*> pads;
};

DesktopBackend::DesktopBackend(engine::World& w, const DesktopOptions& o)
    : world_(w), options_(o), renderer_(std::make_unique<GlRenderer>()), pending_(std::make_unique<Pending>()), screen_(w) {}

bool DesktopBackend::displayAvailable(std::string* why) {
  // A screen a person looks at: X11 or Wayland (or a driver asked for by name). SDL would
  // otherwise also take the console's or an off-screen driver where nobody sees the window.
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) return false;
  std::string error;
  if (!SdlLibrary::video(error)) {
    if (why) *why = error;
    return false;
  }
  // A trial start and stop. If a backend is already open, this only moves the user count up and
  // down and leaves its SDL running.
  if (!initSdl(error)) return false;
  quitSdl();
  return true;
}

std::unique_ptr<DesktopBackend> DesktopBackend::open(engine::World& w, const DesktopOptions& o, std::string& error) {
  if (!initSdl(error)) return nullptr;
  // From here the object owns the SDL hold taken above: each early return destroys it, and its
  // destructor calls quitSdl. That is why the destructor must cope with a missing window, context
  // or listener.
  std::unique_ptr<DesktopBackend> b(new DesktopBackend(w, o));
  // The GL attributes must be set before the window is created, because SDL chooses the window's
  // pixel format from them.
  sdl().SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  sdl().SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  sdl().SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  sdl().SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  sdl().SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
  b->window_ = sdl().SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
  if (!b->window_) {
    error = std::string("cannot open a window: ") + sdl().SDL_GetError();
    return nullptr;
  }
  b->context_ = sdl().SDL_GL_CreateContext(b->window_);
  if (!b->context_) {
    error = std::string("no OpenGL ES 3.0 context: ") + sdl().SDL_GetError();
    return nullptr;
  }
  // The context must be current before the GL functions are loaded, and they must be loaded before
  // the renderer creates its objects.
  sdl().SDL_GL_MakeCurrent(b->window_, b->context_);
  sdl().SDL_GL_SetSwapInterval(o.vsync ? 1 : 0);
  // On a high-density screen the drawable can be larger than the window: a 1280 by 720 window at
  // scale 2 draws 2560 by 1440 pixels.
  sdl().SDL_GL_GetDrawableSize(b->window_, &b->width_, &b->height_);
  if (!GlFunctions::load(sdl().SDL_GL_GetProcAddress, error)) return nullptr;
  if (!b->renderer_->init(error)) return nullptr;
  if (o.sound) {
    SdlAudio::quietSoundLibrary();
    // Sound is optional: a failure here or in the device's open is logged as a warning, and the
    // game goes on without audio_.
    if (sdl().SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      w.log().warning(std::string("sound: no audio device (") + sdl().SDL_GetError() + "); playing silently");
    } else {
      b->audio_ = std::make_unique<SdlAudio>();
      std::string audioError;
      if (!b->audio_->open(audioError)) {
        w.log().warning("sound: " + audioError + "; playing silently");
        b->audio_.reset();
        sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
      }
    }
  }
  // The world is touched only now, after everything that can fail, so it never refers to a
  // half-built backend.
  engine::AppState& app = w.app();
  app.platform = "LinuxPlayer";
  app.screenWidth = b->width_;
  app.screenHeight = b->height_;
  app.safeInsets = o.safeInsets;
  app.drawing = true;
  app.urlOpener = openInBrowser;  // recorded as headless, and web addresses opened in the browser
  w.input().addSource(b.get());
  DesktopBackend* self = b.get();
  b->frameListener_ = w.frameEnded.AddListener([self] { self->endFrame(); });
  // The empty deleter makes this a plain pointer for lookup through of(); the caller's unique_ptr
  // stays the owner.
  w.setService(std::shared_ptr<DesktopBackend>(self, [](DesktopBackend*) {}));
  return b;
}

DesktopBackend* DesktopBackend::of(engine::World& w) { return w.service<DesktopBackend>(); }

DesktopBackend::~DesktopBackend() {
  // The listener goes first, since it holds a raw pointer to this object; it is still 0 when open
  // failed before attaching.
  if (frameListener_) world_.frameEnded.RemoveListener(frameListener_);
  world_.app().drawing = false;
  world_.app().urlOpener = nullptr;
  world_.input().removeSource(this);
  // Clears the service only if it still names this backend, so a newer one is left in place.
  if (world_.service<DesktopBackend>() == this) world_.setService(std::shared_ptr<DesktopBackend>());
  for (auto* p : pending_->pads) sdl().SDL_GameControllerClose(p);
  // The device object must go before the audio subsystem it plays through is closed.
  audio_.reset();
  if (audio_ == nullptr && sdl().SDL_WasInit(SDL_INIT_AUDIO)) sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
  if (context_) {
    // The renderer's GL objects go while their context is current.
    sdl().SDL_GL_MakeCurrent(window_, context_);
    renderer_.reset();
    sdl().SDL_GL_DeleteContext(context_);
  }
  if (window_) sdl().SDL_DestroyWindow(window_);
  // Gives back the hold taken in open; it comes last because the calls above still need SDL.
  quitSdl();
}

long long DesktopBackend::run(long long maxFrames) {
  long long frames = 0;
  Uint64 freq = sdl().SDL_GetPerformanceFrequency(), last = sdl().SDL_GetPerformanceCounter();
  // A maxFrames of 0 runs nothing and returns 0; a negative one leaves only closing or quitting to
  // end the loop.
  while (!closed_ && !world_.quitRequested() && (maxFrames < 0 || frames < maxFrames)) {
    Uint64 now = sdl().SDL_GetPerformanceCounter();
    // Real seconds since the last frame, at most a quarter second (a stall is not simulated).
    float dt = std::min(0.25f, float(double(now - last) / double(freq)));
    last = now;
    // The first frame has no earlier frame to measure from, so it uses the world's fixed step.
    // After that, a 2 s stall moves the game on by 0.25 s only, and the rest is dropped because
    // last has already moved on.
    world_.Step(frames == 0 ? world_.time().frameStep : dt);
    ++frames;
  }
  return frames;
}

void DesktopBackend::draw() {
  // The size is read again on every draw, so a resized window is followed without handling a
  // resize event.
  sdl().SDL_GL_GetDrawableSize(window_, &width_, &height_);
  world_.app().screenWidth = width_;
  world_.app().screenHeight = height_;
  // The renderer has to know which text field has the focus before it draws.
  renderer_->setFocusedField(screen_.focused());
  renderer_->render(world_, width_, height_);
}

void DesktopBackend::endFrame() {
  if (audio_) audio_->update(world_);
  draw();
  // Only the swap is timed, not the drawing: ticks times 1000 over ticks per second gives
  // milliseconds.
  const Uint64 t0 = sdl().SDL_GetPerformanceCounter();
  sdl().SDL_GL_SwapWindow(window_);
  presentMs_ = double(sdl().SDL_GetPerformanceCounter() - t0) * 1000.0 / double(sdl().SDL_GetPerformanceFrequency());
  // Events are pumped after presenting, so they count for the next frame's input.
  pumpEvents();
}

bool DesktopBackend::screenshot(const std::string& path, std::string& error) {
  draw();
  // The pixels are read before the swap, because the back buffer's content is undefined after it.
  // draw has just refreshed width_ and height_, so the sizes agree.
  std::vector<uint8_t> rgb = renderer_->readPixels(width_, height_);
  sdl().SDL_GL_SwapWindow(window_);
  return PngWriter::write(path, width_, height_, rgb, error);
}

void DesktopBackend::pumpEvents() {
  SDL_Event e;
  while (sdl().SDL_PollEvent(&e)) handle(e);
  // The game's cursor state: locked while playing gives mouse look in relative mode.
  bool wantRelative = world_.app().cursorLock == engine::CursorLockMode::Locked && !options_.hidden;
  // SDL is told only when the wanted state changes, not every frame. A hidden window never takes
  // the mouse.
  if (wantRelative != relative_) {
    relative_ = wantRelative;
    sdl().SDL_SetRelativeMouseMode(relative_ ? SDL_TRUE : SDL_FALSE);
  }
}

void DesktopBackend::pointer(float x, float y, bool down, bool isEvent) {
  screen_.pointer(x, y, height_, down, isEvent);
  // Plain movement and releases leave text input as it is; only a press can move the focus into or
  // out of a field.
  if (!isEvent || !down) return;
  if (screen_.focused()) sdl().SDL_StartTextInput();
  else sdl().SDL_StopTextInput();
}

void DesktopBackend::handle(const SDL_Event& e) {
  Pending& p = *pending_;
  engine::InputState& in = world_.input();
  switch (e.type) {
    case SDL_QUIT:
      closed_ = true;
      // Both are set: closed_ ends this backend's own loop, and the request reaches whoever else
      // steps the world.
      world_.requestQuit();
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) world_.Pause(true);
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) world_.Pause(false);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      bool down = e.type == SDL_KEYDOWN;
      // Auto-repeat is dropped, so a key held down counts as one press, and Backspace erases one
      // character per press.
      if (e.key.repeat) break;
      SDL_Keycode k = e.key.keysym.sym;
      // Only presses are kept from the game while a field has the focus. Releases pass on, so a
      // key that was down before the field was entered does not stay held.
      if (screen_.focused() && down) {
        if (k == SDLK_BACKSPACE) {
          screen_.eraseLast();
        } else if (k == SDLK_RETURN || k == SDLK_KP_ENTER || k == SDLK_ESCAPE) {
          screen_.endEntry();
          sdl().SDL_StopTextInput();
        }
        break;  // other keys type text (SDL_TEXTINPUT), they do not play
      }
      if (const char* name = sdl().SDL_GetKeyName(k); name && *name) in.queueKey(name, down);
      if (auto it = kKeyButtons.find(k); it != kKeyButtons.end()) in.queueButton(it->second, down);
      // Every key goes into the set, but sample asks only about the eight movement keys.
      if (down) p.held.insert(k);
      else p.held.erase(k);
      break;
    }
    case SDL_TEXTINPUT:
      screen_.typeText(e.text.text);
      break;
    case SDL_MOUSEMOTION:
      if (relative_) {
        // Movement adds up because several motion events can arrive between two samples.
        p.mouseDx += float(e.motion.xrel);
        p.mouseDy += float(e.motion.yrel);
      } else {
        pointer(float(e.motion.x), float(e.motion.y), false, false);
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      if (relative_) {
        // Playing: the buttons shoot and zoom.
        if (e.button.button == SDL_BUTTON_LEFT) p.mouseFire = down;
        if (e.button.button == SDL_BUTTON_RIGHT) p.mouseZoom = down;
      } else if (e.button.button == SDL_BUTTON_LEFT) {
        pointer(float(e.button.x), float(e.button.y), down, true);
      }
      // Releases are honoured in both mouse modes: if the cursor is unlocked while a button is
      // held, firing or zooming still stops when it is let go.
      if (!down && e.button.button == SDL_BUTTON_LEFT) p.mouseFire = false;
      if (!down && e.button.button == SDL_BUTTON_RIGHT) p.mouseZoom = false;
      break;
    }
    case SDL_MOUSEWHEEL:
      p.wheel += float(e.wheel.y);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      // SDL gives finger positions as fractions of the window, so x = 0.5 on a width of 1280
      // becomes 640. The last argument is 1 for down, -1 for up and 0 for a move.
      screen_.finger(e.tfinger.fingerId, e.tfinger.x * float(width_), e.tfinger.y * float(height_), height_,
                     e.type == SDL_FINGERDOWN ? 1 : e.type == SDL_FINGERUP ? -1 : 0);
      break;
    case SDL_CONTROLLERDEVICEADDED:
      // SDL also sends this event for pads that were connected before the start, so no separate
      // scan is needed.
      if (SDL_GameController* c = sdl().SDL_GameControllerOpen(e.cdevice.which)) p.pads.push_back(c);
      break;
    case SDL_CONTROLLERAXISMOTION:
      switch (e.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: p.padMoveX = stick(e.caxis.value); break;
        // SDL's vertical axes grow downwards; the sign is turned so that up is positive, as with
        // the W key in sample.
        case SDL_CONTROLLER_AXIS_LEFTY: p.padMoveY = -stick(e.caxis.value); break;
        case SDL_CONTROLLER_AXIS_RIGHTX: p.padLookX = stick(e.caxis.value); break;
        case SDL_CONTROLLER_AXIS_RIGHTY: p.padLookY = -stick(e.caxis.value); break;
        // The trigger runs from 0 to 32767, so it counts as pressed from just under half its
        // travel.
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: p.padFire = e.caxis.value > 16000; break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: p.padZoom = e.caxis.value > 16000; break;
        default: break;
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
      if (auto it = kPadButtons.find(e.cbutton.button); it != kPadButtons.end()) in.queueButton(it->second, down);
      // Sent under the key name SDL gives the keyboard's Escape, so both take the same path.
      if (e.cbutton.button == SDL_CONTROLLER_BUTTON_START) in.queueKey("Escape", down);
      // Each shoulder press counts as one wheel notch, right down and left up; releases add
      // nothing.
      if (down && e.cbutton.button == SDL_CONTROLLER_BUTTON_RIGHTSHOULDER) p.wheel -= 1;
      if (down && e.cbutton.button == SDL_CONTROLLER_BUTTON_LEFTSHOULDER) p.wheel += 1;
      break;
    }
    default:
      break;
  }
}

void DesktopBackend::sample(engine::InputState& in, float) {
  Pending& p = *pending_;
  // Each direction is 1 or 0 however many of its two keys are down, so D with the right arrow is
  // still 1, and A with D cancels to 0.
  auto held = [&](SDL_Keycode a, SDL_Keycode b) { return float(p.held.count(a) || p.held.count(b)); };
  p.sample(in, held(SDLK_d, SDLK_RIGHT) - held(SDLK_a, SDLK_LEFT), held(SDLK_w, SDLK_UP) - held(SDLK_s, SDLK_DOWN));
  // The pointer, touches and typed text were gathered by screen_, so it writes its own share after
  // the keys, mouse and pad.
  screen_.sample(in);
}

}  // namespace backend
