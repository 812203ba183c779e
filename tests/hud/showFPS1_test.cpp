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

TEST_F(ShowFps1Test, LongPauseNeverShowsAnOverflowedRate) {
  w.StepFrames(400);
  w.time().timeScale = 0;
  // The smoothed step decays towards 0 while paused; the rate must stay a positive whole number.
  for (int i = 0; i < 3000; ++i) {
    w.Step();
    ASSERT_FALSE(text->text.empty());
    ASSERT_EQ(text->text.find_first_not_of("0123456789"), std::string::npos) << "frame " << i << ": " << text->text;
  }
  EXPECT_GT(std::stoll(text->text), 60);
}

}  // namespace
