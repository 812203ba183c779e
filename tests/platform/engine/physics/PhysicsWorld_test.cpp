// Physics queries and contact callbacks, driven through a small world per test.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/CapsuleCollider.h"
#include "platform/engine/physics/CharacterController.h"
#include "platform/engine/physics/Collision.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/physics/ShapeGeometry.h"
#include "platform/engine/physics/SphereCollider.h"

using namespace engine;

namespace {

// Writes every contact callback it receives as "<own object> <event> <other object>".
struct Recorder : Component {
  // Has to be set before the first callback, because note() writes through it without a null test;
  // record() does this right after adding the component.
  std::vector<std::string>* out = nullptr;
  void note(const char* what, const Collider& other) { out->push_back(name() + " " + what + " " + other.name()); }
  void OnTriggerEnter(Collider& o) override { note("enter", o); }
  void OnTriggerStay(Collider& o) override { note("stay", o); }
  void OnTriggerExit(Collider& o) override { note("exit", o); }
  // The collider in the Collision is the other party, so it can be logged like a trigger's
  // argument. Only the latest contact's normal is kept, and a later hit overwrites it.
  void OnCollisionEnter(Collision& c) override {
    note("hit", *c.collider);
    lastNormal = c.normal;
  }
  Vector3 lastNormal;
};

// gtest builds a new fixture for each test, so every test starts with an empty world and an empty
// log. The builders return references to live components, which tests hold on to while they add
// further objects and then edit through plain fields.
class PhysicsTest : public ::testing::Test {
 protected:
  // Size and trigger flag are written after AddComponent, so the collider already exists with its
  // defaults by the time they change. Size is the full edge length: a box of size 2 centred at z =
  // 5 has its near face at z = 4.
  BoxCollider& box(const char* n, Vector3 pos, Vector3 size, bool trigger = false) {
    auto& go = w.CreateGameObject(n);
    go.transform().SetPosition(pos);
    auto& b = go.AddComponent<BoxCollider>();
    b.size = size;
    b.isTrigger = trigger;
    return b;
  }
  SphereCollider& sphere(const char* n, Vector3 pos, float r) {
    auto& go = w.CreateGameObject(n);
    go.transform().SetPosition(pos);
    auto& s = go.AddComponent<SphereCollider>();
    s.radius = r;
    return s;
  }
  // Takes any component, so a collider, a trigger zone or a controller can be passed; the Recorder
  // goes on the same game object and shares the fixture's log with all the others. That one log is
  // what lets tests check the order of callbacks between objects.
  Recorder& record(Component& on) {
    auto& r = on.gameObject().AddComponent<Recorder>();
    r.out = &log;
    return r;
  }
  // Matches whole lines, so "zone enter ball" and "ball enter zone" are counted apart and each
  // side's callback can be checked by itself.
  int count(const std::string& line) const { return int(std::count(log.begin(), log.end(), line)); }

