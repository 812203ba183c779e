// Deactivation once the object's image has faded out, once per start.
#include <gtest/gtest.h>

#include "actors/DestroyFadeImage.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Image.h"

namespace {

TEST(DestroyFadeImageTest, DeactivatesOnceTheAlphaReachesZeroAndThenStopsWatching) {
  engine::World w;
  auto& go = w.CreateGameObject("Fader");
  auto& img = go.AddComponent<engine::ui::Image>();
  auto& d = go.AddComponent<game::DestroyFadeImage>();
  img.color.a = 0.3f;
  w.StepFrames(3);
  EXPECT_TRUE(go.activeSelf());
  EXPECT_TRUE(d.flag);
  img.color.a = -0.01f;
  w.Step();
  EXPECT_FALSE(go.activeSelf());
  EXPECT_FALSE(d.flag);
  // Shown again (its Start has run): it no longer acts.
  go.SetActive(true);
  w.StepFrames(2);
  EXPECT_TRUE(go.activeSelf());
}

}  // namespace
