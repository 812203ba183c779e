// The bot plays level 1-1 from a new player's store: it wins within the clock for every seed,
// and a seed replays the same mission. It also wins level 1 of every chapter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>
#include <sstream>

#include "driver/Autoplay.h"
#include "driver/AutoplayMenus.h"
#include "app/GameApp.h"
#include "kit/fpskit/Player.h"
#include "mission/GameStat.h"
#include "mission/MyNPCWaveManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/Time.h"
#include "platform/engine/Prefs.h"
#include "progress/StoredKeys.h"
#include "scenes/SceneRegistry.h"
#include "platform/engine/World.h"
#include "platform/sdk/RecordingAnalytics.h"

namespace {

struct Played {
  driver::Autoplay::Result result;
  std::string transcript;
  int cashFromStore = 0;
  int levelAfter = 0;
};

Played play(uint64_t seed) {
  engine::World w;
  w.setService<sdk::Analytics>(std::make_shared<sdk::RecordingAnalytics>());
  w.random().Seed(seed);
  driver::CommandLineOptions o;
  o.seed = seed;
  Played r;
  r.result = driver::Autoplay::play(w);
  r.transcript = driver::Autoplay::transcript(r.result, o);
  r.cashFromStore = w.prefs().GetInt("Cash", 0);
  r.levelAfter = w.prefs().GetInt("0Level_Num", 0);
  return r;
}

bool has(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

}  // namespace

TEST(Autoplay, WinsLevelOneOneForEverySeedAndASeedReplaysTheSameMission) {
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    Played r = play(seed);
    const auto& m = r.result;
    ASSERT_TRUE(m.started) << m.error;
    EXPECT_EQ(m.scene, "Chapter_1");
    EXPECT_EQ(m.outcome, "complete") << r.transcript;
    EXPECT_GE(m.kills, m.quota) << r.transcript;
    EXPECT_LT(m.gameSeconds, 8 * 60 + 40) << r.transcript;
    // Level reward, kills and the time left were paid; progress moved on to level 2.
    EXPECT_GT(m.cashAfter, m.cashBefore + 500 + m.quota * 200) << r.transcript;
    EXPECT_EQ(r.cashFromStore, m.cashAfter);
    EXPECT_EQ(r.levelAfter, 1);
    EXPECT_TRUE(has(m.events, "Episode-1-level-1-play")) << r.transcript;
    EXPECT_TRUE(has(m.events, "Episode-1-level-1-complete")) << r.transcript;
    if (seed == 1 || seed == 20) {
      EXPECT_EQ(play(seed).transcript, r.transcript) << "seed " << seed;
    }
  }
}

// Level 1 of each chapter from a new player's store (the chapter chosen in it, level 1), seeds 1
// to 20: every mission won, the quota killed, within the clock. One test per chapter, so the six
// run side by side.
class AutoplayChapterLevelOne : public ::testing::TestWithParam<int> {};

TEST_P(AutoplayChapterLevelOne, WinsForEverySeed) {
  const int e = GetParam();
  int wins = 0;
  double slowest = 0;
  std::string lost;
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    engine::World w;
    w.setService<sdk::Analytics>(std::make_shared<sdk::RecordingAnalytics>());
    w.random().Seed(seed);
    driver::Autoplay::writeNewPlayerStore(w);
    w.prefs().SetInt("SelectedEnvironment", e);
    w.prefs().SetInt(std::to_string(e) + "Level_Num", 0);
    const driver::Autoplay::Result r = driver::Autoplay::play(w);
    driver::CommandLineOptions o;
    o.seed = seed;
    const std::string t = driver::Autoplay::transcript(r, o);
    ASSERT_TRUE(r.started) << t;
    ASSERT_EQ(r.environment, e) << t;
    ASSERT_EQ(r.level, 0) << t;
    const bool won = r.outcome == "complete" && r.kills >= r.quota && r.gameSeconds < 8 * 60 + 40;
    EXPECT_TRUE(won) << t;
    if (won) ++wins, slowest = std::max(slowest, r.gameSeconds);
    else lost += " " + std::to_string(seed) + " (" + r.outcome + ", kills " + std::to_string(r.kills) + "/" +
                 std::to_string(r.quota) + ")";
  }
  std::printf("[ bot wins ] level %d-1: %d of 20 seeds (of 120 over the six chapters), slowest win %.1f s%s%s\n",
              e + 1, wins, slowest, lost.empty() ? "" : "; lost seeds", lost.c_str());
}