  // Members are destroyed in reverse order of declaration, so this has to stay above w; below it,
  // the exits reported during teardown would be written to a vector that is already gone.
  std::vector<std::string> log;  // outlives the world: teardown reports exits too
  World w;
};

TEST_F(PhysicsTest, RaycastMeetsEachShapeAtItsSurface) {
  // One ray with the surface it must meet. The name in `what` doubles as the name of the object
  // expected to be hit.
  struct Case {
    const char* what;
    Vector3 origin, dir;
    float distance;
    Vector3 normal;
  };
  auto& b = box("box", {0, 0, 5}, {2, 2, 2});
  auto& s = sphere("sphere", {10, 0, 5}, 1);
  auto& capGo = w.CreateGameObject("capsule");
  capGo.transform().SetPosition({20, 0, 5});
  auto& cap = capGo.AddComponent<CapsuleCollider>();
  cap.radius = 0.5f;
  // Height counts the round caps: 4 puts the top at y = 2, so a ray down from y = 5 travels 3. The
  // straight side ends at 2 - 0.5 = 1.5, the height of the side ray.
  cap.height = 4;
  // A long box lying along z, turned upright: it must extend along y, not z.
  auto& turned = box("turned", {30, 0, 5}, {1, 1, 4});
  turned.transform().SetRotation(Quaternion::Euler(90, 0, 0));
  // A unit sphere scaled by 2 has radius 1.
  auto& scaled = sphere("scaled", {40, 0, 5}, 0.5f);
  scaled.transform().localScale = {2, 2, 2};
  // The turn, the scale and the capsule's fields were all written after the colliders were added;
  // this brings the physics world up to date with them before the first ray.
  Physics::SyncTransforms();
  const Case cases[] = {
      {"box", {0, 0, 0}, {0, 0, 1}, 4, {0, 0, -1}},
      {"box", {0, 10, 5}, {0, -1, 0}, 9, {0, 1, 0}},
      {"sphere", {10, 0, 0}, {0, 0, 1}, 4, {0, 0, -1}},
      {"capsule", {20, 1.5f, 0}, {0, 0, 1}, 4.5f, {0, 0, -1}},  // side of the cylinder
      {"capsule", {20, 5, 5}, {0, -1, 0}, 3, {0, 1, 0}},        // top cap
      {"turned", {30, 0, 0}, {0, 0, 1}, 4.5f, {0, 0, -1}},
      {"turned", {30, 5, 5}, {0, -1, 0}, 3, {0, 1, 0}},
      {"scaled", {40, 0, 0}, {0, 0, 2}, 4, {0, 0, -1}},         // direction need not be unit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RaycastHit hit;
    // An ASSERT rather than an EXPECT, since the lines below read hit.collider, which means
    // nothing after a miss.
    ASSERT_TRUE(Physics::Raycast(c.origin, c.dir, hit));
    EXPECT_EQ(hit.collider->name(), c.what);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    // Distance is in world units along the unit direction, not in multiples of dir. For "scaled",
    // dir is {0, 0, 2} and the distance 4, so the point is {40, 0, 4} and not {40, 0, 8}.
    Vector3 expected = c.origin + c.dir.normalized() * c.distance;
    EXPECT_NEAR((hit.point - expected).magnitude(), 0, 1e-3f);
    // The length of the difference also catches a normal that points into the shape: a flipped
    // unit normal would give 2.
    EXPECT_NEAR((hit.normal - c.normal).magnitude(), 0, 1e-3f);
  }
  (void)b; (void)s;
}

// Goes through the reasons a ray can pass a collider by: direction, reach, starting inside it,
// layer mask and trigger setting. The near face of "near" is at z = 5 - 1 = 4, which is why a
// reach of 3.9 misses and 4.1 hits.
TEST_F(PhysicsTest, RaycastMissesTable) {
  box("near", {0, 0, 5}, {2, 2, 2});
  auto& far = box("far", {0, 0, 10}, {2, 2, 2});
  auto& layered = box("layered", {5, 0, 5}, {2, 2, 2});
  // Masks hold one bit per layer, so layer 8 is selected by 1u << 8 and left out by its
  // complement.
  layered.gameObject().layer = 8;
  auto& trig = box("trigger", {-5, 0, 5}, {2, 2, 2}, true);
  (void)trig;
  struct Case {
    const char* what;
    Vector3 origin, dir;
    float maxDistance;
    uint32_t mask;
    QueryTriggers q;
    const char* expect;  // nullptr: no hit
  };
  const Case cases[] = {
      {"pointing away", {0, 0, 0}, {0, 0, -1}, 100, ~0u, QueryTriggers::Ignore, nullptr},
      {"too short", {0, 0, 0}, {0, 0, 1}, 3.9f, ~0u, QueryTriggers::Ignore, nullptr},
      {"just long enough", {0, 0, 0}, {0, 0, 1}, 4.1f, ~0u, QueryTriggers::Ignore, "near"},
      {"starts inside: the box behind", {0, 0, 5}, {0, 0, 1}, 100, ~0u, QueryTriggers::Ignore, "far"},
      {"layer masked out", {5, 0, 0}, {0, 0, 1}, 100, ~(1u << 8), QueryTriggers::Ignore, nullptr},
      {"layer selected", {5, 0, 0}, {0, 0, 1}, 100, 1u << 8, QueryTriggers::Ignore, "layered"},
      {"trigger ignored by default", {-5, 0, 0}, {0, 0, 1}, 100, ~0u, QueryTriggers::Ignore, nullptr},
      {"trigger asked for", {-5, 0, 0}, {0, 0, 1}, 100, ~0u, QueryTriggers::Collide, "trigger"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RaycastHit hit;
    bool got = Physics::Raycast(c.origin, c.dir, hit, c.maxDistance, c.mask, c.q);
    // Stops the test on a mismatch, so that below a hit always comes with a non-null expected
    // name.
    ASSERT_EQ(got, c.expect != nullptr);
    if (got) {
      EXPECT_EQ(hit.collider->name(), c.expect);
    }
  }
  (void)far;
}

// Each change is followed directly by a query, with no step or explicit sync between, so switching
// a collider off or on must count from the very next ray.
TEST_F(PhysicsTest, CollidersThatAreOffDoNotExistForQueries) {
  auto& a = box("a", {0, 0, 5}, {2, 2, 2});
  auto& b = box("b", {0, 0, 10}, {2, 2, 2});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider, &a);
  a.SetEnabled(false);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider, &b);
  b.gameObject().SetActive(false);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  a.SetEnabled(true);
  // The object of b is still inactive, so this hit can only come from a being enabled again.
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  w.DestroyImmediate(&a.gameObject());
  // With b inactive, a miss here shows that a left the physics world at once. The reference a is
  // dangling from here on.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
}

