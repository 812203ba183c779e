// The character controller: standing, sliding along walls, steps, and walking into triggers.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/World.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/CharacterController.h"

using namespace engine;

namespace {

class ControllerTest : public ::testing::Test {
 protected:
  // Floor top at y = 0; the controller's position is its capsule centre (height 2, radius 0.5).
  ControllerTest() {
    solid("floor", {0, -0.5f, 0}, {40, 1, 40});
    auto& go = w.CreateGameObject("player");
    go.transform().SetPosition({0, 1.2f, 0});
    cc = &go.AddComponent<CharacterController>();
  }
  BoxCollider& solid(const char* n, Vector3 pos, Vector3 size) {
    auto& go = w.CreateGameObject(n);
    go.transform().SetPosition(pos);
    auto& b = go.AddComponent<BoxCollider>();
    b.size = size;
    return b;
  }
  // Walks for `frames` frames at `speed` m/s with a steady downward push, as a walker would.
  void walk(Vector3 speed, int frames) {
    for (int i = 0; i < frames; ++i) {
      w.Step();
      float dt = w.time().deltaTime;
      cc->Move({speed.x * dt, -2.0f * dt, speed.z * dt});
    }
  }
  Vector3 pos() const { return cc->transform().position(); }
  float feet() const { return pos().y - 1; }

  World w;
  CharacterController* cc = nullptr;
};

TEST_F(ControllerTest, FallsOntoTheFloorAndStandsThere) {
  EXPECT_FALSE(cc->isGrounded());
  walk({0, 0, 0}, 30);
  EXPECT_TRUE(cc->isGrounded());
  EXPECT_NEAR(feet(), 0, 0.01f);
  // Standing still on the floor is still grounded; a hop up is not.
  EXPECT_TRUE(Has(cc->Move({0, 0, 0}), CollisionFlags::Below));
  EXPECT_FALSE(Has(cc->Move({0, 0.5f, 0}), CollisionFlags::Below));
  EXPECT_FALSE(cc->isGrounded());
}

TEST_F(ControllerTest, SlidesAlongAWallItRunsIntoAtAnAngle) {
  solid("wall", {2, 1, 0}, {1, 4, 40});  // face at x = 1.5
  walk({0, 0, 0}, 10);
  walk({3, 0, 3}, 60);                   // one second diagonally into the wall
  EXPECT_NEAR(pos().x, 1.0f, 0.03f);     // against the face, radius 0.5 off it
  EXPECT_GT(pos().z, 2.7f);              // the along-wall part of the motion is kept
  EXPECT_TRUE(Has(cc->collisionFlags(), CollisionFlags::Sides));
  EXPECT_TRUE(cc->isGrounded());
  EXPECT_NEAR(cc->velocity().z, 3, 0.1f);
}

TEST_F(ControllerTest, ClimbsLowStepsButNotHighOnes) {
  struct Case {
    float stepHeight;
    bool climbs;
  };
  for (Case c : {Case{0.15f, true}, Case{0.28f, true}, Case{0.4f, false}, Case{0.8f, false}}) {
    SCOPED_TRACE(c.stepHeight);
    World local;
    auto mk = [&](const char* n, Vector3 p, Vector3 s) {
      auto& go = local.CreateGameObject(n);
      go.transform().SetPosition(p);
      go.AddComponent<BoxCollider>().size = s;
    };
    mk("floor", {0, -0.5f, 0}, {40, 1, 40});
    mk("step", {0, c.stepHeight / 2, 5}, {10, c.stepHeight, 6});  // near edge at z = 2
    auto& go = local.CreateGameObject("player");
    go.transform().SetPosition({0, 1.0f, 0});
    auto& ctl = go.AddComponent<CharacterController>();
    for (int i = 0; i < 120; ++i) {
      local.Step();
      float dt = local.time().deltaTime;
      ctl.Move({0, -2.0f * dt, 3 * dt});
    }
    Vector3 p = go.transform().position();
    if (c.climbs) {
      EXPECT_GT(p.z, 4.0f);
      EXPECT_NEAR(p.y - 1, c.stepHeight, 0.02f);
    } else {
      EXPECT_NEAR(p.z, 1.5f, 0.05f);  // stopped at the edge
      EXPECT_NEAR(p.y - 1, 0, 0.02f);
    }
    EXPECT_TRUE(ctl.isGrounded());
  }
}

TEST_F(ControllerTest, BlockedByTheCeilingAndByAnotherController) {
  solid("ceiling", {0, 2.6f, 0}, {4, 0.2f, 4});  // underside at y = 2.5
  walk({0, 0, 0}, 10);
  CollisionFlags f = cc->Move({0, 1, 0});
  EXPECT_TRUE(Has(f, CollisionFlags::Above));
  EXPECT_NEAR(pos().y + 1, 2.5f, 0.02f);

  auto& other = w.CreateGameObject("npc");
  other.transform().SetPosition({3, 1, 0});
  other.AddComponent<CharacterController>();
  walk({0, 0, 0}, 5);
  cc->transform().SetPosition({1, 1, 0});
  walk({3, 0, 0}, 30);
  EXPECT_NEAR(pos().x, 2.0f, 0.03f);  // two radii from the other capsule's axis
}

struct Pickup : Component {
  int entered = 0;
  std::string by;
  void OnTriggerEnter(Collider& o) override { ++entered; by = o.gameObject().tag; }
};

TEST_F(ControllerTest, WalkingIntoATriggerRaisesEnterAndIsNotBlocked) {
  cc->gameObject().tag = "Player";
  auto& go = w.CreateGameObject("pickup");
  go.transform().SetPosition({0, 0.5f, 3});
  auto& t = go.AddComponent<BoxCollider>();
  t.isTrigger = true;
  auto& p = go.AddComponent<Pickup>();
  walk({0, 0, 3}, 90);
  EXPECT_GT(pos().z, 4.0f);  // walked through it
  EXPECT_EQ(p.entered, 1);
  EXPECT_EQ(p.by, "Player");
}

}  // namespace
