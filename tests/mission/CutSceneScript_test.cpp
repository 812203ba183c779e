// The first level's cut-scene and the switch to the gameplay interface.
#include <gtest/gtest.h>

#include <string>

#include "mission/CutSceneScript.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/World.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Holds the objects that the script switches, each starting in the state opposite to gameplay
// where that matters, so a switch that did not happen is seen. The script itself is made by build,
// after the test has chosen the level.
class CutSceneScriptTest : public ::testing::Test {
 protected:
  GameObject& inactive(const char* name) {
    auto& go = w.CreateGameObject(name);
    go.SetActive(false);
    return go;
  }
  // The component, asked for `level` of environment 2 (the scene's environment).
  game::CutSceneScript& build(int level, bool onCutscene, float cutTime = 3) {
    engine::World::BuildScope scope(w);
    cut = &w.CreateGameObject("CutScene").AddComponent<game::CutSceneScript>();
    cut->request.environment = 2;
    cut->request.level = level;
    cut->OnCutscene = onCutscene;
    cut->CutTime = cutTime;
    cut->BankCutscene = &bank;
    cut->CutSceneObject = &extra;
    cut->GamePlayUI = &ui;
    cut->FadeImage2 = &fade2;
    cut->FireButton = &fire;
    cut->LevelAssetGroup = &assets;
    return *cut;
  }
  // The whole switch to gameplay in one check: interface, second fade image and level assets on,
  // the cut-scene's extra object off, and the fire button back at full scale. One missed step
  // makes it false.
  bool gameplayOn() const {
    return ui.activeSelf() && fade2.activeSelf() && assets.activeSelf() && !extra.activeSelf() &&
           fire.transform().localScale == engine::Vector3::one();
  }

  // Must stay above the object references: members are initialised in the order they are declared,
  // and those below create their objects in this world.
  engine::World w;
  GameObject& bank = inactive("BankCutscene");
  GameObject& extra = w.CreateGameObject("CutSceneObject");
  GameObject& ui = inactive("GamePlayUI");
  GameObject& fade2 = inactive("FadeImage2");
  GameObject& fire = w.CreateGameObject("FireButton");
  GameObject& assets = inactive("LevelAssetGroup");
  game::CutSceneScript* cut = nullptr;
};

// Has a suite name of its own because GoogleTest does not let TEST and TEST_F share one. Level 0
// plays the scene only with the flag set, and later levels skip it even then.
TEST(CutSceneScriptCases, OnlyTheFirstLevelOfACutSceneScenePlaysIt) {
  struct Case {
    int level;
    bool onCutscene;
    bool plays;
  } cases[] = {{0, true, true}, {0, false, false}, {1, true, false}, {19, true, false}, {20, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + (c.onCutscene ? " with" : " without") + " cut-scene");
    // A new world for each case, so no script or switched object is left over from the case
    // before.
    engine::World fresh;
    auto& gameUi = fresh.CreateGameObject("GamePlayUI");
    gameUi.SetActive(false);
    auto& bankCut = fresh.CreateGameObject("BankCutscene");
    bankCut.SetActive(false);
    auto& s = fresh.CreateGameObject("CutScene").AddComponent<game::CutSceneScript>();
    s.request.environment = 2;
    s.request.level = c.level;
    s.OnCutscene = c.onCutscene;
    s.CutTime = 3;
    s.BankCutscene = &bankCut;
    // Only these two objects are wired; the script has to get through its start with the other
    // references unset.
    s.GamePlayUI = &gameUi;
    fresh.Step();
    EXPECT_EQ(s.SelectedLevel, c.level);
    EXPECT_EQ(bankCut.activeSelf(), c.plays);
    // Exactly one of the two is on: the interface waits while the scene plays and comes up at once
    // when it does not.
    EXPECT_EQ(gameUi.activeSelf(), !c.plays);
  }
}