TEST_F(PhysicsTest, RaycastAllIsSortedAndSeesMovedObjectsAfterSync) {
  // Created out of order on purpose of the sort: creation order would give distances 29, 9 and 19.
  box("c", {0, 0, 30}, {2, 2, 2});
  box("a", {0, 0, 10}, {2, 2, 2});
  auto& b = box("b", {0, 0, 20}, {2, 2, 2});
  auto hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1});
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].collider->name(), "a");
  EXPECT_EQ(hits[1].collider->name(), "b");
  EXPECT_EQ(hits[2].collider->name(), "c");
  // Moved by hand far off to the side (another grid region): seen after a sync.
  b.transform().SetPosition({300, 0, 20});
  Physics::SyncTransforms();
  // The ray down the old line must have lost b, and the one at x = 300 must find it: a stale entry
  // in the old place and a missing one in the new place are both caught.
  EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}).size(), 2u);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({300, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider, &b);
}

// A ray asks only for some layers: cells holding nothing of those are skipped, and that stays
// right over a floor spanning the whole grid and after a collider changes layer where it stands.
TEST_F(PhysicsTest, ARayFindsWhatIsInItsLayersAfterALayerChange) {
  box("Floor", {0, -0.5f, 0}, {60, 1, 60});
  SphereCollider& a = sphere("A", {-20, 1, 0}, 0.5f);
  SphereCollider& b = sphere("B", {20, 1, 0}, 0.5f);
  a.gameObject().layer = 9;
  b.gameObject().layer = 10;
  auto& world = PhysicsWorld::of(w);
  const uint32_t nine = 1u << 9;
  RaycastHit hit;
  // The ray runs at height 1 from z = -10 to z = 10, above the floor's top at y = 0, so only a
  // sphere at the given x can be met. It shares `hit` with the test body and reads it only when
  // the cast succeeded.
  auto nearestAlong = [&](float x, uint32_t mask) {
    return world.Raycast({x, 1, -10}, {0, 0, 1}, hit, 20, mask) ? hit.collider->gameObject().name : std::string("none");
  };
  EXPECT_EQ(nearestAlong(-20, nine), "A");
  EXPECT_EQ(nearestAlong(20, nine), "none");  // B is on layer 10, the floor on 0
  EXPECT_EQ(nearestAlong(20, ~0u), "B");
  // The two spheres swap layers without moving, so nothing but the layer tells the world that its
  // record of them is out of date.
  b.gameObject().layer = 9;
  a.gameObject().layer = 10;
  world.SyncTransforms();  // what the next frame's first query does
  EXPECT_EQ(nearestAlong(20, nine), "B");
  EXPECT_EQ(nearestAlong(-20, nine), "none");
  EXPECT_TRUE(world.Raycast({0, 5, 0}, {0, -1, 0}, hit, 10, 1u));  // the floor, from above, on layer 0
  EXPECT_EQ(hit.collider->gameObject().name, "Floor");
}

