#include "hud/fps3.h"

#include <cmath>

#include "platform/engine/Time.h"
#include "platform/engine/ui/Gui.h"

namespace game {

namespace {
// Lists a screen rectangle as the record x, y, width, height.
class RectRecord final : public engine::RecordField {
 public:
  explicit RectRecord(engine::ui::Rect& r) : r_(r) {}
  void visit(engine::FieldVisitor& v) override {
    v.field("x", r_.x);
    v.field("y", r_.y);
    v.field("width", r_.width);
    v.field("height", r_.height);
  }

 private:
  engine::ui::Rect& r_;
};
}  // namespace

void fps3::Start() {
  // The engine draws immediate-mode labels in component order; there is no separate drawing
  // depth to set, so the label simply draws with the others.
  StartCoroutine(Measure());
}

engine::Routine fps3::Measure() {
  for (;;) {
    if (engine::Time::timeScale() == 1.0f) {
      co_await engine::WaitForSeconds{0.1f};
      float dt = engine::Time::deltaTime();
      if (dt > 0) count = 1.0f / dt;
      // Nearest whole number, halves to the even neighbour.
      label = "FPS :" + std::to_string(static_cast<long long>(std::nearbyint(count)));
      co_await engine::WaitForSeconds{0.5f};
    } else {
      label = "Pause";
      co_await engine::WaitForSeconds{0.5f};
    }
  }
}

void fps3::OnGUI() { engine::ui::Gui::Label(recc, label, gui1); }

void fps3::reflect(engine::FieldVisitor& v) {
  v.field("label", label);
  v.field("count", count);
  RectRecord r(recc);
  v.record("recc", r);
  v.field("gui1", gui1);
}

}  // namespace game
