// The mission request: the one read of the keys the menus write, the mode a mission settles, and
// the request handed with a scene load serving one build.
#include "progress/MissionRequest.h"

#include <gtest/gtest.h>

#include "platform/engine/Prefs.h"
#include "platform/engine/World.h"

namespace game {
namespace {

TEST(MissionRequest, ReadsWhatTheScreensStoredWithTheEnvironmentClamped) {
  engine::World w;
  auto& p = w.prefs();
  p.SetInt("SelectedEnvironment", 3);
  p.SetInt("3Level_Num", 7);
  p.SetInt("2Level_Num", 11);  // another environment's level is not the one asked for
  p.SetString("InfiniteMode", "Yes");
  p.SetInt("Selected_Gun", 9);
  p.SetInt("TryWeapon", 1);
  p.SetInt("TeamMember", 2);
  p.SetInt("SelectedLevel", 4);
  p.SetInt("SelectedItem", 5);
  const MissionRequest r = MissionRequest::fromStore("Test");
  EXPECT_EQ(r.environment, 3);
  EXPECT_EQ(r.level, 7);
  EXPECT_EQ(r.mode, "Yes");
  EXPECT_TRUE(r.endless());
  EXPECT_FALSE(r.campaign());
  EXPECT_EQ(r.weapon, 9);
  EXPECT_TRUE(r.trialWeapon);
  EXPECT_EQ(r.companion, 2);
  EXPECT_EQ(r.listLevel, 4);
  EXPECT_EQ(r.listWeapon, 5);
  EXPECT_TRUE(r.listWeaponChosen);

  // An environment past the last is the last one's, with one warning; its level is read.
  p.SetInt("SelectedEnvironment", 9);
  p.SetInt("5Level_Num", 20);
  p.SetInt("TryWeapon", 2);  // only 1 lends a weapon
  p.DeleteKey("SelectedItem");
  const MissionRequest past = MissionRequest::fromStore("Test");
  EXPECT_EQ(past.environment, 5);
  EXPECT_TRUE(w.log().contains("Test: SelectedEnvironment 9 is outside 0..5; using 5"));
  EXPECT_EQ(past.level, 20);  // as stored; the level index in play is clamped by its readers
  EXPECT_EQ(past.levelIndex("Reader"), 19);
  EXPECT_TRUE(w.log().contains("Reader: 5Level_Num 20 is outside 0..19; using 19"));
  EXPECT_FALSE(past.trialWeapon);
  EXPECT_FALSE(past.listWeaponChosen);
}

TEST(MissionRequest, AModeThatIsNeitherIsSettledAsTheCampaignAndStored) {
  struct Case { bool present; const char* stored; const char* mode; bool logged; };
  for (Case c : {Case{false, "", "No", true}, Case{true, "", "No", true}, Case{true, "yes", "No", true},
                 Case{true, "No", "No", false}, Case{true, "Yes", "Yes", false}}) {
    engine::World w;
    if (c.present) w.prefs().SetString("InfiniteMode", c.stored);
    MissionRequest r = MissionRequest::fromStore();
    EXPECT_EQ(r.mode, c.stored) << c.stored;  // the read alone writes nothing
    r.settleMode("Test");
    EXPECT_EQ(r.mode, c.mode) << c.stored;
    EXPECT_EQ(w.prefs().GetString("InfiniteMode", "absent"), c.mode) << c.stored;
    EXPECT_EQ(w.log().contains("Test: \"InfiniteMode\" \"" + std::string(c.stored) + "\" is not a mode"), c.logged)
        << c.stored;
  }
}

TEST(MissionRequest, AHandedRequestServesOneBuildThenTheStoreIsReadAgain) {
  engine::World w;
  w.prefs().SetInt("SelectedEnvironment", 1);
  MissionRequest asked;
  asked.environment = 4;
  asked.level = 6;
  MissionRequest::hand(asked);
  EXPECT_EQ(MissionRequest::receive("Test").environment, 4);
  EXPECT_EQ(MissionRequest::receive("Test").environment, 1);
  // Every world starts with nothing handed.
  MissionRequest::hand(asked);
  engine::World other;
  other.prefs().SetInt("SelectedEnvironment", 2);
  EXPECT_EQ(MissionRequest::receive("Test").environment, 2);
}

}  // namespace
}  // namespace game
