/*
 * Drives a particle system through simulated time with World::StepSeconds and checks two states
 * that end separately: playing, which lasts for the duration or until a stop, and alive, which
 * lasts until the particles already out have faded.
 */
#include <gtest/gtest.h>

#include "platform/engine/World.h"
#include "platform/engine/ParticleSystem.h"

using namespace engine;

namespace {

class ParticleSystemTest : public ::testing::Test {
 protected:
  ParticleSystem& make(bool loop, float duration, float lifetime) {
    World::BuildScope scope(w);  // fields in place before it wakes
    auto& p = w.CreateGameObject("Dust").AddComponent<ParticleSystem>();
    p.playOnAwake = false;
    p.loop = loop;
    p.duration = duration;
    p.startLifetime = lifetime;
    return p;
  }
  World w;
};

TEST_F(ParticleSystemTest, NonLoopingStopsAfterItsDurationAndParticlesFadeAfterTheirLifetime) {
  ParticleSystem& p = make(false, 1, 0.5f);
  EXPECT_FALSE(p.isAlive());
  p.Play();
  w.StepSeconds(0.9);
  EXPECT_TRUE(p.isPlaying());
  w.StepSeconds(0.2);
  EXPECT_FALSE(p.isPlaying());
  EXPECT_TRUE(p.isAlive());
  // Now at 1.6 s: even a particle emitted at the very end, at 1.0 s, has outlived its 0.5 s.
  w.StepSeconds(0.5);
  EXPECT_FALSE(p.isAlive());
}

TEST_F(ParticleSystemTest, LoopingPlaysUntilStoppedThenClearRemovesWhatIsOut) {
  ParticleSystem& p = make(true, 1, 2);
  p.Play();
  w.StepSeconds(3.5);
  EXPECT_TRUE(p.isPlaying());
  // A looping system's time starts over with each duration of 1 s, so 3.5 s of play reads as 0.5.
  EXPECT_NEAR(p.time(), 0.5f, 0.05f);
  p.Stop();
  p.Stop();  // idempotent
  EXPECT_FALSE(p.isPlaying());
  EXPECT_TRUE(p.isAlive());
  p.Clear();
  EXPECT_FALSE(p.isAlive());
  p.Play();
  EXPECT_TRUE(p.isPlaying());
}

TEST_F(ParticleSystemTest, IgnoredWhileInactiveAndStoppedByDeactivation) {
  ParticleSystem& p = make(true, 1, 1);
  p.gameObject().SetActive(false);
  p.Play();
  EXPECT_FALSE(p.isPlaying());
  p.gameObject().SetActive(true);
  p.Play();
  p.gameObject().SetActive(false);
  EXPECT_FALSE(p.isPlaying());
  EXPECT_FALSE(p.isAlive());

  // The object woke long ago, yet the flag also makes it play on this later activation.
  p.playOnAwake = true;
  p.gameObject().SetActive(true);
  EXPECT_TRUE(p.isPlaying());
}

}  // namespace
