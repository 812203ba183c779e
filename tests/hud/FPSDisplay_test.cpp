// The frame-time meter drawn across the top of the screen.
#include <gtest/gtest.h>

#include "hud/FPSDisplay.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/GuiRecorder.h"

namespace {

TEST(FPSDisplayTest, LabelTextRoundsMillisecondsToOneDecimalAndRateToWhole) {
  struct Case {
    float seconds;
    const char* text;
  } cases[] = {
      {1.0f / 60.0f, "16.7 ms (60 fps)"},
      {0.025f, "25.0 ms (40 fps)"},
      {0.0333f, "33.3 ms (30 fps)"},
      {0.1f, "100.0 ms (10 fps)"},
      {0.0f, "0.0 ms (0 fps)"},  // nothing measured yet: no division by zero
  };
  for (const auto& c : cases) EXPECT_EQ(game::FPSDisplay::FormatLabel(c.seconds), c.text) << c.seconds;
}

TEST(FPSDisplayTest, StripAndFontFollowTheScreenHeight) {
  engine::World w;
  w.app().screenWidth = 1920;
  w.app().screenHeight = 1080;
  auto& go = w.CreateGameObject("Meter");
  auto& meter = go.AddComponent<game::FPSDisplay>();
  w.StepFrames(300);  // the smoothing has settled on the 60 fps clock

  EXPECT_NEAR(meter.deltaTime, 1.0f / 60.0f, 1e-5f);
  auto* label = engine::ui::GuiRecorder::of(w).find(" ms (");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, "16.7 ms (60 fps)");
  EXPECT_EQ(label->rect, (engine::ui::Rect{0, 0, 1920, 21}));
  EXPECT_EQ(label->style.fontSize, 43);
  EXPECT_EQ(label->style.alignment, engine::ui::TextAnchor::UpperCenter);
  EXPECT_EQ(label->style.textColor, (engine::Color{0, 0, 0.5f, 1}));
}

TEST(FPSDisplayTest, SmoothsRealFrameTimeEvenWhilePaused) {
  engine::World w;
  auto& meter = w.CreateGameObject("Meter").AddComponent<game::FPSDisplay>();
  w.time().timeScale = 0;
  w.Step();
  // One frame moves a tenth of the way from 0 to the real frame step.
  EXPECT_NEAR(meter.deltaTime, 0.1f / 60.0f, 1e-7f);
  w.StepFrames(300);
  EXPECT_NEAR(meter.deltaTime, 1.0f / 60.0f, 1e-5f);
}

}  // namespace
