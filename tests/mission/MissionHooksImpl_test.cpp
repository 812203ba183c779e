// The mission's answers to the kit's hooks: head shots, the player's death, weapon pickups.
#include "mission/MissionHooksImpl.h"

#include <gtest/gtest.h>

#include <limits>

#include "mission/MissionWorld.h"
#include "mission/PlayerTalents.h"
#include "platform/engine/Time.h"
#include "roles/RoleDoubles.h"

namespace game {
namespace {

using test_mission::MissionWorld;
using test_mission::Options;

TEST(MissionHooksImpl, HeadShotNeedsAHeadHitFromUnderFifteenUnitsAndNoExplosion) {
  struct Case { bool head; float distance; bool explosion; bool headShot; };
  // The first case meets every condition and each later one breaks a single condition. 14.9
  // against 15.0 fixes the limit as strictly below 15.
  const Case cases[] = {
      {true, 14.9f, false, true},
      {true, 15.0f, false, false},
      {true, 5.0f, true, false},
      {false, 5.0f, false, false},
  };
  for (const Case& c : cases) {
    // A new world for each case, so counters and stored totals start afresh.
    MissionWorld m(Options{.atStart = 1, .quota = {5}});
    m.w.Step();
    ASSERT_EQ(m.liveEnemies().size(), 1u);
    m.w.prefs().SetInt("Cash", 1000);
    MissionWorld::kill(*m.liveEnemies().front(), c.head, c.distance, c.explosion);
    // The all-dead result is paid too; take it out to see the head-shot bonus alone.
    const int result = m.director->totalcash;
    // Taking off the 1000 set above and the result leaves 50 for a head shot and 0 otherwise.
    EXPECT_EQ(m.cash() - 1000 - result, c.headShot ? 50 : 0) << c.distance;
    EXPECT_EQ(m.counter->HeadSHotCOunter, c.headShot ? 1 : 0) << c.distance;
    EXPECT_EQ(m.w.prefs().GetInt("Headshots", 0), c.headShot ? 1 : 0) << c.distance;
    EXPECT_EQ(m.stat->headShotImage->activeSelf(), c.headShot) << c.distance;
    // The kill is counted in all four cases, head shot or not.
    EXPECT_EQ(m.w.prefs().GetInt("Kills", 0), 1);
  }
}

TEST(MissionHooksImpl, HeadShotBonusToABalanceAtTheLimitStaysThere) {
  MissionWorld m(Options{.atStart = 1, .quota = {5}});
  m.w.Step();
  ASSERT_EQ(m.liveEnemies().size(), 1u);
  // 10 below the largest 32-bit value, so adding the bonus of 50 would overflow. The balance must
  // stop at the maximum while the head shot is still counted.
  m.w.prefs().SetInt("Cash", std::numeric_limits<int32_t>::max() - 10);
  MissionWorld::kill(*m.liveEnemies().front(), true, 5.0f, false);
  EXPECT_EQ(m.counter->HeadSHotCOunter, 1);
  EXPECT_EQ(m.cash(), std::numeric_limits<int32_t>::max());
}

TEST(MissionHooksImpl, HeadShotImageHidesAfterTwoRealSecondsEvenWhilePaused) {
  MissionWorld m(Options{.atStart = 1});
  m.w.Step();
  MissionWorld::kill(*m.liveEnemies().front(), true, 3);
  ASSERT_TRUE(m.stat->headShotImage->activeSelf());
  // With game time stopped, just real time can hide the image: it is still there after 1.9 s and
  // gone after 2.1 s.
  engine::Time::SetTimeScale(0);
  m.w.StepRealtime(1.9);
  EXPECT_TRUE(m.stat->headShotImage->activeSelf());
  m.w.StepRealtime(0.2);
  EXPECT_FALSE(m.stat->headShotImage->activeSelf());
}

// In the level-list scene its controller hears of every enemy removal and its interface shows the
// head-shot text; the chapter scenes (no such partners) are the cases above.
TEST(MissionHooksImpl, LevelListPartnersHearOfRemovalsAndHeadShotsWhenPresent) {
  MissionWorld m(Options{.atStart = 1, .quota = {5}});
  // Both doubles are claimed before the kill, so they are in place when the hooks look for their
  // partners.
  auto& level = testing_roles::claimRole<LevelEnemyCount, testing_roles::LevelEnemyCountDouble>(m.w, "LevelController");
  auto& ui = testing_roles::claimRole<LevelListUi, testing_roles::LevelListUiDouble>(m.w, "UIController");
  m.w.Step();
  ASSERT_EQ(m.liveEnemies().size(), 1u);
  EXPECT_EQ(level.removed, 0);
  MissionWorld::kill(*m.liveEnemies().front(), true, 5.0f, false);
  // The removal is checked after some frames, which leaves time for the dead enemy to be taken
  // away.
  m.w.StepFrames(3);
  EXPECT_EQ(ui.headshots, 1);
  EXPECT_EQ(level.removed, 1);
}

TEST(MissionHooksImpl, PlayerDeathFailsTheMissionWithHealthOnce) {
  MissionWorld m(Options{.atStart = 0});
  // 99.5 points of damage are already fatal. The talents test below reaches the same sum in two
  // hits, and its first 50 leave the player alive.
  m.player->ApplyDamage(99.5f);
  EXPECT_TRUE(m.stat->isGameEnd);
  EXPECT_EQ(m.stat->FailDueTo, "health");
  // Further damage and then another failure reason are tried after the end, and neither may change
  // the recorded reason.
  m.player->ApplyDamage(50);
  m.stat->FailFun("time");  // a later outcome does not replace the first
  EXPECT_EQ(m.stat->FailDueTo, "health");
}

TEST(MissionHooksImpl, PlayerDeathClearsTheTalentsFailFlag) {
  MissionWorld m(Options{.atStart = 0});
  auto& talents = m.player->gameObject().AddComponent<PlayerTalents>();
  // The talents were added after the fixture's own first step, so they need this one to start and
  // set their flag.
  m.w.Step();
  ASSERT_TRUE(talents.FailFlag) << "set at start";
  m.player->ApplyDamage(50);
  EXPECT_TRUE(talents.FailFlag) << "still alive";
  m.player->ApplyDamage(49.5f);
  ASSERT_EQ(m.stat->FailDueTo, "health");
  EXPECT_FALSE(talents.FailFlag);
}

TEST(MissionHooksImpl, InstalledOnceForTheWorld) {
  MissionWorld m(Options{.atStart = 0});
  // The fixture makes no call to install the hooks, so finding them here means that the scene's
  // own objects brought them in.
  auto* hooks = fpskit::MissionHooks::of(m.w);
  ASSERT_NE(dynamic_cast<MissionHooksImpl*>(hooks), nullptr);
  MissionHooksImpl::ensureInstalled(m.w);
  // The same pointer as before: the repeated call keeps the installed hooks and does not replace
  // them.
  EXPECT_EQ(fpskit::MissionHooks::of(m.w), hooks);
}

}  // namespace
}  // namespace game
