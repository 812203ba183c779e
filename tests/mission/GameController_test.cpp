// The level-list controller: the level and weapon chosen from the store (clamped), one outcome per
// level, the progress stored and the reward paid at completion.
#include "mission/GameController.h"

#include <gtest/gtest.h>

#include <limits>

#include "mission/LevelListWorld.h"
#include "platform/engine/Time.h"
#include "roles/LevelOutcomeRole.h"
#include "roles/Partner.h"

namespace game {
namespace {

using test_levels::LevelListWorld;
using test_levels::LevelSpec;
using Levels = std::vector<LevelSpec>;

auto storeInts(std::vector<std::pair<const char*, int>> kv) {
  // kv is captured by value because the returned callback outlives this call.
  return [kv](engine::World& w) {
    for (auto& [k, v] : kv) w.prefs().SetInt(k, v);
  };
}

TEST(GameController, PlaysTheStoredLevelAloneAndClampsAnyOtherToLevelOne) {
  // stored counts from 1, played is an index from 0: a stored 2 plays index 1. With three levels,
  // 4 falls back to the first level rather than to the last, and so do zero, negatives and a
  // missing key; the store is then rewritten to 1. The int limits would expose arithmetic done
  // before the range check.
  struct Case { int stored; bool present; int played; int storedAfter; };
  const Case cases[] = {{2, true, 1, 2}, {3, true, 2, 3}, {0, true, 0, 1}, {0, false, 0, 1}, {4, true, 0, 1}, {-7, true, 0, 1},
                        {std::numeric_limits<int>::min(), true, 0, 1}, {std::numeric_limits<int>::max(), true, 0, 1}};
  for (const Case& c : cases) {
    LevelListWorld m(Levels{{}, {}, {}}, [&](engine::World& w) {
      if (c.present) w.prefs().SetInt("SelectedLevel", c.stored);
    });
    for (int i = 0; i < 3; ++i) EXPECT_EQ(m.level(i).gameObject().activeSelf(), i == c.played) << c.stored;
    EXPECT_EQ(m.w.prefs().GetInt("SelectedLevel", -99), c.storedAfter) << c.stored;
    EXPECT_EQ(m.ui->ObjectivesTxt->text, "Objective " + std::to_string(c.played + 1));
    EXPECT_TRUE(m.ui->ObjectivePanel->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0);  // the objectives wait for the OK
    EXPECT_EQ(m.player->transform().position(), m.level(c.played).InitialPlayerPos->position());
    // The chosen level's controller was initialised, not the one woken last.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(m.level(i).totalNumOfEnemies, i == c.played ? 2 : 0) << c.stored << " " << i;
    EXPECT_EQ(m.ui->enemyCountTxt->text, "2");
  }
}

TEST(GameController, ArmsTheChosenWeaponOnlyWithSelectedItemClamped) {
  // Unlike the level, the weapon goes to the nearest end of 1 to 6: 0 and the int minimum arm 1,
  // 99 and the int maximum arm 6. A missing key arms 1.
  struct Case { bool present; int item; int armed; };
  for (Case c : {Case{true, 3, 3}, Case{false, 0, 1}, Case{true, 0, 1}, Case{true, 99, 6},
                 Case{true, std::numeric_limits<int>::min(), 1}, Case{true, std::numeric_limits<int>::max(), 6}}) {
    LevelListWorld m(Levels{{}}, [&](engine::World& w) {
      if (c.present) w.prefs().SetInt("SelectedItem", c.item);
    });
    // Game time stands at zero while the objectives are open, so the first wait runs on real time.
    // Setting the scale to 1 replaces the OK press, and the second of game time after it lets the
    // arming finish.
    m.w.StepRealtime(0.1);
    engine::Time::SetTimeScale(1);
    m.w.StepSeconds(1);
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(m.weapons->weapon(n)->haveWeapon, n == c.armed) << c.item << " " << n;
    EXPECT_EQ(m.weapons->currentWeapon, c.armed) << c.item;
  }
}

// Item 2 is in the store, but with no list to arm from the player keeps weapon 1.
TEST(GameController, AnEmptyWeaponListArmsNothing) {
  LevelListWorld m(Levels{{}}, storeInts({{"SelectedItem", 2}}), false, false);
  engine::Time::SetTimeScale(1);
  m.w.StepSeconds(1);
  EXPECT_TRUE(m.weapons->weapon(1)->haveWeapon);
  EXPECT_EQ(m.weapons->currentWeapon, 1);
}

TEST(GameController, CompletionStoresProgressOnlyPastTheCompletedLevels) {
  // Progress is stored as the selected level plus one when that level lies past the stored count:
  // 3 over 2 gives 4, 1 over nothing gives 2. With 4 stored, winning level 3 changes neither key.
  struct Case { int selected; int completed; bool present; int completedAfter; int firstAfter; };
  const Case cases[] = {
      {3, 2, true, 4, 1},   // the newest level: one more opens
      {3, 4, true, 4, 0},   // a replay stores nothing
      {1, 0, false, 2, 1},  // a new player's first completion
  };
  for (const Case& c : cases) {
    LevelListWorld m(Levels{{}, {}, {}}, [&](engine::World& w) {
      w.prefs().SetInt("SelectedLevel", c.selected);
      if (c.present) w.prefs().SetInt("CompletedLevels", c.completed);
    });
    m.gc->SetLevelComplete();
    EXPECT_EQ(m.w.prefs().GetInt("CompletedLevels", -1), c.completedAfter) << c.selected << "/" << c.completed;
    EXPECT_EQ(m.w.prefs().GetInt("isPlayedFirstTimeKey", 0), c.firstAfter) << c.selected << "/" << c.completed;
    EXPECT_TRUE(m.level(c.selected - 1).isLevelCompleted);
    EXPECT_EQ(m.gc->currentLevel, c.selected);
    // The field keeps the count as it was before this completion: 2 in the first case, although
    // the store already holds 4.
    EXPECT_EQ(m.gc->currentCompleteLevel, c.present ? c.completed : 0);
  }
}

TEST(GameController, RewardIsLevelRewardPlusHeadShotsPlusTenPerKillPlusFiftyAndIsPaidOnce) {
  LevelListWorld m(Levels{{.enemies = 8, .reward = 500}}, storeInts({{"Cash", 1000}}), true);
  m.pressOk();
  for (int e = 0; e < 6; ++e) m.kill(0, e);
  // Set after the kills, so the bonus is exactly 2 whatever the kills themselves added. Six of
  // eight enemies are dead, hence 500 + 2 + 60 + 50 = 612.
  m.gc->headshotCount = 2;
  m.gc->SetLevelComplete();
  EXPECT_EQ(m.gc->reward, 500 + 2 + 60 + 50);
  EXPECT_EQ(m.cash(), 1000 + 612);
  // Further deaths, the destination and a time-out reach it again: no second payment or panel.
  m.kill(0, 6);
  m.kill(0, 7);
  m.gc->SetLevelComplete();
  m.gc->ShowLevelFailedPanel();
  EXPECT_EQ(m.cash(), 1612);
  // The panel is due three seconds after the completion: not at 2.9, up at 3.1.
  m.w.StepSeconds(2.9);
  EXPECT_FALSE(m.ui->LevelCompletePanel->activeSelf());
  m.w.StepSeconds(0.2);
  EXPECT_TRUE(m.ui->LevelCompletePanel->activeSelf());
  EXPECT_FALSE(m.ui->LevelFailedPanel->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_EQ(m.ads.network->interstitialsShown(), std::vector<std::string>{"GamePlayComplete"});
  EXPECT_EQ(test_rig::effectsPlayed(m.w), (std::vector<std::string>{"Btnclick", "LevelCOmplete"}));
}

TEST(GameController, CashSaturatesAtTheLimit) {
  // The reward is at least 1000 and just 10 fits below the int limit, so a plain sum would
  // overflow a signed int.
  LevelListWorld m(Levels{{.reward = 1000}}, storeInts({{"Cash", std::numeric_limits<int>::max() - 10}}));
  m.gc->SetLevelComplete();
  EXPECT_EQ(m.cash(), std::numeric_limits<int>::max());
}

TEST(GameController, AFailedLevelIsNotCompletedLaterAndFailsOnce) {
  LevelListWorld m(Levels{{.reward = 500}}, {}, true);
  m.pressOk();
  m.gc->ShowLevelFailedPanel();
  m.gc->ShowLevelFailedPanel();
  // The first outcome holds: the second failure adds no sound or interstitial, and the completion
  // after it pays nothing and opens no panel.
  m.gc->SetLevelComplete();
  m.w.StepRealtime(4);
  EXPECT_EQ(m.cash(), 0);
  EXPECT_FALSE(m.ui->LevelCompletePanel->activeSelf());
  EXPECT_TRUE(m.ui->LevelFailedPanel->activeSelf());
  EXPECT_EQ(m.ads.network->interstitialsShown(), std::vector<std::string>{"GamePlayFail"});
  EXPECT_EQ(test_rig::effectsPlayed(m.w), (std::vector<std::string>{"Btnclick", "Failed"}));
}

TEST(GameController, IsTheLevelOutcomePartnerWhileItLives) {
  LevelListWorld m(Levels{{}});
  EXPECT_EQ(Partner<LevelOutcome>::get(), static_cast<LevelOutcome*>(m.gc.get()));
  // Destruction has taken effect by the end of the next step; the role must then read as null
  // instead of pointing at the dead controller.
  m.w.Destroy(&m.gc->gameObject());
  m.w.Step();
  EXPECT_EQ(Partner<LevelOutcome>::get(), nullptr);
}

}  // namespace
}  // namespace game
