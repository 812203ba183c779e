// Destruction asked of the engine at start, after a delay in game time.
#include <gtest/gtest.h>

#include "actors/DestryObject.h"
#include "platform/engine/World.h"

namespace {

TEST(DestryObjectTest, DestroysItsObjectAfterDestroyTime) {
  engine::World w;
  auto& go = w.CreateGameObject("Casing");
  go.AddComponent<game::DestryObject>().destroyTime = 2.0f;
  engine::Ref<engine::GameObject> ref(&go);
  w.StepSeconds(1.9);
  EXPECT_TRUE(ref);
  w.StepSeconds(0.2);
  EXPECT_FALSE(ref);
}

}  // namespace
