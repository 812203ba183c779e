// Cameras: only enabled cameras on active objects draw, in ascending depth; the main camera is
// the first drawing one tagged "MainCamera".
#include "platform/engine/Camera.h"

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace {

TEST(Camera, DrawingCamerasAreOrderedByDepthAndSwitchOffWithTheirObjectOrFlag) {
  engine::World w;
  auto& a = w.CreateGameObject("Overview").AddComponent<engine::Camera>();
  a.depth = 5;
  auto& b = w.CreateGameObject("Main").AddComponent<engine::Camera>();
  b.gameObject().tag = "MainCamera";
  b.depth = -1;
  auto& c = w.CreateGameObject("Item").AddComponent<engine::Camera>();
  c.depth = 2;

  auto order = engine::Camera::allCameras(w);
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order[0], &b);
  EXPECT_EQ(order[1], &c);
  EXPECT_EQ(order[2], &a);
  EXPECT_EQ(engine::Camera::main(w), &b);

  c.gameObject().SetActive(false);
  a.SetEnabled(false);
  order = engine::Camera::allCameras(w);
  ASSERT_EQ(order.size(), 1u);
  EXPECT_EQ(order[0], &b);

  b.SetEnabled(false);
  EXPECT_EQ(engine::Camera::main(w), nullptr);
  c.gameObject().SetActive(true);
  EXPECT_EQ(engine::Camera::main(w), nullptr);  // drawing, but not tagged
}

}  // namespace
