// The enemy-number change bound to enemy deaths: down in the campaign, up in the endless mode.
#include <gtest/gtest.h>

#include "mission/DecreaseEnemyCounter.h"
#include "mission/EnemyCounter.h"
#include "platform/engine/World.h"

namespace {

TEST(DecreaseEnemyCounterTest, ModeDecidesTheDirection) {
  struct Case {
    const char* mode;  // the counters' request as the scene handed it
    int after;
  } cases[] = {{"No", 4}, {"Yes", 6}, {"", 5}, {"yes", 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    engine::World w;
    // The counters sit on an object that is never woken, so only this event moves the number.
    auto& countersGo = w.CreateGameObject("Counters");
    countersGo.SetActive(false);
    auto& counters = countersGo.AddComponent<game::EnemyCounter>();
    game::EnemyCounter::instance = &counters;
    counters.request.mode = c.mode;
    counters.RemainingEnemies = 5;
    auto& dec = w.CreateGameObject("Enemy").AddComponent<game::DecreaseEnemyCounter>();
    dec.DecreaseCounter();
    EXPECT_EQ(counters.RemainingEnemies, c.after);
  }
}

TEST(DecreaseEnemyCounterTest, EndlessKillsCountUpFromZero) {
  engine::World w;
  auto& countersGo = w.CreateGameObject("Counters");
  countersGo.SetActive(false);
  auto& counters = countersGo.AddComponent<game::EnemyCounter>();
  game::EnemyCounter::instance = &counters;
  counters.request.mode = "Yes";
  auto& dec = w.CreateGameObject("Enemy").AddComponent<game::DecreaseEnemyCounter>();
  for (int i = 0; i < 3; ++i) dec.DecreaseCounter();
  EXPECT_EQ(counters.RemainingEnemies, 3);
}

TEST(DecreaseEnemyCounterTest, WithoutCountersNothingHappens) {
  engine::World w;
  auto& dec = w.CreateGameObject("Enemy").AddComponent<game::DecreaseEnemyCounter>();
  dec.DecreaseCounter();
  EXPECT_FALSE(game::EnemyCounter::instance.get());
}

}  // namespace