// The nearest hit, and the nearest outside a caster's own body, are exactly RaycastAll's first
// hits (with and without the caster's colliders) for rays through a crowd of every shape: the
// walk that stops at the nearest hit and the box test that skips most candidates drop nothing.
TEST_F(PhysicsTest, NearestHitsAgreeWithRaycastAllThroughACrowd) {
  // The seed is fixed, so a failing ray number can be reproduced by running the test again.
  std::mt19937 rng(12);
  std::uniform_real_distribution<float> at(-20, 20), unit(-1, 1), size(0.2f, 1.5f);
  for (int i = 0; i < 150; ++i) {
    // Heights are squeezed to within 2 of zero while x and z spread over 20 each way; together
    // with the flattened ray directions this makes rays meet several shapes.
    const Vector3 p{at(rng), at(rng) * 0.1f, at(rng)};
    if (i % 3 == 0) box("b", p, {size(rng), size(rng), size(rng)});
    else if (i % 3 == 1) sphere("s", p, size(rng) * 0.5f);
    else {
      auto& go = w.CreateGameObject("c");
      go.transform().SetPosition(p);
      go.transform().SetRotation(Quaternion::Euler(at(rng) * 9, at(rng) * 9, 0));
      auto& c = go.AddComponent<CapsuleCollider>();
      c.radius = size(rng) * 0.4f;
      // Height ranges from 0.4 to 3 and radius from 0.08 to 0.6, drawn independently, so some
      // capsules are shorter than twice their radius and are covered too.
      c.height = size(rng) * 2;
    }
  }
  // The caster has no collider of its own, only two child spheres, so skipping its body has to
  // work through the hierarchy and not by comparing one object.
  GameObject& self = w.CreateGameObject("Self");
  w.CreateGameObject("Body", &self.transform()).AddComponent<SphereCollider>().radius = 0.5f;
  auto& head = w.CreateGameObject("Head", &self.transform());
  head.transform().localPosition = {0, 0.8f, 0};
  head.AddComponent<SphereCollider>().radius = 0.3f;
  auto& world = PhysicsWorld::of(w);
  int compared = 0;
  for (int ray = 0; ray < 400; ++ray) {
    self.transform().SetPosition({at(rng), 0, at(rng)});
    // The caster jumps to a new place for every ray; its child spheres must be moved along in the
    // physics world before any query.
    world.SyncTransforms();
    // Up to 0.9 off on each axis, so some rays start inside the body's spheres and others outside
    // them, where they may hit the caster's own colliders first.
    const Vector3 from = self.transform().position() + Vector3{unit(rng) * 0.9f, unit(rng) * 0.9f, unit(rng) * 0.9f};
    const Vector3 dir{unit(rng), unit(rng) * 0.2f, unit(rng)};
    // Alternates between a limited and an unlimited reach, so both ways of ending the walk are
    // exercised.
    const float reach = ray % 2 ? 30.0f : PhysicsWorld::kInfinity;
    const auto all = world.RaycastAll(from, dir, reach);
    // Every collider tried, for the hits the grid and the box test must not lose.
    std::size_t every = 0;
    // Tests each collider's freshly built shape directly, with no grid in between, which makes
    // this count the reference for RaycastAll. The direction is normalised here because the shape
    // test is called without the world query in front of it.
    for (Collider* c : world.colliders()) {
      float t;
      Vector3 n;
      if (ShapeGeometry::Raycast(c->worldShape(), from, dir.normalized(), reach, t, n)) ++every;
    }
    ASSERT_EQ(all.size(), every) << "ray " << ray;
    RaycastHit nearest, past;
    ASSERT_EQ(world.Raycast(from, dir, nearest, reach), !all.empty()) << "ray " << ray;
    if (!all.empty()) {
      // Compared exactly, without a tolerance: both queries must arrive at the same float. The
      // collider is not compared here, only the distance.
      EXPECT_EQ(nearest.distance, all[0].distance) << "ray " << ray;
    }
    // Relies on RaycastAll being sorted by distance: the first hit that is not under the caster is
    // then the nearest one outside it. The pointer refers into `all`, which is not changed while
    // it is in use.
    const RaycastHit* outside = nullptr;
    for (const auto& h : all)
      if (!h.transform().IsChildOf(self.transform())) {
        outside = &h;
        break;
      }
    ASSERT_EQ(world.RaycastPast(self.transform(), from, dir, past, reach), outside != nullptr) << "ray " << ray;
    if (outside) {
      EXPECT_EQ(past.collider, outside->collider) << "ray " << ray;
      EXPECT_EQ(past.distance, outside->distance) << "ray " << ray;
      ++compared;
    }
  }
  // Guards against an empty success: if hardly any ray met something outside the caster, the
  // comparisons above would prove little.
  EXPECT_GT(compared, 50);
}

