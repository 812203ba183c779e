// Hit feedback on the mission's HUD where a window draws: the marker when the gun hurts
// something, the flash on the edge the damage came from, sparks from a pool where a shot meets a
// wall.
#include "scenes/HitFeedback.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/World.h"
#include "platform/sdk/RecordingAnalytics.h"
#include "kit/fpskit/Weapon.h"
#include "scenes/ChapterScene.h"
#include "scenes/SceneRegistry.h"

namespace {

TEST(HitFeedback, MarkerOnAHitFlashOnTheSideTheShotCameFromSparksAtTheWall) {
  engine::World w;
  w.app().drawing = true;  // as a window does
  w.setService<sdk::Analytics>(std::make_shared<sdk::RecordingAnalytics>());
  scenes::SceneRegistry::registerBuildList(w);
  w.prefs().SetInt("SelectedEnvironment", 0);
  w.LoadScene(scenes::ChapterScene::sceneName(0));
  w.StepFrames(3);
  auto* fb = w.FindObjectOfType<scenes::HitFeedback>();
  ASSERT_NE(fb, nullptr);
  fpskit::Weapon* gun = fb->weapons->current();
  ASSERT_NE(gun, nullptr);
  EXPECT_FALSE(fb->hitMarker->gameObject().activeSelf());

  ++gun->hits;
  w.Step();
  EXPECT_TRUE(fb->hitMarker->gameObject().activeSelf());
  w.StepSeconds(0.3);
  EXPECT_FALSE(fb->hitMarker->gameObject().activeSelf()) << "a moment, then gone";

  // A shot travelling along the player's left-to-right: it came from the left.
  engine::Transform* eye = fb->player->cameraTransform.get();
  fpskit::DamageInfo info;
  info.direction = eye->right();
  fb->player->ApplyDamage(1, info);
  w.Step();
  EXPECT_TRUE(fb->damageLeft->gameObject().activeSelf());
  EXPECT_FALSE(fb->damageRight->gameObject().activeSelf());
  info.direction = -eye->forward();  // coming at the player from ahead
  fb->player->ApplyDamage(1, info);
  w.Step();
  EXPECT_TRUE(fb->damageAhead->gameObject().activeSelf());
  EXPECT_FALSE(fb->damageLeft->gameObject().activeSelf()) << "one edge at a time";

  // Sparks come from the scene's pool: a burst leaves one at each strike, alive together, and
  // each goes back to the pool once spent, to be handed out again first.
  auto* pool = fb->sparks.get();
  ASSERT_NE(pool, nullptr);
  ASSERT_EQ(pool->pooledObjectsList.size(), 6u);
  auto sparkAt = [&](engine::Vector3 at) {
    gun->lastImpact = at;
    ++gun->impacts;
    w.Step();
  };
  auto live = [&] {
    std::vector<engine::GameObject*> out;
    for (auto& s : pool->pooledObjectsList)
      if (s->activeSelf() && s->GetComponent<engine::ParticleSystem>()->isAlive()) out.push_back(s.get());
    return out;
  };
  sparkAt({3, 1, 7});
  sparkAt({4, 1, 7});
  auto out = live();
  ASSERT_EQ(out.size(), 2u) << "the first spark still flies when the second strikes";
  EXPECT_EQ(out[0], pool->pooledObjectsList[0].get());
  EXPECT_EQ(out[0]->transform().position(), (engine::Vector3{3, 1, 7}));
  EXPECT_EQ(out[1]->transform().position(), (engine::Vector3{4, 1, 7}));
  w.StepSeconds(0.4);
  EXPECT_TRUE(live().empty());
  for (auto& s : pool->pooledObjectsList) EXPECT_FALSE(s->activeSelf()) << "spent sparks are back in the pool";
  sparkAt({5, 1, 7});
  ASSERT_EQ(live().size(), 1u);
  EXPECT_EQ(live()[0], pool->pooledObjectsList[0].get()) << "the first idle copy again";
  EXPECT_EQ(pool->pooledObjectsList.size(), 6u) << "no copy made while one is idle";
}

}  // namespace
