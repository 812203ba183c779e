// The health talent and the auto-fire switch on the kit's player.
#include <gtest/gtest.h>

#include <string>

#include "mission/GameStat.h"
#include "mission/PlayerTalents.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/World.h"
#include "kit/fpskit/Player.h"

using game::PlayerTalents;

namespace {

class PlayerTalentsTest : public ::testing::Test {
 protected:
  // Kept apart from the constructor so that a test can store preferences or add the fire buttons'
  // owner before the talents component wakes and reads them.
  void build() {
    // The scope spans all the wiring below. A test expects the button drawn straight after build,
    // without a step, which works only if the sprites and images are assigned before the component
    // starts up.
    engine::World::BuildScope scope(w);
    auto& go = w.CreateGameObject("Player");
    player = &go.AddComponent<fpskit::Player>();
    player->hitPoints = 100;
    player->maximumHitPoints = 100;
    button = &w.CreateGameObject("AutoFireBtn").AddComponent<engine::ui::Image>();
    frame = &w.CreateGameObject("AutoFireFrame").AddComponent<engine::ui::Image>();
    talents = &go.AddComponent<PlayerTalents>();
    talents->Onbtn.name = "autofire_on";
    talents->OffBtn.name = "autofire_off";
    talents->AutoFireBtn = button;
    talents->autoFireBtnParent = frame;
  }
  // The outcome component as the fire buttons' owner; kept asleep so only FireBtnDisable runs.
  engine::GameObject& fireButtonsOwner() {
    auto& holder = w.CreateGameObject("GameStat");
    holder.SetActive(false);
    auto& gs = holder.AddComponent<game::GameStat>();
    game::GameStat::instance = &gs;
    auto& fire = w.CreateGameObject("FireBtn");
    fire.SetActive(false);
    gs.fireBtns.push_back(&fire);
    return fire;
  }
  // Call before build, as the talent is read while the player starts up.
  void storeHealth(int unlocked, int level) {
    w.prefs().SetInt("ItemUnlocked_0", unlocked);
    w.prefs().SetInt("ItemUnlocked_0_LvlNumber_", level);
  }

  engine::World w;
  fpskit::Player* player = nullptr;
  engine::ui::Image* button = nullptr;
  engine::ui::Image* frame = nullptr;
  PlayerTalents* talents = nullptr;
};

// The expected value holds for both the hit points and the maximum, each starting from 100.
struct HealthCase {
  int unlocked, level;
  float expected;
};

class HealthTalentTest : public PlayerTalentsTest, public ::testing::WithParamInterface<HealthCase> {};

// Three frames instead of one show that the raise is not repeated: level 2 must give 130 after the
// third frame, not 160 or more.
TEST_P(HealthTalentTest, RaisesHitPointsAndMaximumOnce) {
  const HealthCase c = GetParam();
  storeHealth(c.unlocked, c.level);
  build();
  w.StepFrames(3);
  EXPECT_FLOAT_EQ(player->hitPoints, c.expected);
  EXPECT_FLOAT_EQ(player->maximumHitPoints, c.expected);
  // A stored level counts only when the unlocked value is exactly 1; otherwise healthLvl stays 0
  // and nothing is logged, even with level 4 stored.
  EXPECT_EQ(talents->healthLvl, c.unlocked == 1 ? c.level : 0);
  EXPECT_EQ(w.log().contains("healthh Lvl : " + std::to_string(c.level)), c.unlocked == 1);
}

// Levels 1 to 4 add 15 points each, so level 4 gives 100 + 4 * 15 = 160. Levels 0 and 5 lie
// outside that range and add nothing, and neither do unlocked values 0 and 2.
INSTANTIATE_TEST_SUITE_P(Levels, HealthTalentTest,
                         ::testing::Values(HealthCase{1, 1, 115}, HealthCase{1, 2, 130}, HealthCase{1, 3, 145},
                                           HealthCase{1, 4, 160}, HealthCase{1, 0, 100}, HealthCase{1, 5, 100},
                                           HealthCase{2, 4, 100}, HealthCase{0, 4, 100}));

// No AutoFire preference is stored, so this pins the default. The switch, sprite and frame colour
// are checked before any step, FailFlag only after one.
TEST_F(PlayerTalentsTest, FreshInstallStartsWithAutoFireOn) {
  build();
  EXPECT_TRUE(talents->TurnAutoFire);
  EXPECT_TRUE(player->autoFire);
  EXPECT_EQ(button->sprite.name, "autofire_on");
  EXPECT_EQ(frame->color, engine::Color::green());
  w.Step();
  EXPECT_TRUE(talents->FailFlag);
}

TEST_F(PlayerTalentsTest, SwitchingOffShowsFireButtonsStoresZeroAndHoldsForTheNextMission) {
  auto& fire = fireButtonsOwner();
  build();
  w.Step();
  talents->ToggleAutoFire();
  EXPECT_FALSE(talents->TurnAutoFire);
  EXPECT_FALSE(player->autoFire);
  EXPECT_EQ(button->sprite.name, "autofire_off");
  EXPECT_EQ(frame->color, engine::Color::white());
  EXPECT_TRUE(fire.activeSelf());
  // The default of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(w.prefs().GetInt("AutoFire", -1), 0);

  // The next mission's player reads the stored preference.
  auto& next = w.CreateGameObject("NextPlayer");
  auto& p2 = next.AddComponent<fpskit::Player>();
  // Added after the player it controls, with no button or frame assigned. No step follows, so the
  // preference has to take effect as the component is added.
  auto& t2 = next.AddComponent<PlayerTalents>();
  EXPECT_FALSE(t2.TurnAutoFire);
  EXPECT_FALSE(p2.autoFire);
}

// The counterpart of switching off: the fire button starts hidden and must stay hidden, because
// only switching off touches it.
TEST_F(PlayerTalentsTest, SwitchingOnStoresOneAndLeavesFireButtonsAsTheyAre) {
  w.prefs().SetInt("AutoFire", 0);
  auto& fire = fireButtonsOwner();
  build();
  w.Step();
  talents->ToggleAutoFire();
  EXPECT_TRUE(talents->TurnAutoFire);
  EXPECT_TRUE(player->autoFire);
  EXPECT_EQ(button->sprite.name, "autofire_on");
  EXPECT_EQ(frame->color, engine::Color::green());
  EXPECT_FALSE(fire.activeSelf());
  EXPECT_EQ(w.prefs().GetInt("AutoFire", -1), 1);
}

// The images are cleared after build, so start-up still had them and only the toggle meets the
// nulls.
TEST_F(PlayerTalentsTest, SwitchWithoutButtonOrOutcomeComponentStillFlips) {
  build();
  talents->AutoFireBtn = nullptr;
  talents->autoFireBtnParent = nullptr;
  talents->ToggleAutoFire();
  EXPECT_FALSE(player->autoFire);
  // The toggle above stored 0. The static switch then turns the talents component on through the
  // player, and the preference still reads 0 because only the toggle writes it.
  PlayerTalents::SetAutoFireSwitch(*player, true);
  EXPECT_TRUE(talents->TurnAutoFire);
  EXPECT_EQ(w.prefs().GetInt("AutoFire", -1), 0) << "the plain switch stores nothing";
}

}  // namespace
