// Every finger is its own touch: phases frame by frame, several fingers in one frame, and a tap
// between two frames still seen going down and then up.
#include <gtest/gtest.h>

#include "platform/engine/World.h"

using namespace engine;

namespace {

TEST(InputTouches, EachFingerHasItsPhasesAndTwoMoveInTheSameFrame) {
  World w;
  InputState& in = w.input();
  in.queueTouch(0, {100, 100}, true);
  in.queueTouch(1, {900, 300}, true);
  w.Step();
  ASSERT_EQ(in.touchCount(), 2);
  EXPECT_EQ(in.touch(0)->phase, TouchPhase::Began);
  EXPECT_EQ(in.touch(1)->phase, TouchPhase::Began);

  in.queueTouch(0, {130, 100}, true);
  in.queueTouch(1, {880, 310}, true);
  w.Step();
  EXPECT_EQ(in.touch(0)->phase, TouchPhase::Moved);
  EXPECT_EQ(in.touch(0)->deltaPosition, (Vector2{30, 0}));
  EXPECT_EQ(in.touch(0)->startPosition, (Vector2{100, 100}));
  EXPECT_EQ(in.touch(1)->deltaPosition, (Vector2{-20, 10}));

  w.Step();
  EXPECT_EQ(in.touch(0)->phase, TouchPhase::Stationary);
  EXPECT_EQ(in.touch(0)->deltaPosition, (Vector2{0, 0}));

  in.queueTouch(0, {130, 100}, false);
  w.Step();
  EXPECT_EQ(in.touch(0)->phase, TouchPhase::Ended);
  EXPECT_EQ(in.touch(1)->phase, TouchPhase::Stationary) << "the other thumb stays";
  w.Step();
  EXPECT_EQ(in.touch(0), nullptr) << "an ended touch is gone the frame after";
  EXPECT_EQ(in.touchCount(), 1);
}

TEST(InputTouches, ATapBetweenTwoFramesIsSeenDownThenUpAndALiftOfNoFingerIsIgnored) {
  World w;
  InputState& in = w.input();
  in.queueTouch(3, {50, 50}, false);  // never down
  in.queueTouch(2, {10, 10}, true);
  in.queueTouch(2, {10, 10}, false);
  in.queueTouch(2, {20, 20}, true);  // a second tap of the same finger waits its turn
  w.Step();
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touch(2)->phase, TouchPhase::Began);
  w.Step();
  EXPECT_EQ(in.touch(2)->phase, TouchPhase::Ended);
  w.Step();
  ASSERT_NE(in.touch(2), nullptr);
  EXPECT_EQ(in.touch(2)->phase, TouchPhase::Began);
  EXPECT_EQ(in.touch(2)->position, (Vector2{20, 20}));
}

}  // namespace
