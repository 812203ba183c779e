// Agents walking the mesh built from a scene's colliders.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/World.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "kit/fpskit/NavMeshAgent.h"
#include "kit/fpskit/NavMeshSystem.h"

using namespace engine;
using fpskit::NavMeshAgent;
using fpskit::NavMeshSystem;

namespace {

class AgentTest : public ::testing::Test {
 protected:
  AgentTest() {
    solid("floor", {0, -0.5f, 0}, {24, 1, 24});
    solid("wall", {0, 1, 0}, {12, 2, 0.4f});  // across the middle, x -6..6
  }
  BoxCollider& solid(const char* n, Vector3 pos, Vector3 size) {
    auto& go = w.CreateGameObject(n);
    go.transform().SetPosition(pos);
    auto& b = go.AddComponent<BoxCollider>();
    b.size = size;
    return b;
  }
  NavMeshAgent& agent(const char* n, Vector3 pos) {
    auto& go = w.CreateGameObject(n);
    go.transform().SetPosition(pos);
    return go.AddComponent<NavMeshAgent>();
  }
  Vector3 at(const NavMeshAgent& a) const { return a.transform().position(); }

  World w;
};

TEST_F(AgentTest, WalksAroundTheWallAndStopsWithinStoppingDistance) {
  auto& a = agent("npc", {1, 0, -5});
  a.stoppingDistance = 0.5f;
  ASSERT_TRUE(a.SetDestination({1, 0, 5}));
  EXPECT_TRUE(a.isOnNavMesh());
  bool crossedWall = false;
  int frames = 0;
  for (; frames < 600 && (a.pathPending() || a.hasPath()); ++frames) {
    w.Step();
    Vector3 p = at(a);
    EXPECT_FALSE(std::fabs(p.x) < 6.2f && std::fabs(p.z) < 0.4f) << "inside the wall at frame " << frames;
    if (std::fabs(p.z) < 0.4f) crossedWall = true;
  }
  EXPECT_LT(frames, 600);
  EXPECT_TRUE(crossedWall);  // went round an end, beside the wall
  float left = (at(a) - Vector3{1, 0, 5}).magnitude();
  EXPECT_LE(left, 0.5f + 0.1f);
  // Stopped: it stays put.
  Vector3 rest = at(a);
  w.StepFrames(60);
  EXPECT_LT((at(a) - rest).magnitude(), 0.15f);
  EXPECT_FALSE(a.hasPath());
  // About 17 m of path at 3.5 m/s: no less than 4.5 s of frames.
  EXPECT_GT(frames, 270);
}

// The arrival check answers without the path when its end is far in a straight line: it must
// agree with the path's own length, also where the path round the wall is far longer than the
// straight line, and at the very distances the path measures.
TEST_F(AgentTest, RemainingDistanceAtMostAgreesWithThePathLength) {
  auto& a = agent("npc", {1, 0, -3});
  ASSERT_TRUE(a.SetDestination({1, 0, 3}));
  int checked = 0, longWayRound = 0;
  for (int frame = 0; frame < 600 && (a.pathPending() || a.hasPath()); ++frame) {
    w.Step();
    if (!a.hasPath()) continue;
    const float path = a.remainingDistance();
    const Vector3 goal = a.destination() - at(a);
    const float straight = std::hypot(goal.x, goal.z);
    if (path > straight + 1) ++longWayRound;
    for (float d : {0.0f, 0.05f, straight - 0.01f, straight, straight + 0.01f, (straight + path) / 2, path - 0.001f, path,
                    path + 0.001f, path + 1}) {
      EXPECT_EQ(a.remainingDistanceAtMost(d), path <= d) << "frame " << frame << ", d " << d << ", path " << path;
      ++checked;
    }
  }
  EXPECT_GT(longWayRound, 30);  // the case the straight line alone would get wrong
  EXPECT_GT(checked, 1000);
  EXPECT_FALSE(a.remainingDistanceAtMost(0.05f) && a.hasPath());
}

TEST_F(AgentTest, TwoAgentsSentToOnePointDoNotEndOverlapping) {
  auto& a = agent("a", {-3, 0, -5});
  auto& b = agent("b", {3, 0, -5});
  ASSERT_TRUE(a.SetDestination({0, 0, -8}));
  ASSERT_TRUE(b.SetDestination({0, 0, -8}));
  float closest = 1e9f;
  for (int i = 0; i < 300; ++i) {
    w.Step();
    if (i > 30) closest = std::min(closest, (at(a) - at(b)).magnitude());
  }
  Vector3 d = at(a) - at(b);
  d.y = 0;
  EXPECT_GE(d.magnitude(), 0.9f * (a.radius + b.radius));
  EXPECT_LT((at(a) - Vector3{0, 0, -8}).magnitude(), 1.5f);  // both got there, side by side
  EXPECT_LT((at(b) - Vector3{0, 0, -8}).magnitude(), 1.5f);
}

TEST_F(AgentTest, MeshIgnoresDynamicBodiesAndTriggersAndRebuildsOnDemand) {
  auto& crate = solid("crate", {0, 0.5f, -8}, {4, 1, 4});
  crate.gameObject().AddComponent<Rigidbody>().isKinematic = false;
  auto& zone = solid("zone", {0, 0.5f, 8}, {3, 1, 3});
  zone.isTrigger = true;
  auto& sys = NavMeshSystem::of(w);
  sys.rebuild();
  ASSERT_NE(sys.mesh(), nullptr);
  Vector3 p;
  ASSERT_TRUE(sys.mesh()->nearestPoint({0, 0, -8}, p, 0.5f));
  EXPECT_NEAR(p.y, 0, 0.25f);  // floor under the dynamic crate, not its top
  ASSERT_TRUE(sys.mesh()->nearestPoint({0, 0, 8}, p, 0.5f));
  EXPECT_NEAR(p.y, 0, 0.25f);
  // The crate settles as scenery: a static box now blocks the floor there.
  crate.gameObject().GetComponent<Rigidbody>()->isKinematic = true;
  sys.rebuild();
  EXPECT_EQ(sys.buildCount(), 2);
  ASSERT_TRUE(sys.mesh()->nearestPoint({0, 0.5f, -8}, p, 0.5f));
  EXPECT_NEAR(p.y, 1, 0.25f);  // on top of it now
}

TEST_F(AgentTest, WarpAndUnreachableAndOffMesh) {
  auto& a = agent("npc", {1, 0, -5});
  EXPECT_TRUE(a.Warp({8, 0, 8}));
  EXPECT_NEAR(at(a).x, 8, 0.2f);
  EXPECT_NEAR(at(a).z, 8, 0.2f);
  EXPECT_NEAR(at(a).y, 0, 0.25f);  // the mesh lies within a cell height of the floor
  EXPECT_FALSE(a.SetDestination({80, 0, 80}));  // nowhere near the mesh
  EXPECT_FALSE(a.hasPath());
  EXPECT_FALSE(a.Warp({80, 0, 80}));
  a.gameObject().SetActive(false);
  EXPECT_FALSE(a.isOnNavMesh());
}

}  // namespace