// With radius 2, "touching" and "trig" both have a face 1.9 from the centre. With 2.4 the sphere
// at 2.9 - 0.6 = 2.3 joins in, while "apart" at 2.5 stays out. The first call names no trigger
// setting and still expects the trigger.
TEST_F(PhysicsTest, OverlapSphereFindsTouchingShapes) {
  auto& touching = box("touching", {2.4f, 0, 0}, {1, 1, 1});  // near face at x = 1.9
  box("apart", {3, 0, 0}, {1, 1, 1});                         // near face at x = 2.5
  auto& s = sphere("s", {0, 0, -2.9f}, 0.6f);                  // near surface 2.3 from the centre
  auto& trig = box("trig", {0, 2.4f, 0}, {1, 1, 1}, true);
  // Sorts the names, so the expectations don't depend on the order in which colliders are found.
  auto names = [](const std::vector<Collider*>& v) {
    std::vector<std::string> n;
    for (auto* c : v) n.push_back(c->name());
    std::sort(n.begin(), n.end());
    return n;
  };
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 2)), (std::vector<std::string>{"touching", "trig"}));
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 2, ~0u, QueryTriggers::Ignore)), (std::vector<std::string>{"touching"}));
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 2.4f, ~0u, QueryTriggers::Ignore)), (std::vector<std::string>{"s", "touching"}));
  (void)touching; (void)s; (void)trig;
}

TEST_F(PhysicsTest, SphereCastStopsWhereTheSphereTouches) {
  box("wall", {0, 0, 10}, {4, 4, 1});  // face at z = 9.5
  RaycastHit hit;
  ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit));
  // The distance is how far the sphere's centre travels, not where the surfaces meet: 9.5 - 0.5 =
  // 9.
  EXPECT_NEAR(hit.distance, 9.0f, 1e-3f);
  EXPECT_NEAR((hit.normal - Vector3{0, 0, -1}).magnitude(), 0, 1e-3f);
  // A sphere passing beside the wall's edge by more than its radius misses; a ray there would too.
  EXPECT_FALSE(Physics::SphereCast({2.6f, 0, 0}, 0.5f, {0, 0, 1}, hit));
  // The wall ends at x = 2. A centre at 2.4 reaches in to 1.9 and touches although a plain ray
  // there would miss; at 2.6 it reaches only 2.1.
  EXPECT_TRUE(Physics::SphereCast({2.4f, 0, 0}, 0.5f, {0, 0, 1}, hit));
}

// --- triggers ---

class TriggerTest : public PhysicsTest {
 protected:
  // The zone is built through the base fixture's world, which exists by then, and spans -1 to 1 on
  // each axis.
  TriggerTest() : zone(box("zone", {0, 0, 0}, {2, 2, 2}, true)) { record(zone); }
  // A kinematic body with a sphere, parked far from the zone.
  SphereCollider& mover(const char* n) {
    auto& s = sphere(n, {10, 0, 0}, 0.5f);
    // Kinematic, so the mover stays exactly where a test puts it and does not fall out of the
    // zone. The body is also what makes the pair report triggers at all.
    s.gameObject().AddComponent<Rigidbody>().isKinematic = true;
    record(s);
    return s;
  }
  BoxCollider& zone;
};

