#include <gtest/gtest.h>

#include "platform/engine/Camera.h"
#include "platform/engine/World.h"

using namespace engine;

namespace {

// The drawn camera follows enabled state, activation and depth as they change between frames.
TEST(Camera, MainIsTheHighestDepthEnabledActiveCamera) {
  World w;
  EXPECT_EQ(Camera::main(w), nullptr);
  auto& menu = w.CreateGameObject("MenuCamera").AddComponent<Camera>();
  auto& player = w.CreateGameObject("PlayerCamera").AddComponent<Camera>();
  auto& second = w.CreateGameObject("Second").AddComponent<Camera>();
  player.depth = 1;
  second.depth = 1;  // a tie: the first in hierarchy order wins
  EXPECT_EQ(Camera::main(w), &player);
  player.SetEnabled(false);
  EXPECT_EQ(Camera::main(w), &second);
  second.gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(w), &menu);
  player.SetEnabled(true);
  EXPECT_EQ(Camera::main(w), &player);
  menu.depth = 5;
  EXPECT_EQ(Camera::main(w), &menu);
  w.DestroyImmediate(&menu.gameObject());
  EXPECT_EQ(Camera::main(w), &player);
}

TEST(Camera, CopiedWithItsFields) {
  World w;
  GameObject& t = w.CreateTemplate("Cam");
  auto& c = t.AddComponent<Camera>();
  c.depth = 3;
  c.fieldOfView = 75;
  GameObject& copy = w.Instantiate(t);
  auto* cc = copy.GetComponent<Camera>();
  ASSERT_NE(cc, nullptr);
  EXPECT_EQ(cc->depth, 3);
  EXPECT_EQ(cc->fieldOfView, 75);
  EXPECT_EQ(Camera::main(w), cc);  // the template itself is never drawn
}

}  // namespace
