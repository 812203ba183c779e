// The result panel's count-up: the step table, the numbers a count shows on its way, the waits
// (1.5 s of game time, then 0.8 s and 0.01 s per step of real time, running while paused), the
// small and non-positive values that the table alone would never finish, a text that is no number.
#include "hud/CoinAnimate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/Time.h"
#include "platform/engine/World.h"

namespace {

TEST(CoinAnimate, StepTable) {
  struct Case {
    long long value, step;
  };
  const Case cases[] = {{900, 30}, {999, 33}, {29, 1}, {1, 1}, {1000, 20}, {2999, 59},
                        {3000, 330}, {3001, 30}, {4999, 49}, {5000, 350}, {123456, 1534}};
  for (const Case& c : cases) EXPECT_EQ(game::CoinAnimate::StepFor(c.value), c.step) << c.value;
}

class CoinAnimateTest : public ::testing::Test {
 protected:
  // A panel with texts holding `values`, inactive until shown.
  void make(const std::vector<std::string>& values) {
    engine::World::BuildScope scope(w);
    panel = &w.CreateGameObject("Panel");
    panel->SetActive(false);
    anim = &panel->AddComponent<game::CoinAnimate>();
    for (std::size_t i = 0; i < values.size(); ++i) {
      auto& t = w.CreateGameObject("T" + std::to_string(i), &panel->transform()).AddComponent<engine::ui::Text>();
      t.text = values[i];
      texts.push_back(&t);
      anim->texts.push_back(&t);
    }
  }
  // Steps frames of `frameSeconds` real time, collecting every new content of text `i`.
  std::vector<std::string> run(std::size_t i, int frames, float frameSeconds = 0.01f) {
    std::vector<std::string> seen;
    for (int f = 0; f < frames; ++f) {
      w.Step(frameSeconds);
      if (seen.empty() || seen.back() != texts[i]->text) seen.push_back(texts[i]->text);
    }
    return seen;
  }
  engine::World w;
  engine::GameObject* panel = nullptr;
  game::CoinAnimate* anim = nullptr;
  std::vector<engine::ui::Text*> texts;
};

TEST_F(CoinAnimateTest, CountsPastTheTargetByLessThanAStepThenShowsIt) {
  make({"900"});
  panel->SetActive(true);
  std::vector<std::string> seen = run(0, 600);
  std::vector<std::string> want{"900", ""};
  for (int v = 30; v <= 930; v += 30) want.push_back(std::to_string(v));
  want.push_back("900");
  EXPECT_EQ(seen, want);
}

TEST_F(CoinAnimateTest, WaitsOnGameTimeThenCountsOnRealTimeEvenWhilePaused) {
  make({"60"});
  panel->SetActive(true);
  engine::Time::SetTimeScale(0);  // paused right after the panel opened: the 1.5 s wait holds
  run(0, 300);
  EXPECT_EQ(texts[0]->text, "60");
  engine::Time::SetTimeScale(1);
  run(0, 160);                     // past 1.5 s of game time: the count starts and clears the text
  engine::Time::SetTimeScale(0);
  std::vector<std::string> seen = run(0, 300);  // 0.8 s, then 0.01 s per step, all real time
  EXPECT_EQ(seen.back(), "60");
  EXPECT_NE(std::find(seen.begin(), seen.end(), "62"), seen.end());  // step 2 passes 60 first
}

TEST_F(CoinAnimateTest, SmallZeroAndNegativeValuesEndOnTheValue) {
  make({"7", "0", "-40"});
  panel->SetActive(true);
  run(0, 500);
  EXPECT_EQ(texts[0]->text, "7");
  EXPECT_EQ(texts[1]->text, "0");
  EXPECT_EQ(texts[2]->text, "-40");
}

TEST_F(CoinAnimateTest, ATextThatIsNoNumberStopsTheLaterCounts) {
  make({"120", "12abc", "300"});
  panel->SetActive(true);
  run(0, 60);  // inside the 1.5 s: nothing cleared yet
  run(0, 500);
  EXPECT_EQ(texts[0]->text, "120");
  EXPECT_EQ(texts[1]->text, "12abc");
  EXPECT_EQ(texts[2]->text, "300");  // never started: it was never cleared
  EXPECT_FALSE(anim->last);
}

TEST_F(CoinAnimateTest, DisablingEndsTheCountsOfThatEnabling) {
  make({"3000"});
  panel->SetActive(true);
  run(0, 160);  // past 1.5 s and into the count's delay
  anim->SetEnabled(false);
  std::string before = texts[0]->text;
  run(0, 200);
  EXPECT_EQ(texts[0]->text, before);
}

}  // namespace
