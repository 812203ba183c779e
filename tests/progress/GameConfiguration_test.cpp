// The key catalogue's accessors, composed keys, screen flags and consumable grants.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Prefs.h"
#include "platform/engine/World.h"
#include "progress/GameConfiguration.h"

using game::GameConfiguration;

namespace {

class GameConfigurationTest : public ::testing::Test {
 protected:
  engine::Prefs& prefs() { return w.prefs(); }
  // Captures what the grants hand to the message popup.
  void capturePopup() {
    GameConfiguration::messagePopup = [this](const std::string& type, const std::string& msg) {
      messages.emplace_back(type, msg);
    };
  }
  engine::World w;
  std::vector<std::pair<std::string, std::string>> messages;
};

TEST_F(GameConfigurationTest, EmptyStoreDefaults) {
  EXPECT_EQ(GameConfiguration::getTotalCash(), 0);
  EXPECT_EQ(GameConfiguration::GetAutoFirePref(), 1);
  EXPECT_EQ(GameConfiguration::GetStringKeyValue("Anything"), " ");
  EXPECT_EQ(GameConfiguration::GetFloatKeyValue("touchsmooths"), 0.0f);
  EXPECT_EQ(GameConfiguration::GetIntegerKeyValue("QualityLevel", 7), 7);
  EXPECT_EQ(GameConfiguration::GetKills(), 0);
  EXPECT_EQ(GameConfiguration::GetHeadshots(), 0);
  EXPECT_TRUE(prefs().keys().empty());
}

TEST_F(GameConfigurationTest, AccessorsReachTheNamedKeys) {
  GameConfiguration::setTotalCash(1500);
  GameConfiguration::SetAutoFire(0);
  GameConfiguration::SetStringKeyValue("InfiniteMode", "Yes");
  GameConfiguration::SetFloatKeyValue("touchsmooths", 1.2f);
  EXPECT_EQ(prefs().GetInt("Cash", -1), 1500);
  EXPECT_EQ(prefs().GetInt("AutoFire", -1), 0);
  EXPECT_EQ(GameConfiguration::GetAutoFirePref(), 0);
  EXPECT_EQ(GameConfiguration::GetStringKeyValue("InfiniteMode"), "Yes");
  EXPECT_FLOAT_EQ(GameConfiguration::GetFloatKeyValue("touchsmooths"), 1.2f);
  // A read of another type yields the default.
  EXPECT_EQ(GameConfiguration::GetStringKeyValue("Cash"), " ");
}

TEST_F(GameConfigurationTest, PlayerNameOnFreshStoreIsDefaultAndNotStored) {
  EXPECT_EQ(GameConfiguration::GetPlayerName(), "User123");
  EXPECT_FALSE(prefs().HasKey("PlayerName"));
}

TEST_F(GameConfigurationTest, PlayerNameOnlyEmptyIsReplaced) {
  GameConfiguration::SetPlayerName(" ");
  EXPECT_EQ(GameConfiguration::GetPlayerName(), " ");
  EXPECT_EQ(prefs().GetString("PlayerName", "?"), " ");

  GameConfiguration::SetPlayerName("");
  EXPECT_EQ(GameConfiguration::GetPlayerName(), "User123");
  EXPECT_EQ(prefs().GetString("PlayerName", "?"), "User123");

  GameConfiguration::SetPlayerName("Ayla");
  EXPECT_EQ(GameConfiguration::GetPlayerName(), "Ayla");
}

TEST_F(GameConfigurationTest, LifetimeCountersAdd) {
  GameConfiguration::SetKills(1);
  GameConfiguration::SetKills(1);
  EXPECT_EQ(prefs().GetInt("Kills", -1), 2);
  GameConfiguration::SetHeadshots(7);
  GameConfiguration::SetHeadshots(0);
  EXPECT_EQ(prefs().GetInt("Headshots", -1), 7);
  GameConfiguration::SetHeadshots(3);
  EXPECT_EQ(GameConfiguration::GetHeadshots(), 10);
}

TEST_F(GameConfigurationTest, ScreenFlagRows) {
  struct Row {
    const char* moment;
    void (*write)();
    int mainMenu, itemSelection, gamePlay;
  };
  const Row rows[] = {
      {"main menu shown", &GameConfiguration::SetMainMenuScreenFlags, 1, 0, 0},
      {"menu hands over", &GameConfiguration::SetNoScreenFlags, 0, 0, 0},
      {"weapon selection opens", &GameConfiguration::SetItemSelectionScreenFlags, 0, 1, 0},
      {"outcome created", &GameConfiguration::SetGamePlayScreenFlags, 0, 0, 1},
  };
  for (const Row& r : rows) {
    // Start from the opposite of the row, so every key must be written.
    GameConfiguration::SetScreenFlags(1 - r.mainMenu, 1 - r.itemSelection, 1 - r.gamePlay);
    r.write();
    EXPECT_EQ(prefs().GetInt("IsMainMenu", -1), r.mainMenu) << r.moment;
    EXPECT_EQ(prefs().GetInt("IsItemSelection", -1), r.itemSelection) << r.moment;
    EXPECT_EQ(prefs().GetInt("IsGamePlay", -1), r.gamePlay) << r.moment;
  }
}

TEST_F(GameConfigurationTest, ComposedKeys) {
  const std::pair<std::string, std::string> cases[] = {
      {GameConfiguration::LevelNumKey(2), "2Level_Num"},
      {GameConfiguration::LevelNumKey(0), "0Level_Num"},
      {GameConfiguration::CompleteLevelKey(5), "5Complete_Level"},
      {GameConfiguration::UnlockedEnvironmentKey(3), "UnlockedEnvironment3"},
      {GameConfiguration::OnceEnvironmentKey(1), "OnceEnvironment1"},
      {GameConfiguration::ItemUnlockedKey(4), "ItemUnlocked_4"},
      {GameConfiguration::ItemLevelNumberKey(4), "ItemUnlocked_4_LvlNumber_"},
      {GameConfiguration::NonConsButtonKey(12), "NON_CONS_BUTTON12"},
      {GameConfiguration::WeaponKey(1), "SMG3"},
      {GameConfiguration::WeaponKey(4), "SNIPER"},
      {GameConfiguration::WeaponKey(17), "BAZOOKA"},
      {GameConfiguration::WeaponKey(0), ""},
      {GameConfiguration::WeaponKey(18), ""},
  };
  for (const auto& [got, want] : cases) EXPECT_EQ(got, want);
}

TEST_F(GameConfigurationTest, SetGrenadeAddsStoresShowsAndSignals) {
  capturePopup();
  prefs().SetInt("TotalGernades", 3);
  GameConfiguration::setGrenade(5);
  EXPECT_EQ(prefs().GetInt("TotalGernades", -1), 8);
  EXPECT_EQ(GameConfiguration::totalGernade.get(), 8);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], (std::pair<std::string, std::string>{"Success", " Grenade X5"}));
  EXPECT_TRUE(GameConfiguration::isGrenadeMediBuy.get());
}

