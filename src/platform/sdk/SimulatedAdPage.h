#pragma once
// What the player sees of the simulated ads network in a window where a person closes the ads
// (SimulatedAdNetwork's Player presentation): the banner at the top of the screen while it is
// shown, and an open interstitial or rewarded video as a full-screen page in front of everything,
// clearly marked as a test ad. An interstitial counts down until its close button works; a
// rewarded video counts down to its reward, with a close that works throughout (before the end
// it pays nothing) and says so once the reward is earned. Taps reach it through the UI's one hit
// path, so a recorded session replays its closes. A persistent object (survives scene loads),
// made by the network's owner when the presentation turns to Player; `sync` brings it up to the
// network's state, once a frame after the network's tick. While the banner is up (at the top or
// the bottom of the screen) its strip is the platform's: the page tells the screen
// (AppState::overlayInsets), so the game's layout keeps its widgets clear of it, and gives the
// strip back when the banner goes (hidden, destroyed, or the presentation back to Instant).
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class World;
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace sdk {

class SimulatedAdNetwork;

class SimulatedAdPage final : public engine::Component {
 public:
  static constexpr int kSortingOrder = 1000;  // in front of every canvas of the game
  // The standard banner, a phone's 320 x 50 density-independent pixels, in canvas units.
  static constexpr engine::Vector2 kBannerSize{560, 88};

  // Builds the page's objects on a new root that survives scene loads.
  static SimulatedAdPage& create(engine::World& w, std::shared_ptr<SimulatedAdNetwork> network);

  void sync();
  void OnDestroy() override;

  // --- the page's parts (built by create) ---
  engine::Ref<engine::GameObject> banner, page, closeButton;
  engine::Ref<engine::ui::Text> title, placement, countdown, closeLabel;
  engine::Ref<engine::ui::Image> progress;

  void reflect(engine::FieldVisitor& v) override;

 private:
  // Claims the banner's strip at its edge of the screen, or none.
  void reserveStrip(bool top, bool bottom);
  std::weak_ptr<SimulatedAdNetwork> network_;
};

}  // namespace sdk
