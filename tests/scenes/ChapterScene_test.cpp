// The six mission scenes as the builder makes them from their data: every reference set, the
// navigation mesh over each arena, the loadout, the endless variant, and bad data refused.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "mission/EnemyCounter.h"
#include "mission/MyNPCWaveManager.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/World.h"
#include "kit/fpskit/NavMeshSystem.h"
#include "kit/fpskit/Weapon.h"
#include "kit/fpskit/Weapons.h"
#include "platform/sdk/RecordingAnalytics.h"
#include "scenes/ChapterData.h"
#include "scenes/ChapterScene.h"
#include "scenes/SceneRegistry.h"

namespace {

// Builds mission scenes in a new engine world per case and compares the live components with the
// chapter's data or with fixed expectations. A case first writes its choices (level, owned
// weapons, mode) to the world's preferences, then loads the scene and steps a frame so the build
// happens. That order matters, because the build reads those choices. The wave manager and the
// enemy counter are reached through static instances, not through the world.
struct ChapterWorld {
  engine::World w;
  ChapterWorld() {
    w.setService<sdk::Analytics>(std::make_shared<sdk::RecordingAnalytics>());
    scenes::SceneRegistry::registerBuildList(w);
  }
  // Loads a chapter with the store as given; the frame that applies the load runs.
  void load(int environment) {
    w.prefs().SetInt("SelectedEnvironment", environment);
    w.LoadScene(scenes::ChapterScene::sceneName(environment));
    w.Step();
  }
  // The result is dereferenced unchecked, so this may be called only after a chapter has been
  // built.
  fpskit::Weapons& weapons() { return *w.FindObjectOfType<fpskit::Weapons>(true); }
  // Matches part of the text, in error lines only, over everything this world's log holds, so a
  // message from an earlier frame counts too.
  bool errorLogged(const std::string& part) {
    for (auto& l : w.log().lines())
      if (l.level == engine::LogLevel::Error && l.text.find(part) != std::string::npos) return true;
    return false;
  }
};

}  // namespace

TEST(ChapterScene, EveryChapterBuildsWithEveryReferenceSetAndAWalkableArena) {
  // Environments count from 0 and scene names from 1: e = 0 must give Chapter_1.
  for (int e = 0; e < 6; ++e) {
    ChapterWorld cw;
    cw.load(e);
    EXPECT_EQ(cw.w.activeSceneName(), "Chapter_" + std::to_string(e + 1));
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(cw.w.lastLoadErrors().empty()) << cw.w.lastLoadErrors().front();
    EXPECT_FALSE(cw.errorLogged("is not set")) << e;
    ASSERT_TRUE(game::MyNPCWaveManager::instance.get()) << e;

    auto* nav = fpskit::NavMeshSystem::find(cw.w);
    ASSERT_TRUE(nav && nav->mesh()) << "no navigation mesh in chapter " << e + 1;
    EXPECT_GT(nav->mesh()->polyCount(), 0);
    // Every spawn point reaches the first one over the mesh.
    std::string error;
    auto data = scenes::ChapterData::load(scenes::ChapterData::pathFor(e), error);
    ASSERT_TRUE(data) << error;
    // Point 0 is the common target, so the loop starts at 1; with fewer than two points there is
    // nothing to check.
    for (std::size_t i = 1; i < data->spawnPoints.size(); ++i) {
      std::vector<engine::Vector3> corners;
      EXPECT_TRUE(nav->mesh()->findPath(data->spawnPoints[i].position, data->spawnPoints[0].position, corners))
          << "chapter " << e + 1 << " spawn point " << i;
    }
  }
}

TEST(ChapterScene, TheLoadoutIsWhatThePlayerOwnsPlusTheTrialWeapon) {
  struct Case {
    std::vector<const char*> owned;
    int selected, tryWeapon;
    std::vector<int> carried;   // weapon numbers carried after start
    int inHand;
  } cases[] = {
      {{"SMG3"}, 1, 0, {1}, 1},
      {{"SMG3", "SNIPER", "HMG"}, 4, 0, {1, 4, 11}, 4},
      {{"SMG3"}, 7, 1, {1, 7}, 7},           // the trial weapon while "TryWeapon" is 1
      {{"SMG3"}, 7, 0, {1}, 1},              // not owned, no trial: weapon 1 is raised
  };
  // A new world per case keeps the stores apart: the third case expects only weapons 1 and 7, so
  // the SNIPER and HMG keys of the second must not reach it.
  for (const auto& c : cases) {
    ChapterWorld cw;
    // Ownership is one key per weapon set to 1, while the selection is a weapon number. In the
    // second case the three keys come out as weapons 1, 4 and 11.
    for (auto* key : c.owned) cw.w.prefs().SetInt(key, 1);
    cw.w.prefs().SetInt("Selected_Gun", c.selected);
    cw.w.prefs().SetInt("TryWeapon", c.tryWeapon);
    cw.load(0);
    cw.w.StepFrames(30);
    fpskit::Weapons& ws = cw.weapons();
    std::vector<int> carried;
    // Numbers are visited in ascending order, so the expected lists must be ascending too for the
    // vectors to compare equal.
    for (int n = 1; n <= 17; ++n)
      if (ws.weapon(n)->haveWeapon) carried.push_back(n);
    EXPECT_EQ(carried, c.carried) << "selected " << c.selected;
    EXPECT_EQ(ws.currentWeapon, c.inHand) << "selected " << c.selected;
    // The level's pickup weapons wait in the arena until taken.
    EXPECT_FALSE(ws.weapon(8)->haveWeapon);
    EXPECT_FALSE(ws.weapon(5)->haveWeapon);
  }
}