TEST_F(CutSceneScriptTest, CutSceneRunsItsGameTimeThenSwitchesTheGameplayOn) {
  build(0, true, 3);
  w.Step();
  EXPECT_TRUE(bank.activeSelf());
  EXPECT_FALSE(ui.activeSelf());
  fire.transform().localScale = {0, 0, 0};  // the fire button is hidden by scale during the scene

  w.time().timeScale = 0;  // the objectives panel stops game time: the scene holds
  // Ten real seconds is far more than the 3 second scene, so a timer that ran on real time would
  // have ended it here.
  w.StepRealtime(10);
  EXPECT_TRUE(bank.activeSelf());
  w.time().timeScale = 1;
  // Together with the first frame this is still short of 3 seconds of game time. The 0.3 s that
  // follows takes it past the end.
  w.StepSeconds(2.8);
  EXPECT_TRUE(bank.activeSelf());
  EXPECT_FALSE(w.log().contains("CutSceneDone!"));
  w.StepSeconds(0.3);
  EXPECT_FALSE(bank.activeSelf());
  EXPECT_TRUE(gameplayOn());
  EXPECT_TRUE(w.log().contains("CutSceneDone!"));
}

TEST_F(CutSceneScriptTest, LaterLevelsGoStraightToGameplayWithoutTheDoneLine) {
  // The cut-scene flag is on, so it is the level alone that rules the scene out.
  build(3, true);
  fire.transform().localScale = {0, 0, 0};
  w.Step();
  EXPECT_TRUE(gameplayOn());
  EXPECT_FALSE(bank.activeSelf());
  // Longer than the 3 second cut time, to show that no timer was left running that would write the
  // line later.
  w.StepSeconds(5);
  EXPECT_FALSE(w.log().contains("CutSceneDone!"));
}

TEST_F(CutSceneScriptTest, SecondComponentDestroysItsOwnObject) {
  build(3, false);
  auto& second = w.CreateGameObject("SecondCutScene");
  // Added after the first one, which keeps its place as the instance. The newcomer removes its
  // whole object, not just the component.
  second.AddComponent<game::CutSceneScript>();
  // Gives the second object time to start and its destruction time to take effect before it is
  // looked up.
  w.StepFrames(2);
  EXPECT_EQ(game::CutSceneScript::instance.get().get(), cut);
  EXPECT_EQ(w.Find("SecondCutScene"), nullptr);
  EXPECT_NE(w.Find("CutScene"), nullptr);
}

// Three pairs of cameras stand for three levels. Levels 0 to 2 use their own pair; level 20 falls
// back to index 2, the last one, and leaves a warning in the log.
TEST(CutSceneScriptCases, SecondCameraSwitchesTheLevelsCamerasAndClampsPastTheLastLevel) {
  struct Case {
    int level;
    int used;  // camera index switched
    bool warned;
  } cases[] = {{0, 0, false}, {1, 1, false}, {2, 2, false}, {20, 2, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    engine::World fresh;
    auto& s = fresh.CreateGameObject("CutScene").AddComponent<game::CutSceneScript>();
    s.request.environment = 2;
    s.request.level = c.level;
    GameObject* cam1[3];
    GameObject* cam2[3];
    for (int i = 0; i < 3; ++i) {
      cam1[i] = &fresh.CreateGameObject("Cam1_" + std::to_string(i));
      cam2[i] = &fresh.CreateGameObject("Cam2_" + std::to_string(i));
      // The second cameras start off and the first ones on, so the call must swap exactly one
      // pair.
      cam2[i]->SetActive(false);
      s.Camera1OfLevels.emplace_back(cam1[i]);
      s.Camera2OfLevels.emplace_back(cam2[i]);
    }
    auto& fadeImg = fresh.CreateGameObject("FadeImage");
    fadeImg.SetActive(false);
    s.FadeImage = &fadeImg;
    // The script takes its level from the request during this step, so it comes before the camera
    // call.
    fresh.Step();
    s.OnSecondCamera();
    for (int i = 0; i < 3; ++i) {
      // Looks at all three pairs, so switching a camera of another level fails as well.
      EXPECT_EQ(cam1[i]->activeSelf(), i != c.used) << i;
      EXPECT_EQ(cam2[i]->activeSelf(), i == c.used) << i;
    }
    EXPECT_TRUE(fadeImg.activeSelf());
    EXPECT_EQ(fresh.log().contains("CutSceneScript: Camera1OfLevels level"), c.warned);
  }
}

}  // namespace
