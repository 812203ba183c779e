#pragma once
// Input as the game reads it: keys ("Escape" is back), named buttons ("Fire", "Reload", "Zoom",
// "Jump", "Crouch", touch-control names), axes ("Horizontal", "Vertical", "Mouse X", "Mouse Y"),
// the primary pointer, and the fingers on the screen (every finger its own touch, so a thumb on
// the move pad and one on the look area or a button work at once). Sampled once per frame,
// before Update: queued events are applied, then every registered input source (the bot, a
// backend, the touch pads) writes its state.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

struct ButtonState {
  bool held = false;
  bool down = false;  // went down this frame
  bool up = false;    // went up this frame
};

// One finger on the screen, as it stands this frame. Positions are window pixels, y up from the
// bottom (as the pointer's). A finger that went down and up between two frames is seen Began in
// one frame and Ended in the next; an Ended touch is gone in the frame after.
enum class TouchPhase { Began, Moved, Stationary, Ended };
struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 startPosition;  // where it went down
  Vector2 deltaPosition;  // moved since the last frame
  TouchPhase phase = TouchPhase::Began;
  bool ended() const { return phase == TouchPhase::Ended; }
};

class InputState;

// Something that drives input every frame (the bot, the desktop backend).
class InputSource {
 public:
  virtual ~InputSource() = default;
  virtual void sample(InputState& input, float unscaledDeltaTime) = 0;
};

class InputState {
 public:
  template <class V>
  using Named = std::vector<std::pair<std::string, V>>;
  // Everything the game reads, as the frame's sampling left it: what a recorded session keeps
  // of each frame, and what a replay puts back. Names appear in the order first written.
  struct Sampled {
    Named<ButtonState> keys, buttons;
    Named<float> axes;
    ButtonState pointerState;
    Vector2 pointer;
    std::vector<Touch> touches;  // every finger on the screen
  };
  void snapshot(Sampled& out) const;  // copies into `out`, reusing its storage
  void restore(const Sampled& s);

  // --- reading (the game) ---
  bool GetKey(std::string_view key) const { return state(keys_, key).held; }
  bool GetKeyDown(std::string_view key) const { return state(keys_, key).down; }
  bool GetKeyUp(std::string_view key) const { return state(keys_, key).up; }
  bool GetButton(std::string_view b) const { return state(buttons_, b).held; }
  bool GetButtonDown(std::string_view b) const { return state(buttons_, b).down; }
  bool GetButtonUp(std::string_view b) const { return state(buttons_, b).up; }
  float GetAxis(std::string_view axis) const;
  Vector2 pointerPosition() const { return pointer_; }
  bool pointerDown() const { return pointerState_.down; }
  bool pointerHeld() const { return pointerState_.held; }
  bool pointerUp() const { return pointerState_.up; }
  // The fingers on the screen this frame, in the order they went down.
  const std::vector<Touch>& touches() const { return touches_; }
  int touchCount() const { return int(touches_.size()); }
  const Touch* touch(int fingerId) const;

  // --- queuing (driver, backends): applied at the next sampling, in order ---
  void queueKey(std::string key, bool down) { queue_.push_back({Kind::Key, std::move(key), down, {}}); }
  void queueButton(std::string button, bool down) { queue_.push_back({Kind::Button, std::move(button), down, {}}); }
  void queuePointer(Vector2 pos, bool down) { queue_.push_back({Kind::Pointer, {}, down, pos}); }
  // A finger went down, moved (`down` true) or lifted (`down` false) at `pos`.
  void queueTouch(int fingerId, Vector2 pos, bool down) {
    queue_.push_back({Kind::Touch, std::to_string(fingerId), down, pos, fingerId});
  }

  // --- writing (input sources, during sampling) ---
  // Sets a button held or released; down/up flags follow from the change.
  void setButton(std::string_view b, bool held);
  void setKey(std::string_view k, bool held);
  void setAxis(std::string_view axis, float v);
  // Moves the primary pointer and sets it held or released; down/up flags follow from the change.
  void setPointer(Vector2 pos, bool held);

  void addSource(InputSource* s);
  void removeSource(InputSource* s);

  // The world calls this once per frame.
  void sample(float unscaledDeltaTime);

 private:
  enum class Kind { Key, Button, Pointer, Touch };
  struct Queued {
    Kind kind;
    std::string name;
    bool down;
    Vector2 pos;
    int fingerId = 0;
  };
  // Applies one queued finger event; false when it must wait for the next frame (a lift of a
  // finger that went down this frame).
  bool applyTouch(const Queued& q);
  // A handful of names each (a dozen buttons, four axes), read many times a frame: a flat list
  // searched in order beats a tree of strings.
  template <class V>
  static const V* find(const Named<V>& m, std::string_view k) {
    for (const auto& e : m)
      if (e.first == k) return &e.second;
    return nullptr;
  }
  static const ButtonState& state(const Named<ButtonState>& m, std::string_view k);
  static void set(Named<ButtonState>& m, std::string_view k, bool held);

  Named<ButtonState> keys_, buttons_;
  Named<float> axes_;
  ButtonState pointerState_;
  Vector2 pointer_;
  std::vector<Touch> touches_;
  std::vector<Queued> queue_;
  std::vector<InputSource*> sources_;
};

// Facade over the current world's input.
struct Input {
  static bool GetKey(std::string_view k);
  static bool GetKeyDown(std::string_view k);
  static bool GetKeyUp(std::string_view k);
  static bool GetButton(std::string_view b);
  static bool GetButtonDown(std::string_view b);
  static bool GetButtonUp(std::string_view b);
  static float GetAxis(std::string_view a);
};

}  // namespace engine
