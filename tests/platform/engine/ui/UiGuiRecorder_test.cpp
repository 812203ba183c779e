// Immediate-mode labels: recorded in the frame's OnGUI pass, replaced by the next frame's.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Gui.h"
#include "platform/engine/ui/GuiRecorder.h"

using namespace engine;
using namespace engine::ui;

namespace {

// While show is false the OnGUI pass still runs but records nothing, which lets the tests tell an
// empty pass from one that never happens.
class FrameLabel : public Component {
 public:
  bool show = true;
  void OnGUI() override {
    if (!show) return;
    GuiStyle style;
    style.alignment = TextAnchor::UpperCenter;
    style.fontSize = 43;
    Gui::Label({5, 40, 100, 25}, "frame " + std::to_string(Time::frameCount()), style);
    Gui::Box({0, 0, 10, 10}, "box");
  }
};

TEST(UiGuiRecorder, LabelsOfTheLastPassOnly) {
  World w;
  auto& probe = w.CreateGameObject("Hud").AddComponent<FrameLabel>();
  w.Step();
  // The reference is fetched once and reused for the whole test: later passes replace the labels
  // inside the same recorder.
  GuiRecorder& rec = GuiRecorder::of(w);
  ASSERT_EQ(rec.labels().size(), 2u);
  // The frame count is already 1 when OnGUI runs in the first Step. Entries keep call order, so
  // the label is at 0 and the box at 1.
  EXPECT_EQ(rec.labels()[0].text, "frame 1");
  EXPECT_EQ(rec.labels()[0].rect, (Rect{5, 40, 100, 25}));
  EXPECT_EQ(rec.labels()[0].style.fontSize, 43);
  EXPECT_EQ(rec.labels()[1].kind, GuiRecorder::Kind::Box);

  w.Step();
  ASSERT_EQ(rec.labels().size(), 2u);
  EXPECT_EQ(rec.labels()[0].text, "frame 2");
  EXPECT_EQ(rec.find("frame 1"), nullptr);

  probe.show = false;
  w.Step();
  EXPECT_TRUE(rec.labels().empty());
  probe.gameObject().SetActive(false);
  // With show on again, only the inactive object can explain an empty list.
  probe.show = true;
  w.Step();
  EXPECT_TRUE(rec.labels().empty());  // no OnGUI for an inactive object
}

TEST(UiGuiRecorder, OneRecorderPerWorld) {
  World a;
  GuiRecorder& ra = GuiRecorder::of(a);
  EXPECT_EQ(&GuiRecorder::of(a), &ra);
  World b;
  EXPECT_NE(&GuiRecorder::of(b), &ra);
}

}  // namespace
