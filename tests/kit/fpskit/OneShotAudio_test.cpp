/*
 * Plays one-shot clips in a bare world and checks what the recorder logged, how long the sound's
 * object lives in stepped time, and how loud it would be at a given distance.
 */
#include "kit/fpskit/OneShotAudio.h"

#include <gtest/gtest.h>

#include "platform/engine/World.h"
#include "platform/engine/audio/AudioRecorder.h"

namespace fpskit {
namespace {

TEST(OneShotAudio, PlaysThroughAnEngineSourceAtThePointAndGoesWhenItEnds) {
  engine::World w;
  OneShotAudio* a = OneShotAudio::PlayClipAt(w, engine::AudioClip{"pickup", 0.5f}, {3, 0, 4}, 0.75f, 1, 1.2f, 1, 500);
  ASSERT_NE(a, nullptr);
  const auto* e = engine::AudioRecorder::of(w).lastPlayed();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->clip, "pickup");
  EXPECT_FLOAT_EQ(e->volume, 0.75f);
  EXPECT_FLOAT_EQ(e->pitch, 1.2f);
  EXPECT_EQ(e->source, a->source->instanceId());
  EXPECT_EQ(a->transform().position(), (engine::Vector3{3, 0, 4}));
  // A raw pointer can't tell that its object is gone, while the Ref turns false. The steps bracket
  // the 0.5 s clip: present at 0.45, gone by 0.55.
  engine::Ref<OneShotAudio> held = a;
  w.StepSeconds(0.45);
  EXPECT_TRUE(held);
  w.StepSeconds(0.1);
  EXPECT_FALSE(held) << "removed once the clip's length has passed";
}

TEST(OneShotAudio, UnknownLengthLivesTwoSecondsAndAnEmptyClipPlaysNothing) {
  engine::World w;
  // Only a name is passed, so the two-second fallback applies: present at 1.9 s, gone by 2.05 s.
  engine::Ref<OneShotAudio> held = OneShotAudio::PlayClipAt(w, "step", {});
  w.StepSeconds(1.9);
  EXPECT_TRUE(held);
  w.StepSeconds(0.15);
  EXPECT_FALSE(held);
  EXPECT_EQ(OneShotAudio::PlayClipAt(w, "", {}), nullptr);
  EXPECT_EQ(engine::AudioRecorder::of(w).playedClips(), std::vector<std::string>{"step"});
}

TEST(OneShotAudio, VolumeRollsOffLinearlyBetweenMinAndMaxDistanceByTheBlend) {
  struct Case {
    float blend, distance, heard;
  };
  // With volume 0.8 and range 2 to 10, distance 6 is halfway, so full blend gives 0.4; blend 0.5
  // lands midway between 0.4 and 0.8, at 0.6.
  const Case cases[] = {
      {1, 0.5f, 0.8f}, {1, 2, 0.8f}, {1, 6, 0.4f}, {1, 10, 0}, {1, 50, 0},
      {0, 10, 0.8f},   {0.5f, 6, 0.6f},
  };
  for (const Case& c : cases) {
    engine::World w;
    OneShotAudio* a = OneShotAudio::PlayClipAt(w, "boom", {}, 0.8f, c.blend, 1, 2, 10);
    EXPECT_NEAR(a->volumeAt({c.distance, 0, 0}), c.heard, 1e-5f) << "blend " << c.blend << " at " << c.distance;
  }
}

}  // namespace
}  // namespace fpskit
