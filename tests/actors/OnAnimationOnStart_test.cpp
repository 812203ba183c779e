// The start animation switch.
#include <gtest/gtest.h>

#include "actors/OnAnimationOnStart.h"
#include "platform/engine/Animator.h"
#include "platform/engine/World.h"

namespace {

// Adds the switch beside an animator and compares its bools before and after the first step,
// because the value is written at Start and not on adding.
TEST(OnAnimationOnStartTest, SetsTheNamedBoolAtStartOnly) {
  engine::World w;
  auto& go = w.CreateGameObject("Door");
  auto& anim = go.AddComponent<engine::Animator>();
  go.AddComponent<game::OnAnimationOnStart>().AnimationName = "Open";
  EXPECT_FALSE(anim.GetBool("Open"));
  w.Step();
  EXPECT_TRUE(anim.GetBool("Open"));
  EXPECT_FALSE(anim.GetBool("Close"));
}

}  // namespace