TEST_F(TriggerTest, EnterOnceStayEachStepExitOnLeaving) {
  auto& m = mover("ball");
  w.StepSeconds(0.1);
  EXPECT_TRUE(log.empty());
  m.transform().SetPosition({0.5f, 0, 0});
  w.StepSeconds(0.1);  // five fixed steps
  EXPECT_EQ(count("zone enter ball"), 1);
  EXPECT_EQ(count("ball enter zone"), 1);
  // The step that reports the enter does not report a stay as well, so five steps give one enter
  // and four stays.
  EXPECT_EQ(count("zone stay ball"), 4);
  EXPECT_EQ(count("ball stay zone"), 4);
  EXPECT_EQ(log.front(), "zone enter ball");
  log.clear();
  m.transform().SetPosition({10, 0, 0});
  w.StepSeconds(0.1);
  // Compares the whole log: one exit for each side, the zone first, and no stay on the step of
  // leaving or after it.
  EXPECT_EQ(log, (std::vector<std::string>{"zone exit ball", "ball exit zone"}));
}

TEST_F(TriggerTest, ExitAtOnceWhenEitherSideStopsExisting) {
  // `off` is one way for the ball to stop existing while it is still inside the zone.
  struct Case {
    const char* what;
    std::function<void(Collider& ball)> off;
  };
  const Case cases[] = {
      {"deactivated", [](Collider& b) { b.gameObject().SetActive(false); }},
      {"collider disabled", [](Collider& b) { b.SetEnabled(false); }},
      {"destroyed", [this](Collider& b) { w.Destroy(&b.gameObject()); }},
  };
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own name, because the balls of earlier cases may still be in the world,
    // only switched off.
    std::string n = "ball" + std::to_string(i++);
    auto& m = mover(n.c_str());
    m.transform().SetPosition({0, 0, 0});
    w.StepSeconds(0.04);
    ASSERT_EQ(count("zone enter " + n), 1);
    // Drops the enters and stays, so what follows holds only what `off` caused.
    log.clear();
    c.off(m);
    w.Step();  // a deferred destroy lands at the end of this frame
    EXPECT_EQ(count("zone exit " + n), 1);
    EXPECT_EQ(count(n + " exit zone"), 1);
    log.clear();
    w.StepSeconds(0.1);
    // Having reported the exit, the pair must be forgotten: no second exit and no stay in later
    // steps. The first stray line is printed on failure.
    EXPECT_TRUE(log.empty()) << log.front();
  }
}

TEST_F(TriggerTest, NeedsABodyOrAControllerOnOneSide) {
  auto& still = sphere("static", {0, 0, 0}, 0.5f);
  record(still);
  auto& ccGo = w.CreateGameObject("walker");
  // The walker's capsule is placed to overlap the zone and is never moved, so its enter comes from
  // stepping alone, without a call to Move. The static sphere sits in the zone's centre, yet
  // neither it nor the zone has a body.
  ccGo.transform().SetPosition({0, -1, 0.5f});
  auto& cc = ccGo.AddComponent<CharacterController>();
  record(cc);
  w.StepSeconds(0.04);
  EXPECT_EQ(count("zone enter static"), 0);
  EXPECT_EQ(count("zone enter walker"), 1);
  EXPECT_EQ(count("walker enter zone"), 1);
}

// --- bodies ---

class BodyTest : public PhysicsTest {
 protected:
  BodyTest() : floor(box("floor", {0, -0.5f, 0}, {20, 1, 20})) { record(floor); }
  // A ball of radius 0.25, so at rest on the floor, whose top is at y = 0, its centre is at y =
  // 0.25. Unless a test changes it, the body is moved by gravity.
  Rigidbody& ball(Vector3 pos) {
    auto& s = sphere("ball", pos, 0.25f);
    record(s);
    return s.gameObject().AddComponent<Rigidbody>();
  }
  BoxCollider& floor;
};

