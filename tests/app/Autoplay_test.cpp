// The bot plays level 1-1 from a new player's store: it wins within the clock for every seed,
// and a seed replays the same mission.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "app/Autoplay.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/World.h"
#include "platform/sdk/RecordingAnalytics.h"

namespace {

// Holds plain copies of what a run left behind, because the world and its store are gone once
// play() returns.
struct Played {
  app::Autoplay::Result result;
  std::string transcript;
  int cashFromStore = 0;
  int levelAfter = 0;
};

Played play(uint64_t seed) {
  // A new world for each run gives an empty store and leaves the seed as the only thing that
  // differs between runs.
  engine::World w;
  w.setService<sdk::Analytics>(std::make_shared<sdk::RecordingAnalytics>());
  w.random().Seed(seed);
  app::CommandLineOptions o;
  // Only labels the transcript; the mission's randomness comes from the seed given to the world
  // above.
  o.seed = seed;
  Played r;
  r.result = app::Autoplay::play(w);
  r.transcript = app::Autoplay::transcript(r.result, o);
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
    // The limit is 520 s of game time, not of real time.
    EXPECT_LT(m.gameSeconds, 8 * 60 + 40) << r.transcript;
    // Level reward, kills and the time left were paid; progress moved on to level 2.
    EXPECT_GT(m.cashAfter, m.cashBefore + 500 + m.quota * 200) << r.transcript;
    EXPECT_EQ(r.cashFromStore, m.cashAfter);
    // Levels are stored counting from 0, so 1 stands for the second level.
    EXPECT_EQ(r.levelAfter, 1);
    EXPECT_TRUE(has(m.events, "Episode-1-level-1-play")) << r.transcript;
    EXPECT_TRUE(has(m.events, "Episode-1-level-1-complete")) << r.transcript;
    // Replaying doubles the cost of a seed, so only the first and last are played twice.
    if (seed == 1 || seed == 20) {
      EXPECT_EQ(play(seed).transcript, r.transcript) << "seed " << seed;
    }
  }
}

TEST(Autoplay, TheNewPlayerStoreIsWrittenOnlyIntoAnEmptyStore) {
  engine::World w;
  w.prefs().SetInt("SelectedEnvironment", 2);
  w.prefs().SetInt("2Level_Num", 4);
  w.prefs().SetString("InfiniteMode", "No");
  app::Autoplay::Result r = app::Autoplay::play(w, 1);
  // Environments count from 0 too: 2 selects the third chapter, and its level is read from the key
  // that starts with 2.
  EXPECT_EQ(r.scene, "Chapter_3");
  EXPECT_EQ(r.level, 4);
  // A missing key proves that no new-player defaults were mixed into a store that already had
  // entries.
  EXPECT_FALSE(w.prefs().HasKey("UnlockedEnvironment0"));
}