INSTANTIATE_TEST_SUITE_P(Chapters, AutoplayChapterLevelOne, ::testing::Range(0, 6),
                         [](const ::testing::TestParamInfo<int>& i) { return "Chapter" + std::to_string(i.param + 1); });

// Each step of the completion cycle a world goes through (gift panel, unlock offer, rating
// dialog, plain): the bot closes what covers the complete panel the way a player would, opens no
// page, and the mission ends at once instead of waiting out the frame limit.
TEST(Autoplay, ClosesWhatEachCompletionOfTheCycleShows) {
  struct Case {
    int completionsBefore;
    const char* shows;
  };
  for (Case c : {Case{0, "gift panel"}, Case{1, "unlock-all offer"}, Case{2, "rating dialog"}, Case{3, "nothing more"}}) {
    engine::World w;
    w.makeCurrent();
    w.setService<sdk::Analytics>(std::make_shared<sdk::RecordingAnalytics>());
    w.random().Seed(1);
    game::GameStat::levelCompleteCounter = c.completionsBefore;
    const driver::Autoplay::Result r = driver::Autoplay::play(w);
    driver::CommandLineOptions o;
    o.seed = 1;
    const std::string t = driver::Autoplay::transcript(r, o);
    EXPECT_EQ(r.outcome, "complete") << c.shows << "\n" << t;
    EXPECT_LT(r.gameSeconds, 8 * 60 + 40) << c.shows << "\n" << t;
    for (const char* covering : {"Panels/GiftPanel", "Panels/RateUsPanel", "GenericPopup/UnlockAllGamePopup"}) {
      engine::GameObject* go = w.FindIncludingInactive(covering);
      ASSERT_NE(go, nullptr) << covering;
      EXPECT_FALSE(go->activeInHierarchy()) << c.shows << ": " << covering << " left open";
    }
    EXPECT_TRUE(w.app().openedUrls.empty()) << c.shows << ": opened " << w.app().openedUrls.front();
  }
}

// The program's job ends its transcript with the whole run (the splash, the menus, the mission and
// home): more game time and frames than the mission alone.
TEST(Autoplay, TheProgramsTranscriptEndsWithTheWholeRun) {
  std::ostringstream out, err;
  ::testing::internal::CaptureStderr();
  const int code = app::GameApp::main({"--headless", "--store", "memory", "--autoplay", "--seed", "1"}, out, err);
  ::testing::internal::GetCapturedStderr();
  ASSERT_EQ(code, 0) << err.str() << out.str();
  const std::string t = out.str();
  double mission = 0, run = 0;
  long long missionFrames = 0, runFrames = 0;
  const auto outcome = t.find("outcome complete after ");
  const auto whole = t.find("whole run ");
  ASSERT_NE(outcome, std::string::npos) << t;
  ASSERT_NE(whole, std::string::npos) << t;
  ASSERT_EQ(std::sscanf(t.c_str() + outcome, "outcome complete after %lf s of game time (%lld frames)", &mission, &missionFrames), 2);
  ASSERT_EQ(std::sscanf(t.c_str() + whole, "whole run %lf s of game time (%lld frames)", &run, &runFrames), 2);
  EXPECT_EQ(t.substr(t.rfind('\n', t.size() - 2) + 1, 10), "whole run ") << "the last line";
  EXPECT_GT(run, mission + 1) << t;
  EXPECT_GT(runFrames, missionFrames + 60) << t;
}