TEST_F(BodyTest, FallingBodyHitsTheFloorOnceAndRests) {
  auto& rb = ball({0, 3, 0});
  w.StepSeconds(3);
  EXPECT_EQ(count("ball hit floor"), 1);
  EXPECT_EQ(count("floor hit ball"), 1);
  EXPECT_NEAR(rb.position().y, 0.25f, 0.02f);
  EXPECT_NEAR(rb.velocity.magnitude(), 0, 0.25f);
  auto* rec = rb.GetComponent<Recorder>();
  // The normal handed to the ball points from the floor towards the ball, that is, away from the
  // other collider.
  EXPECT_NEAR((rec->lastNormal - Vector3::up()).magnitude(), 0, 1e-3f);
}

TEST_F(BodyTest, RestitutionBouncesAndEachImpactIsANewContact) {
  auto& rb = ball({0, 3, 0});
  // An ideal bounce returns restitution squared times the drop: 0.36 * 2.75 is about 1, so the
  // centre should come back to roughly 1.24. The bounds below leave wide room around that.
  rb.restitution = 0.6f;
  float highest = 0;
  bool landed = false;
  for (int i = 0; i < 180; ++i) {
    w.Step();
    if (count("ball hit floor") >= 1) landed = true;
    // Heights count only after the first impact; otherwise the starting height of 3 would be taken
    // for the bounce.
    if (landed) highest = std::max(highest, rb.position().y);
  }
  EXPECT_GT(highest, 0.8f);  // back up a fair part of the 3 m drop
  EXPECT_LT(highest, 2.5f);
  EXPECT_GE(count("ball hit floor"), 2);
}

TEST_F(BodyTest, KinematicBodyIgnoresGravityAndReportsWhatItMovesInto) {
  auto& rb = ball({0, 3, 0});
  rb.isKinematic = true;
  w.StepSeconds(1);
  EXPECT_FLOAT_EQ(rb.position().y, 3);
  EXPECT_TRUE(log.empty());
  // Puts the ball's lowest point at 0.2 - 0.25 = -0.05, slightly inside the floor, so there is a
  // real overlap to report and a push-out would show.
  rb.MovePosition({0, 0.2f, 0});
  w.StepSeconds(0.04);
  EXPECT_EQ(count("ball hit floor"), 1);
  EXPECT_FLOAT_EQ(rb.position().y, 0.2f);  // kinematic: not pushed out
}

TEST_F(BodyTest, VelocitySetEachStepFliesStraightUntilItHits) {
  box("wall", {0, 1, 10}, {4, 2, 0.2f});
  auto& rb = ball({0, 1, 0});
  rb.useGravity = false;
  struct Thruster : Component {
    Rigidbody* body = nullptr;
    // Overwrites the velocity on every fixed step, so the ball keeps pressing on the wall after
    // the impact; the test still expects a single hit.
    void FixedUpdate() override { body->velocity = {0, 0, 40}; }  // 0.8 m per step: more than the wall is thick
  };
  rb.gameObject().AddComponent<Thruster>().body = &rb;
  // Testing end positions alone would miss the wall, which spans z = 9.9 to 10.1. Steps of 0.8 put
  // the centre at 9.6 and then 10.4, and the ball of radius 0.25 touches the wall at neither. The
  // path between them has to be checked.
  w.StepSeconds(0.5);
  EXPECT_EQ(count("ball hit wall"), 1);
  EXPECT_LT(rb.position().z, 10.0f);  // held in front of the wall, not through it
}

TEST_F(BodyTest, ExplosionPushesAwayWithinItsRadiusOnly) {
  auto& nearBall = ball({1, 0.25f, 0});
  auto& farBall = ball({8, 0.25f, 0});
  nearBall.useGravity = farBall.useGravity = false;
  // No step runs before the velocities are read, so the impulse must act within the call. The
  // balls are 1 and 8 from the centre, and the radius is 5.
  nearBall.AddExplosionForce(10, {0, 0.25f, 0}, 5, 0, ForceMode::Impulse);
  farBall.AddExplosionForce(10, {0, 0.25f, 0}, 5, 0, ForceMode::Impulse);
  EXPECT_GT(nearBall.velocity.x, 5);
  EXPECT_EQ(farBall.velocity.magnitude(), 0);
}

}  // namespace

