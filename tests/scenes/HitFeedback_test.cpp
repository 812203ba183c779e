// Hit feedback on the mission's HUD where a window draws: the marker when the gun hurts
// something, the flash on the edge the damage came from, sparks where a shot meets a wall.
#include "scenes/HitFeedback.h"

#include <gtest/gtest.h>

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

  gun->lastImpact = {3, 1, 7};
  ++gun->impacts;
  w.Step();
  EXPECT_TRUE(fb->sparks->isAlive());
  EXPECT_EQ(fb->sparks->transform().position(), (engine::Vector3{3, 1, 7}));
}

}  // namespace
