// The missile: propelled every physics step, blows up on what it hits, gone 4.25 s later.
#include <gtest/gtest.h>

#include "actors/MissileAddForce.h"
#include "platform/engine/World.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/SphereCollider.h"
#include "kit/fpskit/Explosive.h"

using game::MissileAddForce;

namespace {

// Fixture that assembles one missile by hand. The raw pointers stay null until build() runs and
// point into objects owned by w, so read them only while the missile still exists; after removal
// the tests look it up by name instead.
class MissileTest : public ::testing::Test {
 protected:
  MissileAddForce& build(engine::Quaternion heading, bool propelled = true) {
    engine::World::BuildScope scope(w);
    auto& go = w.CreateGameObject("Missile");
    go.transform().SetRotation(heading);
    rb = &go.AddComponent<engine::Rigidbody>();
    rb->useGravity = false;
    go.AddComponent<engine::SphereCollider>().radius = 0.2f;
    explosive = &go.AddComponent<fpskit::Explosive>();
    explosive->destroyOnDetonate = false;  // the missile removes itself after the effect
    sound = &go.AddComponent<engine::AudioSource>();
    sound->clip = {"missile_blast", 1};
    // Silent at first, and the effect below is inactive at first, so that a playing sound and a
    // visible effect can only come from the hit.
    sound->playOnAwake = false;
    model = &w.CreateGameObject("Model", &go.transform());
    effect = &w.CreateGameObject("Explosion", &go.transform());
    effect->SetActive(false);
    auto& m = go.AddComponent<MissileAddForce>();
    m.velocity = 500;
    // The flag works the opposite way to how it reads: true gives a missile that is pushed along,
    // false one that stays put and is removed on a timer.
    m.isDisableMissile = propelled;
    m.missileModel = model;
    m.particleEffect = effect;
    return m;
  }
  void wall(float z) {
    auto& go = w.CreateGameObject("Wall");
    go.transform().SetPosition({0, 0, z});
    go.AddComponent<engine::BoxCollider>().size = {10, 10, 1};
  }

  engine::World w;
  engine::Rigidbody* rb = nullptr;
  fpskit::Explosive* explosive = nullptr;
  engine::AudioSource* sound = nullptr;
  engine::GameObject* model = nullptr;
  engine::GameObject* effect = nullptr;
};

TEST_F(MissileTest, VelocityIsForwardTimesVelocityTimesTheFixedStepEveryStep) {
  auto& m = build(engine::Quaternion::Euler(0, 90, 0));  // nose along +x
  EXPECT_EQ(m.rb.get(), rb);
  EXPECT_EQ(m.explosive.get(), explosive);
  EXPECT_EQ(m.missileDestroySound.get(), sound);
  w.StepFrames(3);
  EXPECT_NEAR(rb->velocity.x, 10, 1e-3f);  // 500 x 0.02
  EXPECT_NEAR(rb->velocity.z, 0, 1e-3f);
  rb->velocity = {};  // something slowed it: the next step pushes again
  // Turning the nose from +x to +z in mid-flight shows that the heading is read again on each
  // physics step: a stored direction would leave z at 0.
  m.transform().SetRotation(engine::Quaternion::identity());
  w.StepFrames(2);
  EXPECT_NEAR(rb->velocity.z, 10, 1e-3f);
  EXPECT_GT(m.transform().position().x, 0.3f) << "it moved along its first heading";
}

TEST_F(MissileTest, MissThatNeverHitsKeepsFlying) {
  auto& m = build(engine::Quaternion::identity());
  w.StepSeconds(10);
  ASSERT_NE(w.Find("Missile"), nullptr);
  // 10 units per second for 10 s gives 100; the margin of 2 equals ten physics steps of 0.2 each.
  EXPECT_NEAR(m.transform().position().z, 100, 2);
}

TEST_F(MissileTest, UnpropelledMissileStaysAndIsRemovedFiveSecondsAfterStart) {
  build(engine::Quaternion::identity(), false);
  // 4.9 s and then 5.1 s bracket the five second limit without relying on the exact frame.
  w.StepSeconds(4.9);
  ASSERT_NE(w.Find("Missile"), nullptr);
  EXPECT_EQ(rb->velocity, engine::Vector3{});
  w.StepSeconds(0.2);
  EXPECT_EQ(w.Find("Missile"), nullptr);
}

TEST_F(MissileTest, HitDetonatesShowsTheEffectThenHidesItAndGoes) {
  auto& m = build(engine::Quaternion::identity());
  wall(3);
  double hitAt = -1;
  // The cap of 120 steps makes a missile that misses the wall fail the assertion below instead of
  // looping forever. hitAt keeps -1 as its "no hit yet" value.
  for (int i = 0; i < 120 && hitAt < 0; ++i) {
    w.Step();
    if (m.impacts > 0) hitAt = w.time().time;
  }
  ASSERT_GE(hitAt, 0) << "the missile reached the wall";
  EXPECT_FALSE(model->activeSelf());
  EXPECT_TRUE(sound->isPlaying());
  EXPECT_TRUE(explosive->detonated);
  EXPECT_TRUE(effect->activeSelf());

  // Takes a time counted from the hit and steps only what remains of it, so calls must go in
  // rising order: after 2.2, asking for 2.3 steps about 0.1 s. Working from the clock keeps
  // rounding to whole frames from adding up.
  auto stepTo = [&](double sinceHit) { w.StepSeconds(hitAt + sinceHit - w.time().time); };
  stepTo(2.2);
  EXPECT_TRUE(effect->activeSelf());
  stepTo(2.3);
  EXPECT_FALSE(effect->activeSelf());
  stepTo(4.2);
  EXPECT_NE(w.Find("Missile"), nullptr);
  // 4.2 and 4.35 enclose the removal at 4.25 s, with room for hitAt being read only at the end of
  // the frame of impact.
  stepTo(4.35);
  EXPECT_EQ(w.Find("Missile"), nullptr);
}

}  // namespace