// The physics world keeps a collider's shape while nothing it is built from has changed. After
// each edit of a plain field (on the collider, its transform or any parent) the shapes the world
// hands to queries must equal the ones rebuilt from scratch, bit for bit.
TEST_F(PhysicsTest, KeptShapesEqualFreshOnesAfterEveryEdit) {
  // The box hangs two levels below top, the sphere one level, and the capsule has no parent, so
  // edits to a parent reach some shapes and must leave others alone.
  auto& top = w.CreateGameObject("top");
  auto& mid = w.CreateGameObject("mid");
  mid.transform().SetParent(&top.transform());
  auto& b = box("box", {1, 0, 0}, {1, 2, 3});
  b.transform().SetParent(&mid.transform());
  auto& s = sphere("sphere", {0, 3, 0}, 0.5f);
  s.transform().SetParent(&top.transform());
  auto& capGo = w.CreateGameObject("capsule");
  auto& cap = capGo.AddComponent<CapsuleCollider>();
  // A chain deeper than the world keeps: always rebuilt, still right.
  Transform* parent = &top.transform();
  for (int i = 0; i < 5; ++i) {
    auto& link = w.CreateGameObject("link");
    link.transform().SetParent(parent);
    link.transform().localPosition = {0, 0, 1};
    parent = &link.transform();
  }
  auto& deep = box("deep", {0, 0, 0}, {1, 1, 1});
  deep.transform().SetParent(parent, false);

  struct Edit {
    const char* what;
    std::function<void()> apply;
  };
  // Edits pile up: none is undone before the next, so each row is checked on top of all the
  // earlier ones. The "nothing" rows check that shapes also stay right when no field has changed.
  // After the loop above, `parent` is the last link, so its parent is the fourth of five.
  const Edit edits[] = {
      {"nothing", [] {}},
      {"top moves", [&] { top.transform().localPosition = {0.5f, 0, -2}; }},
      {"mid turns", [&] { mid.transform().localRotation = Quaternion::Euler(0, 30, 10); }},
      {"box scaled", [&] { b.transform().localScale = {2, 1, 0.5f}; }},
      {"box size", [&] { b.size = {4, 1, 1}; }},
      {"box centre", [&] { b.center = {0, 1, 0}; }},
      {"sphere radius", [&] { s.radius = 2; }},
      {"capsule direction", [&] { cap.direction = 2; }},
      {"capsule height", [&] { cap.height = 5; }},
      {"capsule radius", [&] { cap.radius = 0.25f; }},
      {"top scaled", [&] { top.transform().localScale = {1, 3, 1}; }},
      {"top back", [&] { top.transform().localPosition = {}; }},
      {"deep chain moves", [&] { parent->parent()->localPosition = {3, 0, 0}; }},
      {"nothing again", [] {}},
  };
  // Uses plain equality on every field, since a kept shape should come from the same computation
  // as a fresh one and has no rounding to excuse.
  auto sameShape = [](const ColliderShape& x, const ColliderShape& y) {
    return x.kind == y.kind && x.a == y.a && x.b == y.b && x.radius == y.radius && x.rotation == y.rotation &&
           x.half == y.half;
  };
  auto& pw = PhysicsWorld::of(w);
  for (const Edit& e : edits) {
    SCOPED_TRACE(e.what);
    e.apply();
    pw.SyncTransforms();
    int seen = 0;
    // The bounds are far larger than the scene, so every collider is visited. `kept` is the
    // world's stored shape, and worldShape() builds the one to compare it with.
    pw.forEachSolidIn(Bounds({0, 0, 0}, {1000, 1000, 1000}), [&](Collider& c, const ColliderShape& kept) {
      ++seen;
      EXPECT_TRUE(sameShape(kept, c.worldShape())) << c.name();
    });
    // Box, sphere, capsule and deep box; without this count, a walk that visited nothing would
    // pass.
    EXPECT_EQ(seen, 4);
  }
  // A moved collider is where the next query looks.
  b.transform().SetParent(nullptr);
  b.transform().SetPosition({50, 0, 0});
  // The box's centre is still offset along y from an earlier edit. With no rotation that offset
  // stays vertical, so the ray straight down at x = 50 passes through the box.
  b.transform().SetRotation(Quaternion::identity());
  pw.SyncTransforms();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({50, 10, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider, &b);
}
