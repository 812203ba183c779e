// Spinning about the world up axis, in the physics step and while the game is paused.
#include <gtest/gtest.h>

#include <cmath>

#include "actors/ItemRotationScript.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace {

// Degrees turned about up, 0..360.
float yaw(const engine::Transform& t) {
  engine::Vector3 f = t.forward();
  float a = std::atan2(f.x, f.z) * 180.0f / 3.14159265f;
  return a < 0 ? a + 360 : a;
}

TEST(ItemRotationScriptTest, TurnsSpeedDegreesPerSecondRunningAndPaused) {
  engine::World w;
  auto& go = w.CreateGameObject("Coin");
  go.AddComponent<game::ItemRotationScript>().speed = 90;
  w.Step();
  const float start = yaw(go.transform());
  w.StepSeconds(1.0);
  EXPECT_NEAR(yaw(go.transform()) - start, 90, 3);

  const float beforePause = yaw(go.transform());
  engine::Time::SetTimeScale(0);
  w.StepRealtime(1.0);
  EXPECT_NEAR(yaw(go.transform()) - beforePause, 90, 3);
}

TEST(ItemRotationScriptTest, KeepsItsTiltWhileTurningAboutWorldUp) {
  engine::World w;
  auto& go = w.CreateGameObject("Tilted");
  go.transform().SetRotation(engine::Quaternion::Euler(30, 0, 0));
  go.AddComponent<game::ItemRotationScript>();
  w.StepSeconds(0.7);
  // About world up the forward vector's height (set by the tilt) stays the same.
  EXPECT_NEAR(go.transform().forward().y, (engine::Quaternion::Euler(30, 0, 0) * engine::Vector3::forward()).y, 1e-4);
  EXPECT_NEAR(yaw(go.transform()), 35, 2);
}

}  // namespace
