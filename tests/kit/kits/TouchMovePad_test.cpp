// Two thumbs at once: a finger on the move pad, one on a hold button and one on the look area,
// each driving its own input in the same frames; a covered button takes no finger.
#include "kit/kits/TouchMovePad.h"

#include <gtest/gtest.h>

#include "kit/kits/TouchHoldButton.h"
#include "kit/kits/TouchLookPad.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Backdrop.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"

namespace kits {
namespace {

struct Hud {
  engine::World w;
  engine::GameObject* canvas = nullptr;
  TouchMovePad* pad = nullptr;
  TouchHoldButton* fire = nullptr;
  TouchLookPad* look = nullptr;
  engine::GameObject& rect(const char* name, engine::ui::Rect r) {
    engine::GameObject& g = w.CreateGameObject(name, &canvas->transform());
    auto& rt = g.AddComponent<engine::ui::RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    rt.anchoredPosition = r.min();
    rt.sizeDelta = r.size();
    return g;
  }
  Hud() {
    canvas = &w.CreateGameObject("HUD");
    canvas->AddComponent<engine::ui::RectTransform>();
    canvas->AddComponent<engine::ui::Canvas>();
    // The look area first: the buttons drawn over it take the fingers that land on them.
    engine::GameObject& area = rect("LookArea", {640, 0, 640, 720});
    look = &area.AddComponent<TouchLookPad>();
    look->zone = area.GetComponent<engine::ui::RectTransform>();
    look->smoothing = 0;
    look->unitsPerPixel = 0.1f;
    pad = &rect("MovePad", {40, 40, 220, 220}).AddComponent<TouchMovePad>();
    pad->radius = 80;
    engine::GameObject& f = rect("Fire", {1060, 60, 160, 160});
    f.AddComponent<engine::ui::Image>();
    f.AddComponent<engine::ui::Button>();
    fire = &f.AddComponent<TouchHoldButton>();
    fire->buttonName = "Fire";
  }
  void step() { w.Step(); }
  float axis(const char* a) { return w.input().GetAxis(a); }
};

TEST(TwoThumbs, PadButtonAndLookAreaEachFollowTheirOwnFingerInTheSameFrames) {
  Hud h;
  auto& in = h.w.input();
  in.queueTouch(0, {150, 150}, true);   // left thumb on the pad
  in.queueTouch(1, {1140, 140}, true);  // right thumb on fire
  in.queueTouch(2, {800, 400}, true);   // another finger on the look area
  h.step();
  EXPECT_TRUE(in.GetButton("Fire"));
  EXPECT_TRUE(h.look->touching);
  EXPECT_EQ(h.axis("Horizontal"), 0);

  in.queueTouch(0, {190, 110}, true);   // 40 right, 40 down: half way each
  in.queueTouch(2, {830, 420}, true);   // 30 right, 20 up
  h.step();
  EXPECT_FLOAT_EQ(h.axis("Horizontal"), 0.5f);
  EXPECT_FLOAT_EQ(h.axis("Vertical"), -0.5f);
  EXPECT_FLOAT_EQ(h.axis("Mouse X"), 3.0f);
  EXPECT_FLOAT_EQ(h.axis("Mouse Y"), 2.0f);
  EXPECT_TRUE(in.GetButton("Fire")) << "still held while the others move";

  in.queueTouch(0, {400, 150}, true);  // far right: the stick is full, not more
  h.step();
  EXPECT_FLOAT_EQ(h.axis("Horizontal"), 1.0f);
  EXPECT_FLOAT_EQ(h.axis("Vertical"), 0.0f);

  in.queueTouch(0, {400, 150}, false);
  in.queueTouch(1, {1140, 140}, false);
  in.queueTouch(2, {830, 420}, false);
  h.step();
  EXPECT_EQ(h.axis("Horizontal"), 0);
  EXPECT_FALSE(in.GetButton("Fire"));
  EXPECT_EQ(h.axis("Mouse X"), 0);
  EXPECT_FALSE(h.look->touching);
}

TEST(TwoThumbs, AFingerBelongsToWhereItWentDownAndACoveredButtonTakesNone) {
  Hud h;
  auto& in = h.w.input();
  in.setAxis("Horizontal", 0.25f);       // the keys' value
  in.queueTouch(0, {600, 500}, true);    // on nothing of the HUD
  h.step();
  in.queueTouch(0, {150, 150}, true);    // slides onto the pad: not the pad's
  h.step();
  EXPECT_FLOAT_EQ(h.axis("Horizontal"), 0.25f);
  EXPECT_FALSE(h.look->touching) << "a finger that went down off the look area is not the area's";

  in.queueTouch(1, {1140, 140}, true);   // on fire: the button's, not the look area's
  h.step();
  EXPECT_TRUE(in.GetButton("Fire"));
  EXPECT_FALSE(h.look->touching);
  in.queueTouch(1, {1140, 140}, false);
  h.step();

  engine::GameObject& screen = h.rect("Screen", {0, 0, 1280, 720});
  screen.AddComponent<engine::ui::Backdrop>();
  in.queueTouch(2, {1140, 140}, true);
  h.step();
  EXPECT_FALSE(in.GetButton("Fire")) << "the screen over the HUD takes the finger";
}

}  // namespace
}  // namespace kits
