#include "kit/kits/TouchLookPad.h"

#include <gtest/gtest.h>

#include "platform/engine/World.h"
#include "kit/fpskit/LookControl.h"

namespace kits {
namespace {

struct Pad {
  engine::World w;
  TouchLookPad* pad = nullptr;
  Pad() {
    pad = &w.CreateGameObject("Pad").AddComponent<TouchLookPad>();
    pad->area = {640, 0, 640, 720};
    pad->unitsPerPixel = 0.1f;
    pad->smoothing = 0.5f;
  }
  // One frame with the finger at (x, y), down or lifted.
  engine::Vector2 frame(float x, float y, bool down) {
    w.input().queuePointer({x, y}, down);
    w.Step();
    return {w.input().GetAxis("Mouse X"), w.input().GetAxis("Mouse Y")};
  }
};

TEST(TouchLookPad, DragLooksSmoothedAndGlidesToAStopUntilLifted) {
  Pad p;
  EXPECT_EQ(p.frame(800, 300, true).x, 0);
  EXPECT_TRUE(p.pad->touching);
  // 20 pixels right is 2 axis units; half of it in the first frame, then halving while still.
  const float expected[] = {1.0f, 0.5f, 0.25f};
  EXPECT_FLOAT_EQ(p.frame(820, 300, true).x, expected[0]);
  EXPECT_FLOAT_EQ(p.frame(820, 300, true).x, expected[1]);
  EXPECT_FLOAT_EQ(p.frame(820, 300, true).x, expected[2]);
  engine::Vector2 up = p.frame(820, 280, true);  // 20 pixels up the screen looks up
  EXPECT_FLOAT_EQ(up.y, 1.0f);
  EXPECT_EQ(p.frame(820, 280, false), (engine::Vector2{0, 0}));
  EXPECT_FALSE(p.pad->touching);
}

TEST(TouchLookPad, TouchesStartedOffThePadAreNotItsAndLeaveTheAxesAlone) {
  Pad p;
  p.w.input().setAxis("Mouse X", 3);  // what another source wrote
  p.frame(100, 300, true);            // on the left, where the buttons are
  EXPECT_FLOAT_EQ(p.frame(900, 300, true).x, 3) << "a finger sliding onto the pad";
  EXPECT_FALSE(p.pad->touching);
  p.frame(900, 300, false);
  EXPECT_FLOAT_EQ(p.w.input().GetAxis("Mouse X"), 3);
}

TEST(TouchLookPad, SmoothingZeroIsRawAndTheLookComponentScalesBySensitivity) {
  Pad p;
  p.pad->smoothing = 0;
  auto& look = p.w.CreateGameObject("Body").AddComponent<fpskit::LookControl>();
  look.sensitivity = 0.4f * 3;  // a stored "touchsmooths" of 1.2
  p.frame(700, 300, true);
  float before = look.worldYaw();
  EXPECT_FLOAT_EQ(p.frame(730, 300, true).x, 3);
  EXPECT_NEAR(look.worldYaw() - before, 3 * 1.2f, 1e-4f);
}

}  // namespace
}  // namespace kits
