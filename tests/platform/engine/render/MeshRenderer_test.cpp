/*
 * Checks the world-space box a mesh renderer reports and what a copied renderer keeps. The bounds
 * test poses one object under a moved and scaled parent and asks for the box again after each
 * change, so the answer has to follow the transforms.
 */
#include <gtest/gtest.h>

#include "platform/engine/World.h"
#include "platform/engine/render/MeshRenderer.h"

using namespace engine;

namespace {

void expectNear(Vector3 a, Vector3 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

// Culling relies on these boxes holding the whole mesh wherever the object is turned or scaled.
TEST(MeshRenderer, WorldBoundsFollowPoseScaleAndOffset) {
  World w;
  GameObject& parent = w.CreateGameObject("Parent");
  parent.transform().SetPosition({10, 0, 0});
  parent.transform().localScale = {2, 2, 2};
  GameObject& go = w.CreateGameObject("Crate", &parent.transform());
  auto& r = go.AddComponent<MeshRenderer>();
  // The parent doubles everything, so the half size {0.5, 1, 2} becomes extents of {1, 2, 4}, and
  // the offset of 1 puts the centre at y = 2. A quarter turn swaps x and z.
  r.size = {1, 2, 4};
  r.center = {0, 1, 0};
  struct Case { float yaw; Vector3 extents; };
  const Case cases[] = {{0, {1, 2, 4}}, {90, {4, 2, 1}}, {180, {1, 2, 4}}};
  for (const Case& c : cases) {
    go.transform().localRotation = Quaternion::Euler(0, c.yaw, 0);
    Bounds b = r.worldBounds();
    expectNear(b.center, {10, 2, 0}, "centre: the offset is scaled with the object");
    expectNear(b.extents, c.extents, "extents");
  }
  // Turned 45 degrees the box grows to hold the corners.
  go.transform().localRotation = Quaternion::Euler(0, 45, 0);
  Bounds b = r.worldBounds();
  // Both half lengths add to each axis: 1 * cos 45 + 4 * sin 45, about 3.54.
  EXPECT_NEAR(b.extents.x, (1 + 4) * 0.70710678f, 1e-3f);
  EXPECT_NEAR(b.extents.z, (1 + 4) * 0.70710678f, 1e-3f);
  // A mirrored scale never gives negative extents.
  go.transform().localRotation = Quaternion::identity();
  go.transform().localScale = {-1, 1, 1};
  EXPECT_GT(r.worldBounds().extents.x, 0);
}

TEST(MeshRenderer, CopiesCarryMeshAndMaterial) {
  World w;
  GameObject& t = w.CreateTemplate("Enemy");
  auto& r = t.AddComponent<MeshRenderer>();
  r.mesh = PrimitiveMesh::Capsule;
  r.material.color = {1, 0, 0, 1};
  r.material.texture = "camo";
  auto* copy = w.Instantiate(t).GetComponent<MeshRenderer>();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->mesh, PrimitiveMesh::Capsule);
  EXPECT_EQ(copy->material, r.material);
}

}  // namespace
