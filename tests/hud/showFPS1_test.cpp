// The frame-rate text: rate from the smoothed game-time step, rounded up.
#include <gtest/gtest.h>

#include <string>

#include "hud/showFPS1.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Text.h"

namespace {

class ShowFps1Test : public ::testing::Test {
 protected:
  ShowFps1Test() {
    auto& go = w.CreateGameObject("FpsText");
    text = &go.AddComponent<engine::ui::Text>();
    meter = &go.AddComponent<game::showFPS1>();
    meter->fpsText = text;
  }
  engine::World w;
  engine::ui::Text* text;
  game::showFPS1* meter;
};

TEST_F(ShowFps1Test, StartsHighAndSettlesOnTheFrameRate) {
  w.Step();
  // 1 / (0.1 / 60): the smoothing starts from 0.
  EXPECT_EQ(text->text, "600");
  w.StepFrames(9);
  // After ten frames the smoothed step is (1 - 0.9^10) / 60 s: 92.1 fps, shown rounded up.
  EXPECT_EQ(text->text, "93");
  w.StepFrames(400);
  // The smoothed step approaches 1/60 s from below, so the rate settles just above 60.
  int settled = std::stoi(text->text);
  EXPECT_GE(settled, 60);
  EXPECT_LE(settled, 61);
}

TEST_F(ShowFps1Test, APauseKeepsTheRateFromBeforeItAndTheRateGoesOnFromThereAfterIt) {
  w.StepFrames(400);
  const std::string before = text->text;
  ASSERT_EQ(before, "61");
  w.time().timeScale = 0;
  // Nothing runs in game time while paused: no frame is measured, the smoothed step and the text
  // stay (they used to decay towards 0 and show a rate climbing to billions).
  const float smoothed = meter->deltaTime;
  for (int i = 0; i < 3000; ++i) {
    w.Step();
    ASSERT_EQ(text->text, before) << "paused frame " << i;
  }
  EXPECT_EQ(meter->deltaTime, smoothed);
  // Resumed, the first frames are measured from where the smoothing stood: the rate stays settled.
  w.time().timeScale = 1;
  for (int i = 0; i < 30; ++i) {
    w.Step();
    int shown = std::stoi(text->text);
    ASSERT_GE(shown, 60) << "resumed frame " << i;
    ASSERT_LE(shown, 61) << "resumed frame " << i;
  }
}

TEST_F(ShowFps1Test, AMeterThatStartsPausedShowsNothingUntilTimeRuns) {
  // A mission starts behind its objectives with time stopped: no rate has been measured yet.
  w.time().timeScale = 0;
  w.StepFrames(100);
  EXPECT_EQ(text->text, "");
  w.time().timeScale = 1;
  w.Step();
  EXPECT_EQ(text->text, "600");
}

}  // namespace