TEST_F(GameConfigurationTest, SetMediKitAddsStoresShowsAndSignals) {
  capturePopup();
  GameConfiguration::setMediKit(2);
  GameConfiguration::setMediKit(1);
  EXPECT_EQ(prefs().GetInt("TotalMedicKits", -1), 3);
  EXPECT_EQ(GameConfiguration::totalMedic.get(), 3);
  EXPECT_EQ(GameConfiguration::totalGernade.get(), 0);
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].second, "Medikit X2");
  EXPECT_EQ(messages[1].second, "Medikit X1");
  EXPECT_TRUE(GameConfiguration::isGrenadeMediBuy.get());
}

TEST_F(GameConfigurationTest, GrantWithoutPopupStillStores) {
  GameConfiguration::setGrenade(2);
  EXPECT_EQ(prefs().GetInt("TotalGernades", -1), 2);
}

TEST_F(GameConfigurationTest, StaticStateIsPerWorld) {
  GameConfiguration::setGrenade(4);
  GameConfiguration::unlockAllWeapons = true;
  {
    engine::World other;
    EXPECT_EQ(GameConfiguration::totalGernade.get(), 0);
    EXPECT_FALSE(GameConfiguration::unlockAllWeapons.get());
    EXPECT_FALSE(GameConfiguration::isGrenadeMediBuy.get());
  }
  EXPECT_EQ(GameConfiguration::totalGernade.get(), 4);
}

TEST_F(GameConfigurationTest, ObjectSurvivesSceneLoads) {
  w.RegisterScene(0, "Splash", [](engine::World& world) {
    world.CreateGameObject("GameConfiguration").AddComponent<GameConfiguration>();
  });
  w.RegisterScene(1, "MainMenu", [](engine::World& world) { world.CreateGameObject("Menu"); });
  w.LoadScene(0);
  w.Step();
  ASSERT_NE(w.FindObjectOfType<GameConfiguration>(), nullptr);
  w.LoadScene("MainMenu");
  w.Step();
  EXPECT_EQ(w.activeSceneName(), "MainMenu");
  EXPECT_NE(w.FindObjectOfType<GameConfiguration>(), nullptr);
}

}  // namespace
