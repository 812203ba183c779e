#pragma once
// What a recorded or replayed session sees of a world: every way the world is reached from
// outside the game. A world has at most one tap (World::setSessionTap); the recorder writes what
// passes through it, the replayer feeds the same from its file. The points, in frame order:
//   - between two frames, things done to the world from outside (a click, a slider, text typed,
//     the application paused or resumed, quit, a scene asked for, the screen resized): `outside`,
//     before they act;
//   - the frame's beginning, with its real length: `frameBegin` (the replayer sets the step);
//   - the input the engine sampled for the frame, fingers and all: `inputSampled`, right after
//     sampling (the replayer overwrites it with the recorded one);
//   - each outside answer as it reaches the game (the configuration fetch, the in-app store's and
//     the ads network's callbacks, their answers to the game's questions, the store's purchase
//     tokens): `answer`, on its channel, inside a frame or between two (then it belongs to the
//     next frame, where a replay applies what was done between them);
//   - the frame's end, before it is presented: `frameEnd`.
// Calls the game itself makes during a frame (a component pressing a button) are part of the
// game and replay by themselves; the tap sees only what comes from outside a frame.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class InputState;
class World;

// One thing done to the world from outside, between two frames.
struct OutsideEvent {
  enum class Kind : uint8_t {
    Click = 1,   // ui::Click on `path`
    Slider = 2,  // ui::SetSlider on `path` to `value`
    Type = 3,    // ui::Type on `path` with `text` (a finished entry)
    Edit = 4,    // ui::Edit on `path` with `text` (typing in progress)
    Pause = 5,   // World::Pause(`flag`)
    Quit = 6,    // World::requestQuit
    Screen = 7,  // the screen became `width` x `height` pixels
    Command = 8, // a command of the scenario driver (`text`), replayed by the driver
    Load = 9,    // World::LoadScene(build index `scene`)
  };
  Kind kind = Kind::Click;
  std::vector<uint32_t> path;  // the object: index among the roots, then sibling indices down
  std::string text;
  float value = 0;
  bool flag = false;
  int width = 0, height = 0;
  int scene = 0;

  // The index path of `go` (see `path`) and back; null when nothing is there.
  static std::vector<uint32_t> pathOf(const GameObject& go);
  static GameObject* find(World& w, const std::vector<uint32_t>& path);
};

class SessionTap {
 public:
  virtual ~SessionTap() = default;
  // Something outside the game is about to act on the world. False: it must not (a replay
  // feeds its own, and a window watching a replay does not play).
  virtual bool outside(World& w, const OutsideEvent& e) = 0;
  // The frame begins and will last `realSeconds`; the replayer sets the recorded length.
  virtual void frameBegin(World& w, float& realSeconds) = 0;
  virtual void inputSampled(World& w, InputState& input) = 0;
  virtual void frameEnd(World& w) = 0;
  // An outside answer on `channel` as the game takes it. Recording: `live` is noted and returned.
  // Replaying: the answer recorded for this frame's next take on `channel` (each channel keeps
  // its own order), or nothing yet. A channel with a '?' ("ads?rewarded") is a question the game
  // asks and waits on: a replay whose frame has no answer to it has diverged.
  virtual std::optional<std::string> answer(World& w, std::string_view channel, std::optional<std::string> live) = 0;
  // Whether answers come from the file rather than the outside world (no request goes out).
  virtual bool replaying() const = 0;
};

// For the engine's outside paths: true when the world may be acted on (no tap, the game's own
// call inside a frame, or a tap that lets it through). `make` builds the event only when a tap
// will look at it.
template <class Make>
bool passOutside(World& w, SessionTap* tap, bool inFrame, Make&& make) {
  if (!tap || inFrame) return true;
  return tap->outside(w, make());
}

}  // namespace engine
