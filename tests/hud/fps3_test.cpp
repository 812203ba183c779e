// The "FPS :" meter, refreshed on game time and showing "Pause" while the game is not at speed.
#include <gtest/gtest.h>

#include "hud/fps3.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/GuiRecorder.h"

namespace {

class Fps3Test : public ::testing::Test {
 protected:
  game::fps3& meter() {
    if (!meter_) meter_ = &w.CreateGameObject("Meter").AddComponent<game::fps3>();
    return *meter_;
  }
  engine::World w;
  game::fps3* meter_ = nullptr;
};

TEST_F(Fps3Test, SteadySixtyFramesShowsSixtyInItsRectangle) {
  meter().gui1.fontSize = 18;
  w.StepSeconds(0.05);
  EXPECT_EQ(meter().label, "");  // the first measure waits 0.1 s
  w.StepSeconds(0.1);
  EXPECT_EQ(meter().label, "FPS :60");
  EXPECT_NEAR(meter().count, 60.0f, 0.01f);
  auto* drawn = engine::ui::GuiRecorder::of(w).find("FPS :");
  ASSERT_NE(drawn, nullptr);
  EXPECT_EQ(drawn->rect, (engine::ui::Rect{5, 40, 100, 25}));
  EXPECT_EQ(drawn->style.fontSize, 18);
}

TEST_F(Fps3Test, ShowsPauseUntilGameTimeRunsAtNormalSpeedAgain) {
  w.time().timeScale = 0;
  meter();
  w.StepFrames(2);
  EXPECT_EQ(meter().label, "Pause");
  w.StepRealtime(5);  // the waits are game time: nothing moves while paused
  EXPECT_EQ(meter().label, "Pause");

  w.time().timeScale = 1;
  w.StepSeconds(0.45);
  EXPECT_EQ(meter().label, "Pause");  // the pending 0.5 s wait finishes first
  w.StepSeconds(0.2);
  EXPECT_EQ(meter().label, "FPS :60");
}

TEST_F(Fps3Test, SlowMotionCountsAsPause) {
  w.time().timeScale = 0.5f;
  meter();
  w.StepFrames(2);
  EXPECT_EQ(meter().label, "Pause");
}

}  // namespace
