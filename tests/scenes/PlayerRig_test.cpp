// The player rig of the chapter scenes: the BAZOOKA's launcher fires a missile that flies
// straight ahead from the launch point and explodes on the first thing it meets, away from the
// player, then unlocks the fire buttons after the reload.
#include <gtest/gtest.h>

#include <memory>

#include "actors/MissileAddForce.h"
#include "actors/RocketLauncher.h"
#include "mission/GameStat.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/World.h"
#include "kit/fpskit/Player.h"
#include "kit/fpskit/Weapons.h"
#include "kit/kits/TouchControls.h"
#include "platform/engine/ui/UiClick.h"
#include "platform/sdk/RecordingAnalytics.h"
#include "scenes/ChapterScene.h"
#include "scenes/SceneRegistry.h"

namespace {

TEST(PlayerRig, TheBazookasMissileFliesAheadAndExplodesAwayFromThePlayer) {
  engine::World w;
  w.setService<sdk::Analytics>(std::make_shared<sdk::RecordingAnalytics>());
  scenes::SceneRegistry::registerBuildList(w);
  w.prefs().SetInt("SMG3", 1);
  w.prefs().SetInt("BAZOOKA", 1);
  w.prefs().SetInt("Selected_Gun", 17);
  w.prefs().SetInt("AutoFire", 0);
  w.LoadScene(scenes::ChapterScene::sceneName(0));
  w.StepFrames(30);
  // The objectives panel holds the time until it is closed.
  engine::GameObject* ok = w.FindIncludingInactive("Panels/ObjectivePanel/OkButton");
  for (int i = 0; i < 600 && ok && !ok->activeInHierarchy(); ++i) w.Step();
  ASSERT_TRUE(ok && engine::ui::Click(*ok) == engine::ui::ClickResult::Clicked);
  w.StepFrames(5);
  auto* weapons = w.FindObjectOfType<fpskit::Weapons>(true);
  ASSERT_NE(weapons, nullptr);
  ASSERT_EQ(weapons->currentWeapon, 17);
  auto* launcher = w.FindObjectOfType<game::RocketLauncher>(true);
  auto* player = w.FindObjectOfType<fpskit::Player>(true);
  ASSERT_TRUE(launcher && player);
  const float healthBefore = player->hitPoints;
  const engine::Vector3 aim = launcher->transform().forward();

  w.input().queueButton("Fire", true);
  w.Step();
  w.input().queueButton("Fire", false);
  ASSERT_EQ(launcher->launches, 1);
  auto* missile = w.FindObjectOfType<game::MissileAddForce>();
  ASSERT_NE(missile, nullptr);
  const engine::Vector3 start = missile->transform().position();
  engine::Ref<engine::GameObject> flying = &missile->gameObject();
  w.StepFrames(3);
  ASSERT_TRUE(flying && missile->impacts == 0) << "exploded right after launch";
  const engine::Vector3 travel = missile->transform().position() - start;
  EXPECT_GT(engine::Vector3::Dot(travel.normalized(), aim), 0.99f) << "not straight ahead";

  // Fly until it meets something: a wall of the arena, far from the player.
  int frames = 0;
  while (flying && missile->impacts == 0 && frames < 600) {
    w.Step();
    ++frames;
  }
  ASSERT_TRUE(flying) << "gone without its explosion sequence";
  ASSERT_EQ(missile->impacts, 1) << "never hit anything";
  EXPECT_GT((missile->transform().position() - player->transform().position()).magnitude(), 5.0f);
  EXPECT_EQ(player->hitPoints, healthBefore) << "the explosion reached the player";
  EXPECT_TRUE(missile->particleEffect->activeSelf());
  EXPECT_FALSE(missile->missileModel->activeSelf());
  w.StepSeconds(2.2f);
  EXPECT_TRUE(missile->particleEffect->activeSelf());
  w.StepSeconds(0.1f);
  EXPECT_FALSE(missile->particleEffect->activeSelf()) << "effect hidden 2.25 s after the hit";
  w.StepSeconds(1.9f);
  EXPECT_TRUE(flying);
  w.StepSeconds(0.1f);
  EXPECT_FALSE(flying) << "gone 4.25 s after the hit";

  // By now the reload is over: the fire buttons answer again and a second press launches.
  EXPECT_FALSE(launcher->isFire);
  w.input().queueButton("Fire", true);
  w.Step();
  w.input().queueButton("Fire", false);
  EXPECT_EQ(launcher->launches, 2);
  EXPECT_FALSE(game::GameStat::instance.get() && game::GameStat::instance.get()->isGameEnd);
}

}  // namespace
