// The one rule both window backends hand their gathered mouse, stick, trigger and movement-key
// state to the frame's input by.
#include <gtest/gtest.h>

#include "platform/backend/GatheredInput.h"

using backend::GatheredInput;

namespace {

TEST(GatheredInput, AxesAreWrittenWhileAtWorkAndZeroedOnceSoAnotherSourceKeepsThem) {
  engine::InputState in;
  GatheredInput g;
  g.padMoveX = 0.5f;
  g.sample(in, 1, -1);  // right and back held, the stick pushed right too
  EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), 1) << "keys and stick add up to at most full travel";
  EXPECT_FLOAT_EQ(in.GetAxis("Vertical"), -1);
  g.padMoveX = 0;
  g.sample(in, 0, 0);
  EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), 0) << "let go: zeroed once";
  in.setAxis("Horizontal", 0.3f);  // the touch move pad, say
  in.setAxis("Mouse X", 0.7f);
  g.sample(in, 0, 0);
  EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), 0.3f) << "idle: another source's value stays";
  EXPECT_FLOAT_EQ(in.GetAxis("Mouse X"), 0.7f);
}

TEST(GatheredInput, MouseTravelAndTheWheelAreUsedUpAndEitherDeviceFires) {
  engine::InputState in;
  GatheredInput g;
  g.mouseDx = 10;
  g.mouseDy = 20;  // down the screen: looking down
  g.padLookX = -1;
  g.wheel = 2;
  g.padFire = true;
  g.sample(in, 0, 0);
  EXPECT_FLOAT_EQ(in.GetAxis("Mouse X"), 10 * 0.15f - 2.5f);
  EXPECT_FLOAT_EQ(in.GetAxis("Mouse Y"), -20 * 0.15f);
  EXPECT_FLOAT_EQ(in.GetAxis("Mouse ScrollWheel"), 2);
  EXPECT_TRUE(in.GetButton("Fire"));
  EXPECT_FALSE(in.GetButton("Zoom"));
  g.padLookX = 0;
  g.padFire = false;
  g.mouseZoom = true;
  g.sample(in, 0, 0);
  EXPECT_FLOAT_EQ(in.GetAxis("Mouse X"), 0) << "the travel was used by the last frame";
  EXPECT_FLOAT_EQ(in.GetAxis("Mouse ScrollWheel"), 0);
  EXPECT_FALSE(in.GetButton("Fire"));
  EXPECT_TRUE(in.GetButton("Zoom"));
}

TEST(GatheredInput, SticksHaveADeadZoneAndFullTravel) {
  const std::pair<float, float> cases[] = {{0.1f, 0}, {-0.19f, 0}, {0.5f, 0.5f}, {-1.2f, -1}, {1, 1}};
  for (auto [travel, want] : cases) EXPECT_FLOAT_EQ(GatheredInput::stick(travel), want) << travel;
}

}  // namespace