TEST(Autoplay, TheNewPlayerStoreIsWrittenOnlyIntoAnEmptyStore) {
  engine::World w;
  w.prefs().SetInt("SelectedEnvironment", 2);
  w.prefs().SetInt("2Level_Num", 4);
  w.prefs().SetString("InfiniteMode", "No");
  driver::Autoplay::Result r = driver::Autoplay::play(w, 1);
  EXPECT_EQ(r.scene, "Chapter_3");
  EXPECT_EQ(r.level, 4);
  EXPECT_FALSE(w.prefs().HasKey("UnlockedEnvironment0"));
}

// Every integer key the game reads, set to a value no screen would write, then the chapter of the
// stored environment loaded and a mission played to its end: no crash, no endless build, and the
// mission ends one way or the other. The keys are dealt into shards (one test each), so the
// sanitizer build plays them side by side within each test's time limit.
static std::vector<game::keys::IntKey> storedIntegerKeys() {
  namespace k = game::keys;
  std::vector<k::IntKey> keys = {
      k::Cash, k::TotalGernades, k::TotalMedicKits, k::FirstTime, k::Selected_Gun, k::TryWeapon, k::SelectedItem,
      k::TeamMember, k::CombatValue, k::PriceIndex, k::SelectedEnvironment, k::Complete_Level, k::SelectedLevel,
      k::CompletedLevels, k::isPlayedFirstTimeKey, k::Headshots, k::Kills, k::Once, k::PreviousEnemyKills,
      k::PreviousFlagCaptured, k::UNLOCK_ALL, k::UNLOCK_WEAPONS, k::UNLOCK_LEVELS, k::RXNoAds_inapp,
      k::STARTER_PACK, k::FREE_CLAIM_1000, k::first_time_198452, k::claimer1, k::rated, k::isSoundON,
      k::isMusicON, k::SoundKey, k::MusicKey, k::AutoFire, k::QualityLevel, k::IsMainMenu, k::IsItemSelection,
      k::IsGamePlay, k::OnlyOnce, k::MY_REWARD_KEY, k::LastReward};
  for (int e = 0; e < 6; ++e)
    for (auto key : {k::LevelNum(e), k::CompleteLevel(e), k::UnlockedEnvironment(e), k::OnceEnvironment(e)})
      keys.push_back(key);
  for (int i = 0; i < 8; ++i) keys.push_back(k::ItemUnlocked(i)), keys.push_back(k::ItemLevelNumber(i));
  for (int n = 1; n <= 17; ++n) keys.push_back(k::WeaponOwned(n));
  return keys;
}

constexpr int kStoredValueShards = 8;

class AutoplayStoredValues : public ::testing::TestWithParam<int> {};

TEST_P(AutoplayStoredValues, NoStoredIntegerValueStopsTheMission) {
  const std::vector<game::keys::IntKey> keys = storedIntegerKeys();
  const int32_t values[] = {std::numeric_limits<int32_t>::min(), -1, 1'000'000, std::numeric_limits<int32_t>::max()};
  int missions = 0;
  for (size_t i = GetParam(); i < keys.size(); i += kStoredValueShards) {
    const auto& key = keys[i];
    for (int32_t v : values) {
      SCOPED_TRACE(key.name + " = " + std::to_string(v));
      engine::World w;
      w.setService<sdk::Analytics>(std::make_shared<sdk::RecordingAnalytics>());
      w.random().Seed(1);
      driver::Autoplay::writeNewPlayerStore(w);
      w.prefs().SetInt(key.name, v);
      const auto r = driver::Autoplay::play(w, 20000);
      ASSERT_TRUE(r.started) << r.error;
      EXPECT_NE(r.outcome, "unfinished");
      EXPECT_GE(r.environment, 0);
      EXPECT_LE(r.environment, 5);
      ++missions;
    }
  }
  EXPECT_GT(missions, 0) << "every shard has keys to play";
  std::printf("[ stored values ] shard %d of %d: %d missions started and ended\n", GetParam(), kStoredValueShards,
              missions);
}