TEST(ChapterScene, LevelDifficultyAndQuotaComeFromTheLevelInPlay) {
  // Levels count from 0 and index the data's list directly, so the chapter needs at least twenty
  // levels for 19 to be valid.
  for (int level : {0, 19}) {
    ChapterWorld cw;
    cw.w.prefs().SetInt("0Level_Num", level);
    cw.load(0);
    std::string error;
    auto d = scenes::ChapterData::load(scenes::ChapterData::pathFor(0), error);
    auto& director = game::MyNPCWaveManager::instance.get();
    EXPECT_EQ(director->totalEnemies_To_Be_Killed, d->levels[std::size_t(level)].quota);
    ASSERT_FALSE(director->typesOfNPC.empty());
    // Hit points and sight range are read from the first enemy template, not from an enemy already
    // spawned in the arena.
    auto* npc = director->typesOfNPC[0]->GetComponent<fpskit::Npc>();
    EXPECT_EQ(npc->hitPoints, d->levels[std::size_t(level)].enemyHitPoints);
    EXPECT_EQ(npc->sightRange, d->levels[std::size_t(level)].enemyViewRange);
  }
}

TEST(ChapterScene, TheComponentsPlayTheRequestHandedWithTheLoad) {
  ChapterWorld cw;
  cw.w.prefs().SetInt("0Level_Num", 2);  // the store says otherwise: the handed request counts
  game::MissionRequest asked;
  asked.environment = 0;
  asked.level = 5;
  asked.mode = "Yes";
  asked.companion = 1;
  // The request has to be handed over before the load and serves that load alone: level 5 is
  // played now, and the reload below gets level 2 from the store.
  game::MissionRequest::hand(asked);
  // The scene is loaded directly because load() would also write SelectedEnvironment to the store.
  cw.w.LoadScene(scenes::ChapterScene::sceneName(0));
  cw.w.Step();
  auto& director = game::MyNPCWaveManager::instance.get();
  ASSERT_TRUE(director);
  EXPECT_EQ(director->current_Level_Number, 5);
  EXPECT_EQ(director->currentTeamMemmber, 1);
  EXPECT_EQ(director->levelQuota(), scenes::ChapterScene::kEndlessQuota);
  EXPECT_TRUE(game::EnemyCounter::instance.get()->request.endless());
  EXPECT_EQ(cw.w.prefs().GetInt("0Level_Num", 0), 2);  // nothing written back
  // A reload (restart) reads the store again.
  cw.w.LoadScene(scenes::ChapterScene::sceneName(0));
  cw.w.Step();
  EXPECT_EQ(game::MyNPCWaveManager::instance.get()->current_Level_Number, 2);
}

TEST(ChapterScene, AnEndlessRunReplacesEveryDeathAndShowsTheFlagIndicatorAtOnce) {
  ChapterWorld cw;
  // Endless play is chosen through the store here, while the test above asks for it with the
  // request's mode.
  cw.w.prefs().SetString("InfiniteMode", "Yes");
  cw.load(0);
  cw.w.StepFrames(2);
  auto& director = game::MyNPCWaveManager::instance.get();
  auto& counter = game::EnemyCounter::instance.get();
  EXPECT_EQ(director->levelQuota(), scenes::ChapterScene::kEndlessQuota);
  EXPECT_FALSE(counter->isDisableFlagIndicator);
  EXPECT_EQ(counter->RemainingEnemies, 0);
  ASSERT_TRUE(counter->captureFlagInicator);
  EXPECT_TRUE(counter->captureFlagInicator->activeSelf());
}

TEST(ChapterScene, BadDataFailsTheLoadLoudlyAndBuildsNothing) {
  namespace fs = std::filesystem;
  fs::path dir = fs::path(::testing::TempDir()) / "bad_chapters";
  fs::create_directories(dir / "chapters");
  // This is valid JSON with its environment set, so parsing succeeds and the refusal comes from
  // the missing levelName, which the logged line must name.
  std::ofstream(dir / "chapters" / "chapter_1.json") << "{\"environment\": 0}";
  // The value is copied into a string because setenv may invalidate the pointer getenv returned.
  std::string old = std::getenv("FPS_DATA_DIR") ? std::getenv("FPS_DATA_DIR") : "";
  setenv("FPS_DATA_DIR", dir.c_str(), 1);
  ChapterWorld cw;
  cw.load(0);
  // The variable is put back right after the load and before the checks, so later tests in this
  // process find their usual data folder.
  if (old.empty()) unsetenv("FPS_DATA_DIR"); else setenv("FPS_DATA_DIR", old.c_str(), 1);
  EXPECT_TRUE(cw.errorLogged("Chapter_1 not built: " + (dir / "chapters" / "chapter_1.json").string() + ": levelName: is missing"));
  EXPECT_FALSE(game::MyNPCWaveManager::instance.get());
  EXPECT_EQ(cw.w.FindIncludingInactive("Player"), nullptr);
}
