// The level-list interface: the objectives' OK, the cut-scene and its fade, pause, the head-shot
// notice, the change-view button.
#include "mission/UIController.h"

#include <gtest/gtest.h>

#include <cmath>

#include "mission/LevelListWorld.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Time.h"
#include "kit/fpskit/BodyLocation.h"
#include "kit/fpskit/MissionHooks.h"

namespace game {
namespace {

using test_levels::LevelListWorld;
using test_levels::LevelSpec;
using Levels = std::vector<LevelSpec>;

TEST(UIController, AtCreationHidesTheLoadingPanelAndTheControls) {
  LevelListWorld m(Levels{{}});
  EXPECT_FALSE(m.ui->LoadingPanel->activeSelf());
  EXPECT_FALSE(m.ui->playerControlsObj->activeSelf());
  EXPECT_FALSE(m.ui->gamePlayUIObj->activeSelf());
  EXPECT_EQ(m.ui->playerCamera.get(), m.w.FindObjectOfType<fpskit::PlayerCamera>());
}

// The default level is not a wave level, so its wave manager stays off even after OK.
TEST(UIController, OkStartsTheLevelShowsTheControlsAndRestartsTime) {
  LevelListWorld m(Levels{{}});
  m.pressOk();
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_FALSE(m.ui->ObjectivePanel->activeSelf());
  EXPECT_TRUE(m.ui->playerControlsObj->activeSelf());
  EXPECT_TRUE(m.ui->gamePlayUIObj->activeSelf());
  EXPECT_FALSE(m.level(0).WaveManagerObj->activeSelf());
}

// Times count from OK. The fade begins at about 5 s and takes two seconds each way, so alpha is
// 0.5 at 6 s, near 1 at 7 s and back to 0 by 9.3 s.
TEST(UIController, ACutSceneRunsFiveSecondsThenFadesAndHandsOverToTheControls) {
  LevelListWorld m(Levels{{.cutScene = true}});
  m.pressOk();
  EXPECT_TRUE(m.level(0).cutSceneObj->activeSelf());
  EXPECT_FALSE(m.ui->playerControlsObj->activeSelf());
  m.w.StepSeconds(4.9);
  EXPECT_FALSE(m.ui->FaderImg->gameObject().activeSelf());
  m.w.StepSeconds(0.2);  // 5.1 s: the fade has begun
  EXPECT_TRUE(m.ui->FaderImg->gameObject().activeSelf());
  m.w.StepSeconds(0.9);  // 6.0 s: half way up
  EXPECT_NEAR(m.ui->FaderImg->color.a, 0.5f, 0.03f);
  m.w.StepSeconds(1.1);  // 7.1 s: the controls are back, the cut-scene gone, the fade at its top
  // The swap from cut-scene to controls happens while the fader is almost opaque, which hides the
  // cut.
  EXPECT_TRUE(m.ui->playerControlsObj->activeSelf());
  EXPECT_FALSE(m.level(0).cutSceneObj->activeSelf());
  EXPECT_GT(m.ui->FaderImg->color.a, 0.9f);
  m.w.StepSeconds(1.0);  // 8.1 s: fading out
  // At 8.1 s the fade is 1.1 s into its two-second descent, so alpha is about 1 - 1.1 / 2 = 0.45;
  // the tolerance is wider here to take that in.
  EXPECT_NEAR(m.ui->FaderImg->color.a, 0.5f, 0.06f);
  m.w.StepSeconds(1.2);  // 9.3 s: gone
  EXPECT_EQ(m.ui->FaderImg->color.a, 0);
  EXPECT_FALSE(m.ui->FaderImg->gameObject().activeSelf());
}

// The waves wait for the same hand-over as the controls, at about 7 s, so no enemies spawn behind
// the cut-scene.
TEST(UIController, AWaveLevelWithACutSceneStartsItsWavesWhenTheCutSceneEnds) {
  LevelListWorld m(Levels{{.type = LevelType::WaveMode, .cutScene = true}});
  m.pressOk();
  EXPECT_FALSE(m.level(0).WaveManagerObj->activeSelf());
  m.w.StepSeconds(7.1);
  EXPECT_TRUE(m.level(0).WaveManagerObj->activeSelf());
}

TEST(UIController, PauseStopsTimeShowsThePanelAndAnInterstitial) {
  LevelListWorld m(Levels{{}}, {}, true);
  m.pressOk();
  m.ui->pauseBtn->onClick.Invoke();
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_TRUE(m.ui->PausePanel->activeSelf());
  // Pausing has set the time scale to 0, so the interstitial has to arrive on real time.
  m.w.StepRealtime(0.5);
  EXPECT_EQ(m.ads.network->interstitialsShown(), std::vector<std::string>{"PauseBtn"});
}

TEST(UIController, AHeadShotCountsAndShowsTheNoticeForOnePointTwoSeconds) {
  LevelListWorld m(Levels{{}});
  m.pressOk();
  auto* npc = m.level(0).enemies[0]->GetComponent<fpskit::Npc>();
  auto& head = m.level(0).enemies[0]->AddComponent<fpskit::BodyLocation>();
  // Raises the hook directly, so the count and the notice are tested without a shot or a kill. The
  // checks at 1.1 s and 1.3 s bracket the notice's end.
  fpskit::MissionHooks::of(m.w)->headShot(*npc, head);
  EXPECT_EQ(m.gc->headshotCount, 1);
  EXPECT_TRUE(m.ui->headshotTxt->gameObject().activeSelf());
  m.w.StepSeconds(1.1);
  EXPECT_TRUE(m.ui->headshotTxt->gameObject().activeSelf());
  m.w.StepSeconds(0.2);
  EXPECT_FALSE(m.ui->headshotTxt->gameObject().activeSelf());
}

TEST(UIController, ChangeViewTogglesThirdPersonAndSelectWeaponRaisesSix) {
  LevelListWorld m(Levels{{}});
  m.pressOk();
  auto& pc = *m.ui->playerCamera;
  m.ui->changeViewBtn->onClick.Invoke();
  EXPECT_TRUE(pc.thirdPerson);
  // The flag flips with the click, but the view object and the main camera are checked only after
  // a frame has applied it.
  m.w.Step();
  // The view drawn is now behind and above the eyes, which keep their place (aim and shots).
  ASSERT_TRUE(pc.thirdPersonView());
  EXPECT_TRUE(pc.thirdPersonView()->activeInHierarchy());
  EXPECT_EQ(engine::Camera::main(m.w), pc.thirdPersonView()->GetComponent<engine::Camera>());
  const engine::Vector3 back = pc.thirdPersonView()->transform().position() - pc.transform().position();
  EXPECT_NEAR(back.y, pc.thirdPersonHeight, 1e-3);
  // Measures the horizontal length instead of x or z alone, so the check holds whichever way the
  // player faces: offsets of 3 and 4 would mean a distance of 5.
  EXPECT_NEAR(std::sqrt(back.x * back.x + back.z * back.z), pc.thirdPersonDistance, 1e-3);
  m.ui->changeViewBtn->onClick.Invoke();
  EXPECT_FALSE(pc.thirdPerson);
  m.w.Step();
  // Switching back only deactivates the view object; it still exists and can be read.
  EXPECT_FALSE(pc.thirdPersonView()->activeInHierarchy());
  // The weapon is marked as owned before it is asked for, and the switch gets a second of game
  // time to finish before the current weapon is read.
  m.weapons->weapon(6)->haveWeapon = true;
  m.ui->SelectWeapon();
  m.w.StepSeconds(1);
  EXPECT_EQ(m.weapons->currentWeapon, 6);
}

}  // namespace
}  // namespace game