INSTANTIATE_TEST_SUITE_P(Autoplay, AutoplayStoredValues, ::testing::Range(0, kStoredValueShards));

// A store a script left (no "InfiniteMode" written, as for a player who started from the menu's
// start button): every bot mission ends with an outcome, won or lost, never unfinished.
TEST(Autoplay, StoredChapterLevelsAlwaysEndWithAnOutcome) {
  struct Case { int environment; int level; };
  for (Case c : {Case{0, 4}, Case{0, 19}, Case{5, 19}}) {
    for (uint64_t seed = 1; seed <= 5; ++seed) {
      engine::World w;
      w.setService<sdk::Analytics>(std::make_shared<sdk::RecordingAnalytics>());
      w.random().Seed(seed);
      w.prefs().SetInt("SelectedEnvironment", c.environment);
      w.prefs().SetInt(std::to_string(c.environment) + "Level_Num", c.level);
      w.prefs().SetInt(std::to_string(c.environment) + "Complete_Level", 20);
      w.prefs().SetInt("Selected_Gun", 1);
      w.prefs().SetInt("SMG3", 1);
      driver::Autoplay::Result r = driver::Autoplay::play(w);
      const std::string where = std::to_string(c.environment + 1) + "-" + std::to_string(c.level + 1) + " seed " +
                                std::to_string(seed);
      ASSERT_TRUE(r.started) << where << ": " << r.error;
      EXPECT_TRUE(r.outcome == "complete" || r.outcome == "failed (time)" || r.outcome == "failed (health)")
          << where << ": " << r.outcome;
      EXPECT_LT(r.gameSeconds, 8 * 60 + 41) << where;
      EXPECT_EQ(w.prefs().GetString("InfiniteMode", "absent"), "No") << where;
    }
  }
}

// The level-list scene: every level of the data, played by the bot, ends won or lost.
TEST(Autoplay, LevelListLevelsEndWithAnOutcomeAndReportTheirLevel) {
  for (int level = 1; level <= 5; ++level) {
    for (uint64_t seed = 1; seed <= 2; ++seed) {
      engine::World w;
      w.setService<sdk::Analytics>(std::make_shared<sdk::RecordingAnalytics>());
      w.random().Seed(seed);
      w.prefs().SetInt("SelectedLevel", level);
      w.prefs().SetInt("SelectedItem", 6);
      const int completedBefore = 3;
      w.prefs().SetInt("CompletedLevels", completedBefore);
      driver::Autoplay::Result r = driver::Autoplay::play(w, 200000, "GamePlay");
      driver::CommandLineOptions o;
      o.seed = seed;
      const std::string t = driver::Autoplay::transcript(r, o);
      ASSERT_TRUE(r.started) << r.error;
      EXPECT_EQ(t.rfind("autoplay: scene GamePlay, level " + std::to_string(level) + ", seed " + std::to_string(seed), 0), 0u) << t;
      EXPECT_TRUE(r.outcome == "complete" || r.outcome == "failed (time)" || r.outcome == "failed (health)") << t;
      if (r.outcome == "complete") {
        EXPECT_EQ(r.kills, r.quota) << t;
        EXPECT_GE(r.cashAfter, r.cashBefore + 50 + 10 * r.kills) << t;
        EXPECT_EQ(w.prefs().GetInt("CompletedLevels", 0), std::max(completedBefore, level + 1)) << t;
      }
    }
  }
}

