#pragma once
// The mouse and the fingers on a window's screen, as every window backend (the desktop's, the
// page's) hands them to the game: the primary pointer hovers, presses and clicks the on-screen
// buttons and focuses input fields; every finger is its own touch in the engine's input and
// presses the button it went down on, clicking it when it lifts there; the first finger down
// (while no other drives it) also drives the primary pointer. Positions are window pixels with
// y down from the top, as windows give them; the engine's are y up from the bottom.
#include <string_view>
#include <vector>

#include "platform/engine/Input.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
class World;
namespace ui { class InputField; }
}  // namespace engine

namespace backend {

class ScreenPointer {
 public:
  explicit ScreenPointer(engine::World& w) : world_(w) {}

  // The mouse (or what stands for it) at x, y of a screen `height` pixels high: a move
  // (`isEvent` false) hovers; a press (`down`) presses the button there and focuses the input
  // field there (a press elsewhere ends an entry); a release clicks the button it went down on
  // if it is still there.
  void pointer(float x, float y, int height, bool down, bool isEvent);
  // A finger went down (change 1), moved (0) or lifted (-1); `windowId` is the window's own id.
  void finger(long long windowId, float x, float y, int height, int change);
  bool fingersDown() const { return !fingers_.empty(); }

  // The input field taking typed text, or null.
  engine::ui::InputField* focused() const { return focused_.get(); }
  // Typing into the focused field: text added, the last character erased, the entry ended (its
  // text typed in as the field's result).
  void typeText(std::string_view text);
  void eraseLast();
  void endEntry();

  // Writes the primary pointer into the frame's input: a tap between two frames holds it for
  // one frame, so the game sees it go down. Written only while the mouse or a finger is at work,
  // so a script's pointer taps hold.
  void sample(engine::InputState& in);

 private:
  struct Finger {
    long long windowId;
    int id;  // the engine's: small, reused once lifted
    engine::Ref<engine::GameObject> pressed;
  };
  engine::World& world_;
  engine::Vector2 pointer_;  // y up from the bottom (the engine's pointer)
  bool held_ = false;
  bool tapped_ = false;      // went down and up since the last frame
  bool moved_ = false;       // an event moved or pressed it since the last frame
  engine::Ref<engine::GameObject> pressed_;  // the button the pointer went down on
  engine::Ref<engine::GameObject> hovered_;
  engine::Ref<engine::ui::InputField> focused_;
  std::vector<Finger> fingers_;
  int pointerFinger_ = -1;
};

}  // namespace backend
