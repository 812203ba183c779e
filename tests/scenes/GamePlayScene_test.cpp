// The level-list scene as the builder makes it: every reference set, only the chosen level live,
// the framework's weapons, each level's kind wired, and bad data refused (exit 2 for the bot).
#include "scenes/GamePlayScene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/GameApp.h"
#include "mission/AutomateLevelManager.h"
#include "mission/GameController.h"
#include "mission/LevelController.h"
#include "mission/LevelSettings.h"
#include "mission/UIController.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "kit/fpskit/Weapons.h"
#include "kit/fpskit/WaveSpawner.h"
#include "platform/sdk/RecordingAnalytics.h"
#include "scenes/SceneRegistry.h"

namespace {

// Builds the level-list scene in an engine world and inspects the result. LevelListWorld stores
// the chosen level and weapon, loads the scene and steps one frame; the tests then reach the built
// objects through static instances or by type. The last test points FPS_DATA_DIR at a folder with
// a bad gameplay.json and expects both the scene load and the game's entry point to refuse it,
// putting the variable back afterwards.
struct LevelListWorld {
  engine::World w;
  explicit LevelListWorld(int selected) {
    w.setService<sdk::Analytics>(std::make_shared<sdk::RecordingAnalytics>());
    scenes::SceneRegistry::registerBuildList(w);
    // Both choices are stored before LoadScene because the scene is built from them: a stored
    // level of 2 makes index 1 live.
    w.prefs().SetInt("SelectedLevel", selected);
    w.prefs().SetInt("SelectedItem", 4);
    w.LoadScene("GamePlay");
    w.Step();
  }
  // Looks for a part of the text, and only in lines logged as errors.
  bool errorLogged(const std::string& part) {
    for (auto& l : w.log().lines())
      if (l.level == engine::LogLevel::Error && l.text.find(part) != std::string::npos) return true;
    return false;
  }
};

TEST(GamePlayScene, BuildsWithEveryReferenceSetAtBuildIndexEight) {
  LevelListWorld lw(1);
  EXPECT_EQ(lw.w.activeSceneName(), "GamePlay");
  EXPECT_EQ(lw.w.activeSceneIndex(), scenes::SceneRegistry::kGamePlay);
  // Checked against the plain number too, so a scene put in ahead of this one fails here even
  // though the constant moves with it.
  EXPECT_EQ(scenes::SceneRegistry::kGamePlay, 8);
  // The streamed message is evaluated only when the check fails, so front() isn't called on an
  // empty list.
  EXPECT_TRUE(lw.w.lastLoadErrors().empty()) << lw.w.lastLoadErrors().front();
  EXPECT_FALSE(lw.errorLogged("is not set"));
  ASSERT_TRUE(game::GameController::instance.get());
  ASSERT_TRUE(game::UIController::instance.get());
}

TEST(GamePlayScene, OnlyTheStoredLevelIsLiveAndEachKindIsWired) {
  // selected counts from 1 as the stored key does, while live is an index from 0.
  struct Case { int selected; int live; game::LevelType type; bool wave; bool destination; bool cut; bool arrivals = false; };
  const Case cases[] = {
      {1, 0, game::LevelType::SimpleMode, false, false, false},
      {2, 1, game::LevelType::SimpleMode, false, false, true},
      {3, 2, game::LevelType::DestinationMode, false, true, false},
      {4, 3, game::LevelType::WaveMode, true, false, false},
      {6, 5, game::LevelType::SimpleMode, false, false, false, true},
      {0, 0, game::LevelType::SimpleMode, false, false, false},   // clamped to level 1
      {99, 0, game::LevelType::SimpleMode, false, false, false},  // clamped to level 1
  };
  for (const Case& c : cases) {
    // The world lives for one pass of the loop, so each case starts with its own scene and prefs.
    LevelListWorld lw(c.selected);
    auto& gc = *game::GameController::instance.get();
    ASSERT_EQ(gc.Levels.size(), 6u);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(gc.Levels[std::size_t(i)]->activeSelf(), i == c.live) << c.selected;
    game::LevelController* lc = gc.currentController();
    ASSERT_NE(lc, nullptr);
    EXPECT_EQ(lc->levelType, c.type);
    EXPECT_EQ(bool(lc->WaveManagerObj), c.wave);
    if (c.wave) {
      EXPECT_TRUE(lc->WaveManagerObj->GetComponent<fpskit::WaveSpawner>());
    }
    EXPECT_EQ(bool(lc->DestinationPoint), c.destination);
    if (c.destination) {
      EXPECT_EQ(lc->DestinationPoint->tag, "FinalDestination");
    }
    EXPECT_EQ(lc->hasCutScene, c.cut);
    EXPECT_EQ(bool(lc->cutSceneObj), c.cut);
    // A level whose enemies arrive has its one spawner and its placer, and counts what arrives.
    EXPECT_EQ(bool(lc->arrivals), c.arrivals);
    if (c.arrivals) {
      EXPECT_FALSE(lc->WaveManagerObj);
      EXPECT_TRUE(lc->arrivals->gameObject().GetComponent<game::LevelSettings>());
      EXPECT_EQ(lc->levelCount(), 4);
    }
    // The clamped choice is written back, counted from 1: a stored 99 makes index 0 live and
    // leaves 1 in the prefs.
    EXPECT_EQ(lw.w.prefs().GetInt("SelectedLevel", 0), c.live + 1);
    EXPECT_EQ(engine::Time::timeScale(), 0);
  }
}

TEST(GamePlayScene, ArmsTheFrameworksWeaponOfSelectedItem) {
  LevelListWorld lw(1);
  // The scene loads with the time scale at 0, so it is raised first to let the following second
  // count as game time.
  engine::Time::SetTimeScale(1);
  lw.w.StepSeconds(1);
  auto* weapons = lw.w.FindObjectOfType<fpskit::Weapons>(true);
  ASSERT_NE(weapons, nullptr);
  EXPECT_EQ(weapons->currentWeapon, 4);
  for (int n = 1; n <= 6; ++n) EXPECT_EQ(weapons->weapon(n)->haveWeapon, n == 4) << n;
}

TEST(GamePlayScene, BadDataFailsTheLoadAndTheBotExitsWithTwo) {
  namespace fs = std::filesystem;
  fs::path dir = fs::path(::testing::TempDir()) / "bad_gameplay";
  fs::remove_all(dir);
  fs::copy(FPS_DATA_DIR, dir, fs::copy_options::recursive);  // every other data file as shipped
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // load. Nearly everything else is absent from it, so the expected message also needs halfSize to
  // be checked before missing fields.
  std::ofstream(dir / "gameplay.json") << "{\"arena\": {\"halfSize\": 5}}";
  // Copied into a string because setenv may invalidate the pointer getenv returned. An unset
  // variable and an empty one are treated alike when it is restored.
  std::string old = std::getenv("FPS_DATA_DIR") ? std::getenv("FPS_DATA_DIR") : "";
  setenv("FPS_DATA_DIR", dir.c_str(), 1);
  const std::string file = (dir / "gameplay.json").string();
  {
    LevelListWorld lw(1);
    EXPECT_TRUE(lw.errorLogged("GamePlay not built: " + file + ": arena.halfSize: must be from 10 to 80 (is 5)"));
    // The instance is static, so this also requires that no controller from an earlier test's
    // world is left in it.
    EXPECT_FALSE(game::GameController::instance.get());
  }
  std::ostringstream out, err;
  ::testing::internal::CaptureStderr();
  int code = app::GameApp::main({"--headless", "--store", "memory", "--autoplay", "--scene", "GamePlay"}, out, err);
  ::testing::internal::GetCapturedStderr();
  // Restored before the last checks. Nothing since setenv is an ASSERT that could return early and
  // leave later tests on the bad folder.
  if (old.empty()) unsetenv("FPS_DATA_DIR"); else setenv("FPS_DATA_DIR", old.c_str(), 1);
  EXPECT_EQ(code, 2);
  EXPECT_EQ(err.str(), "fpsgame: " + file + ": arena.halfSize: must be from 10 to 80 (is 5)\n");
}

}  // namespace