// `--autoplay --scene GamePlay` goes through the menus as a chapter's road does: the mode chooser's
// level list, the stored level when it is open (else the one the screen highlights), the weapon
// selection, the mission, and home; its transcript names the scenes and what the mission found.
TEST(Autoplay, LevelListRoadGoesThroughTheMenusToTheStoredLevel) {
  struct Case {
    int stored, completed, played;
  } cases[] = {{0, 0, 1}, {2, 3, 2}, {5, 1, 1}};
  for (const Case& c : cases) {
    engine::World w;
    w.setService<sdk::Analytics>(std::make_shared<sdk::RecordingAnalytics>());
    w.random().Seed(1);
    if (c.stored) w.prefs().SetInt("SelectedLevel", c.stored);
    if (c.completed) w.prefs().SetInt("CompletedLevels", c.completed);
    scenes::SceneRegistry::registerBuildList(w);  // as the program does: the road starts at the splash
    driver::Autoplay::Result r = driver::AutoplayMenus::playLevelListThroughMenus(w);
    driver::CommandLineOptions o;
    o.seed = 1;
    const std::string t = driver::Autoplay::transcript(r, o);
    ASSERT_TRUE(r.started) << r.error << "\n" << t;
    EXPECT_EQ(t.rfind("autoplay: scene GamePlay, level " + std::to_string(c.played) + ", seed 1\n", 0), 0u) << t;
    const std::string road = r.outcome == "unfinished" ? "Splash, MainMenu, GamePlay" : "Splash, MainMenu, GamePlay, MainMenu";
    EXPECT_NE(t.find("\nscenes: " + road + "\n"), std::string::npos) << t;
    EXPECT_NE(t.find("\nmission found: SelectedLevel " + std::to_string(c.played) + ", SelectedItem "), std::string::npos) << t;
    EXPECT_TRUE(r.error.empty()) << r.error;
  }
}

namespace {

// Kills the player once `seconds` of game time have passed since it started.
class KillPlayerAfter : public engine::Component {
 public:
  float seconds = 0;
  engine::Ref<fpskit::Player> player;
  void Update() override {
    seconds -= engine::Time::deltaTime();
    if (seconds <= 0 && player && !player->dead) player->ApplyDamage(100000);
  }
};

// The outcome names what ended the mission: the clock, the player's death or the win. A death in
// the seconds between a clock loss and the fail panel does not relabel it.
TEST(Autoplay, TheOutcomeNamesWhatEndedTheMission) {
  struct Case {
    const char* name;
    float clockSeconds;  // left on the clock at the objectives' OK
    float deathAfter;    // the player is killed this long after the OK; 0: never
    const char* outcome;
    const char* cause;
  };
  const Case cases[] = {
      {"clock", 1.0f, 0, "failed (time)", "time"},
      {"clock, then a death before the panel", 1.0f, 2.0f, "failed (time)", "time"},
      {"death", 520.0f, 0.5f, "failed (health)", "health"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::World w;
    w.setService<sdk::Analytics>(std::make_shared<sdk::RecordingAnalytics>());
    w.random().Seed(1);
    auto reach = [&](engine::World& world, std::string&) {
      // Level 1-2: no opening shot, so the game's time counts from the objectives.
      world.prefs().SetInt("0Level_Num", 1);
      world.LoadScene("Chapter_1");
      world.Step();
      auto& director = game::MyNPCWaveManager::instance.get();
      director->min = 0;
      director->sec = c.clockSeconds;
      if (c.deathAfter > 0) {
        auto& killer = world.CreateGameObject("Killer").AddComponent<KillPlayerAfter>();
        killer.seconds = c.deathAfter;
        killer.player = world.FindIncludingInactive("Player")->GetComponent<fpskit::Player>();
      }
      return true;
    };
    const driver::Autoplay::Result r = driver::Autoplay::play(w, 20000, {}, reach);
    ASSERT_TRUE(r.started) << r.error;
    EXPECT_EQ(r.outcome, c.outcome);
    EXPECT_EQ(r.cause, c.cause);
  }
}

}  // namespace
