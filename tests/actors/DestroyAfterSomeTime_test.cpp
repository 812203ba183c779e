// Timed self-destruction by a delayed call, in game time.
#include <gtest/gtest.h>

#include "actors/DestroyAfterSomeTime.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

namespace {

// Steps one object through half a second of game time, a pause and the rest of its delay, watching
// it through a Ref that turns false on destruction.
TEST(DestroyAfterSomeTimeTest, DestroysItsObjectAfterItsTimeAndWaitsOutAPause) {
  engine::World w;
  auto& go = w.CreateGameObject("Shell");
  go.AddComponent<game::DestroyAfterSomeTime>().TimeToDestroy = 1.0f;
  engine::Ref<engine::GameObject> ref(&go);
  w.StepSeconds(0.5);
  engine::Time::SetTimeScale(0);
  w.StepRealtime(3);
  EXPECT_TRUE(ref);
  engine::Time::SetTimeScale(1);
  w.StepSeconds(0.4);
  EXPECT_TRUE(ref);
  EXPECT_TRUE(ref->GetComponent<game::DestroyAfterSomeTime>()->IsInvoking("DestroyObject"));
  // Running time is now 0.5 + 0.4 + 0.2 = 1.1 s, past the 1.0 s delay.
  w.StepSeconds(0.2);
  EXPECT_FALSE(ref);
}

}  // namespace
