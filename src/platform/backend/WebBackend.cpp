#include "platform/backend/WebBackend.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string_view>
#include <vector>

#include "platform/backend/GatheredInput.h"
#include "platform/backend/GlFunctions.h"
#include "platform/backend/WebAudio.h"
#include "platform/engine/Application.h"
#include "platform/engine/World.h"

// What html5.h lacks (web/library_fps.js): the page's hide and show, the store's mirror, a new tab.
extern "C" {
void fps_open_url(const char* url);
void fps_page_on_hide(void (*closed)(void*), void* user);
void fps_safe_insets(float* leftRightTopBottom);
void fps_store_mirror();
int fps_store_mirror_flush();
}

namespace backend {
namespace {

// The key names the engine knows (the desktop's), by the browser's physical key code.
std::string keyName(std::string_view code) {
  if (code.size() == 4 && code.substr(0, 3) == "Key") return std::string(code.substr(3));
  if (code.size() == 6 && code.substr(0, 5) == "Digit") return std::string(code.substr(5));
  static const std::pair<std::string_view, const char*> kNames[] = {
      {"Escape", "Escape"}, {"Space", "Space"}, {"Enter", "Return"}, {"Backspace", "Backspace"},
      {"Tab", "Tab"}, {"ArrowUp", "Up"}, {"ArrowDown", "Down"}, {"ArrowLeft", "Left"}, {"ArrowRight", "Right"},
      {"ShiftLeft", "Left Shift"}, {"ShiftRight", "Right Shift"}, {"ControlLeft", "Left Ctrl"},
      {"ControlRight", "Right Ctrl"}, {"NumpadEnter", "Keypad Enter"},
  };
  for (const auto& [c, name] : kNames)
    if (c == code) return name;
  return "";
}

// Keys that press a named game button (as the desktop's).
const char* keyButton(std::string_view code) {
  static const std::pair<std::string_view, const char*> kButtons[] = {
      {"Space", "Jump"}, {"KeyC", "Crouch"}, {"KeyR", "Reload"}, {"KeyG", "Throw Grenade"}, {"KeyH", "MediKit"},
      {"Digit1", "Weapon1"}, {"Digit2", "Weapon2"}, {"Digit3", "Weapon3"}, {"Digit4", "Weapon4"},
      {"Digit5", "Weapon5"}, {"Digit6", "Weapon6"}, {"Digit7", "Weapon7"}, {"Digit8", "Weapon8"}, {"Digit9", "Weapon9"},
  };
  for (const auto& [c, name] : kButtons)
    if (c == code) return name;
  return nullptr;
}

// A standard-mapping controller's buttons that press a named game button.
constexpr std::pair<int, const char*> kPadButtons[] = {
    {0, "Jump"}, {1, "Crouch"}, {2, "Reload"}, {3, "Throw Grenade"}, {12, "MediKit"},
};
constexpr int kPadLeftShoulder = 4, kPadRightShoulder = 5, kPadLeftTrigger = 6, kPadRightTrigger = 7, kPadStart = 9;

float stick(double v) { return GatheredInput::stick(float(v)); }

// Opens a web address in a new tab of the browser (window.open with noopener: the new page gets
// no handle on this one). Only browser addresses go (Application::isBrowserAddress), as on the
// desktop; the rest are kept in the run's list only. The game asks within the frames after the
// player's tap, while the browser still counts it as the player's and lets the tab open.
bool openInNewTab(const std::string& url) {
  if (!engine::Application::isBrowserAddress(url)) {
    engine::World::current().log().info("OpenURL: not opened in the page (only web addresses are): " + url);
    return true;
  }
  fps_open_url(url.c_str());
  return true;
}

}  // namespace

struct WebBackend::Pending : GatheredInput {
  std::set<std::string> held;              // movement keys down now, by code
  bool locked = false;                     // the mouse pointer is locked to the canvas
  std::vector<bool> padButtons;            // last sampled, to see presses and releases
};

WebBackend::WebBackend(engine::World& w, const WebOptions& o)
    : world_(w), options_(o), renderer_(std::make_unique<GlRenderer>()), pending_(std::make_unique<Pending>()), screen_(w) {}

std::unique_ptr<WebBackend> WebBackend::open(engine::World& w, const WebOptions& o, std::string& error) {
  std::unique_ptr<WebBackend> b(new WebBackend(w, o));
  EmscriptenWebGLContextAttributes attrs;
  emscripten_webgl_init_context_attributes(&attrs);
  attrs.majorVersion = 2;
  attrs.minorVersion = 0;
  attrs.depth = EM_TRUE;
  attrs.antialias = EM_FALSE;
  attrs.alpha = EM_FALSE;
  attrs.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
  b->context_ = emscripten_webgl_create_context(o.canvas.c_str(), &attrs);
  if (b->context_ <= 0) {
    error = "this browser has no WebGL 2";
    return nullptr;
  }
  emscripten_webgl_make_context_current(b->context_);
  b->resize();
  // The calls are the page's own imports: looked up in the same table the desktop resolves.
  auto lookup = [](const char* name) -> void* { return emscripten_webgl_get_proc_address(name); };
  if (!GlFunctions::load(lookup, error)) return nullptr;
  if (!b->renderer_->init(error)) return nullptr;
  // A browser without a usable GPU draws in software (Chromium's SwiftShader), where every
  // instance of an instanced draw costs as much as a draw of its own.
  b->renderer_->setFlattenInstances(true);
  if (o.sound) {
    b->audio_ = std::make_unique<WebAudio>();
    std::string audioError;
    if (!b->audio_->open(audioError)) {
      w.log().warning("sound: " + audioError + "; playing silently");
      b->audio_.reset();
    }
  }
  engine::AppState& app = w.app();
  app.platform = "WebGLPlayer";
  app.screenWidth = b->width_;
  app.screenHeight = b->height_;
  app.urlOpener = openInNewTab;  // recorded as headless, and web addresses opened in a new tab
  w.input().addSource(b.get());
  WebBackend* self = b.get();
  b->frameListener_ = w.frameEnded.AddListener([self] { self->endFrame(); });
  w.setService(std::shared_ptr<WebBackend>(self, [](WebBackend*) {}));
  b->registerEvents();
  return b;
}

WebBackend* WebBackend::of(engine::World& w) { return w.service<WebBackend>(); }

WebBackend::~WebBackend() {
  closed_ = true;
  if (frameListener_) world_.frameEnded.RemoveListener(frameListener_);
  world_.input().removeSource(this);
  if (world_.service<WebBackend>() == this) world_.setService(std::shared_ptr<WebBackend>());
  emscripten_html5_remove_all_event_listeners();
  audio_.reset();
  if (context_ > 0) {
    emscripten_webgl_make_context_current(context_);
    renderer_.reset();
    emscripten_webgl_destroy_context(context_);
  }
}

void WebBackend::start() {
  emscripten_request_animation_frame_loop(
      [](double now, void* user) -> EM_BOOL { return static_cast<WebBackend*>(user)->frame(now) ? EM_TRUE : EM_FALSE; },
      this);
}

bool WebBackend::frame(double nowMs) {
  if (closed_ || world_.quitRequested()) return false;
  pollGamepads();
  // Real seconds since the last frame, at most a quarter second (a stall, a hidden page, is not
  // simulated).
  const float dt = lastMs_ < 0 ? world_.time().frameStep : std::min(0.25f, float((nowMs - lastMs_) / 1000.0));
  lastMs_ = nowMs;
  world_.Step(dt);
  ++frames_;
  if (world_.quitRequested()) {
    fps_store_mirror_flush();
    return false;
  }
  return true;
}

void WebBackend::resize() {
  double cssW = 0, cssH = 0;
  emscripten_get_element_css_size(options_.canvas.c_str(), &cssW, &cssH);
  const double ratio = emscripten_get_device_pixel_ratio();
  const int w = std::max(1, int(std::lround(cssW * ratio))), h = std::max(1, int(std::lround(cssH * ratio)));
  if (w != width_ || h != height_) {
    emscripten_set_canvas_element_size(options_.canvas.c_str(), w, h);
    width_ = w;
    height_ = h;
  }
  world_.app().screenWidth = width_;
  world_.app().screenHeight = height_;
  // What a notch or rounded corners take (the page's CSS safe-area insets), in canvas pixels.
  float insets[4] = {0, 0, 0, 0};
  fps_safe_insets(insets);
  world_.app().safeInsets = {float(insets[0] * ratio), float(insets[1] * ratio), float(insets[2] * ratio), float(insets[3] * ratio)};
}

void WebBackend::endFrame() {
  if (audio_) audio_->update(world_);
  resize();
  renderer_->setFocusedField(screen_.focused());
  renderer_->render(world_, width_, height_);
  // The store's file lives in memory; what the frame committed goes to IndexedDB now (one
  // transaction, so a closed tab keeps the last mirrored commit whole).
  fps_store_mirror();
  // The game's cursor state: locked while playing gives mouse look (the browser locks the
  // pointer only on a click, so the request waits for the next one).
  const bool wantLock = world_.app().cursorLock == engine::CursorLockMode::Locked;
  if (!wantLock && pending_->locked) emscripten_exit_pointerlock();
  if (wantLock && !pending_->locked && !screen_.fingersDown()) emscripten_request_pointerlock(options_.canvas.c_str(), EM_TRUE);
}

void WebBackend::key(const std::string& code, const std::string& text, bool down) {
  Pending& p = *pending_;
  engine::InputState& in = world_.input();
  if (screen_.focused() && down) {
    if (code == "Backspace") screen_.eraseLast();
    else if (code == "Enter" || code == "NumpadEnter" || code == "Escape") screen_.endEntry();
    else if (!text.empty()) screen_.typeText(text);
    return;  // keys type text while a field has the focus, they do not play
  }
  if (std::string name = keyName(code); !name.empty()) in.queueKey(name, down);
  if (const char* b = keyButton(code)) in.queueButton(b, down);
  if (down) p.held.insert(code);
  else p.held.erase(code);
}

void WebBackend::pollGamepads() {
  if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return;
  Pending& p = *pending_;
  engine::InputState& in = world_.input();
  const int n = emscripten_get_num_gamepads();
  for (int i = 0; i < n; ++i) {
    EmscriptenGamepadEvent g;
    if (emscripten_get_gamepad_status(i, &g) != EMSCRIPTEN_RESULT_SUCCESS || !g.connected) continue;
    if (std::string_view(g.mapping) != "standard") continue;
    p.padMoveX = g.numAxes > 1 ? stick(g.axis[0]) : 0;
    p.padMoveY = g.numAxes > 1 ? -stick(g.axis[1]) : 0;
    p.padLookX = g.numAxes > 3 ? stick(g.axis[2]) : 0;
    p.padLookY = g.numAxes > 3 ? -stick(g.axis[3]) : 0;
    p.padFire = g.numButtons > kPadRightTrigger && g.analogButton[kPadRightTrigger] > 0.5;
    p.padZoom = g.numButtons > kPadLeftTrigger && g.analogButton[kPadLeftTrigger] > 0.5;
    p.padButtons.resize(std::size_t(std::max(0, g.numButtons)), false);
    for (int b = 0; b < g.numButtons && b < 64; ++b) {
      const bool down = g.digitalButton[b], was = p.padButtons[std::size_t(b)];
      if (down == was) continue;
      p.padButtons[std::size_t(b)] = down;
      for (const auto& [index, name] : kPadButtons)
        if (index == b) in.queueButton(name, down);
      if (b == kPadStart) in.queueKey("Escape", down);
      if (down && b == kPadRightShoulder) p.wheel -= 1;
      if (down && b == kPadLeftShoulder) p.wheel += 1;
    }
    return;  // the first standard controller plays
  }
}

void WebBackend::pageHidden(bool hidden) {
  world_.Pause(hidden);
  if (hidden) fps_store_mirror_flush();
}

void WebBackend::pageClosed() {
  if (closed_) return;
  world_.requestQuit();
  fps_store_mirror_flush();
  closed_ = true;
}

void WebBackend::registerEvents() {
  const char* canvas = options_.canvas.c_str();
  // Touch: every finger, in canvas pixels (the event's CSS pixels times the pixel ratio).
  auto onTouch = [](int type, const EmscriptenTouchEvent* e, void* user) -> EM_BOOL {
    auto* self = static_cast<WebBackend*>(user);
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(self->options_.canvas.c_str(), &cssW, &cssH);
    const float sx = cssW > 0 ? float(self->width_ / cssW) : 1, sy = cssH > 0 ? float(self->height_ / cssH) : 1;
    const int change = type == EMSCRIPTEN_EVENT_TOUCHSTART ? 1 : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? 0 : -1;
    for (int i = 0; i < e->numTouches; ++i)
      if (e->touches[i].isChanged)
        self->screen_.finger(e->touches[i].identifier, float(e->touches[i].targetX) * sx, float(e->touches[i].targetY) * sy,
                             self->height_, change);
    return EM_TRUE;  // no emulated mouse events, no scrolling or zooming of the page
  };
  emscripten_set_touchstart_callback(canvas, this, EM_TRUE, onTouch);
  emscripten_set_touchmove_callback(canvas, this, EM_TRUE, onTouch);
  emscripten_set_touchend_callback(canvas, this, EM_TRUE, onTouch);
  emscripten_set_touchcancel_callback(canvas, this, EM_TRUE, onTouch);

  auto onMouse = [](int type, const EmscriptenMouseEvent* e, void* user) -> EM_BOOL {
    auto* self = static_cast<WebBackend*>(user);
    Pending& p = *self->pending_;
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(self->options_.canvas.c_str(), &cssW, &cssH);
    const float sx = cssW > 0 ? float(self->width_ / cssW) : 1, sy = cssH > 0 ? float(self->height_ / cssH) : 1;
    const float x = float(e->targetX) * sx, y = float(e->targetY) * sy;
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
      if (p.locked) {
        p.mouseDx += float(e->movementX);
        p.mouseDy += float(e->movementY);
      } else {
        self->screen_.pointer(x, y, self->height_, false, false);
      }
      return EM_TRUE;
    }
    const bool down = type == EMSCRIPTEN_EVENT_MOUSEDOWN;
    if (p.locked) {
      // Playing: the buttons shoot and zoom.
      if (e->button == 0) p.mouseFire = down;
      if (e->button == 2) p.mouseZoom = down;
    } else if (e->button == 0) {
      self->screen_.pointer(x, y, self->height_, down, true);
    }
    if (!down && e->button == 0) p.mouseFire = false;
    if (!down && e->button == 2) p.mouseZoom = false;
    return EM_TRUE;
  };
  emscripten_set_mousedown_callback(canvas, this, EM_TRUE, onMouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, onMouse);
  emscripten_set_mousemove_callback(canvas, this, EM_TRUE, onMouse);
  emscripten_set_wheel_callback(canvas, this, EM_TRUE, [](int, const EmscriptenWheelEvent* e, void* user) -> EM_BOOL {
    static_cast<WebBackend*>(user)->pending_->wheel += e->deltaY < 0 ? 1.0f : e->deltaY > 0 ? -1.0f : 0.0f;
    return EM_TRUE;
  });
  emscripten_set_pointerlockchange_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE,
                                            [](int, const EmscriptenPointerlockChangeEvent* e, void* user) -> EM_BOOL {
                                              static_cast<WebBackend*>(user)->pending_->locked = e->isActive;
                                              return EM_TRUE;
                                            });

  auto onKey = [](int type, const EmscriptenKeyboardEvent* e, void* user) -> EM_BOOL {
    if (e->repeat) return EM_TRUE;
    // One printable character (not with a command key) is text for a focused field.
    std::string text = (std::string_view(e->key).size() <= 4 && !e->ctrlKey && !e->metaKey && std::string_view(e->key).size() > 0 &&
                        std::string_view(e->key).find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") != 0)
                           ? std::string(e->key)
                           : std::string();
    if (text.size() > 1 && (uint8_t(text[0]) & 0x80) == 0) text.clear();  // "Tab", "F1": names, not text
    static_cast<WebBackend*>(user)->key(e->code, text, type == EMSCRIPTEN_EVENT_KEYDOWN);
    // The browser keeps its own keys (reload, devtools); the game's are the game's.
    return std::string_view(e->code).substr(0, 1) == "F" && std::string_view(e->code).size() <= 3 ? EM_FALSE : EM_TRUE;
  };
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);

  emscripten_set_visibilitychange_callback(this, EM_TRUE, [](int, const EmscriptenVisibilityChangeEvent* e, void* user) -> EM_BOOL {
    static_cast<WebBackend*>(user)->pageHidden(e->hidden);
    return EM_TRUE;
  });
  fps_page_on_hide([](void* user) { static_cast<WebBackend*>(user)->pageClosed(); }, this);
}

void WebBackend::sample(engine::InputState& in, float) {
  Pending& p = *pending_;
  auto held = [&](const char* a, const char* b) { return float(p.held.count(a) || p.held.count(b)); };
  p.sample(in, held("KeyD", "ArrowRight") - held("KeyA", "ArrowLeft"), held("KeyW", "ArrowUp") - held("KeyS", "ArrowDown"));
  screen_.sample(in);
}

}  // namespace backend
