// The key catalogue's accessors, composed keys, screen flags and consumable grants.
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Prefs.h"
#include "platform/engine/World.h"
#include "platform/sdk/RecordingAnalytics.h"
#include "platform/sdk/SimulatedAdNetwork.h"
#include "progress/GameConfiguration.h"
#include "roles/RoleDoubles.h"
#include "services/RXAdsManager.h"
#include "services/RXAnalyticsManager.h"

using game::GameConfiguration;

namespace {

// The static GameConfiguration calls act on the store of w, which prefs() reads directly.
// GoogleTest builds a new fixture for each test, so each begins with an empty store. popup stays
// null until capturePopup runs, and the helpers accept that.
class GameConfigurationTest : public ::testing::Test {
 protected:
  engine::Prefs& prefs() { return w.prefs(); }
  // Captures what the grants hand to the message popup.
  void capturePopup() { popup = &testing_roles::claimRole<game::MessagePopup, testing_roles::PopupDouble>(w, "Popup"); }
  void clearMessages() {
    if (popup) popup->messages.clear();
  }
  const std::vector<std::pair<std::string, std::string>>& messages() const {
    static const std::vector<std::pair<std::string, std::string>> none;
    return popup ? popup->messages : none;
  }
  engine::World w;
  testing_roles::PopupDouble* popup = nullptr;
};

// Reading must not write: after these reads the store still has no keys. A missing text reads as
// one space, not as an empty text.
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

// Values written through the accessors are read back by key, which fixes the key names that saved
// values depend on.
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

// An absent name yields the default without storing it, unlike the empty name in the next test.
TEST_F(GameConfigurationTest, PlayerNameOnFreshStoreIsDefaultAndNotStored) {
  EXPECT_EQ(GameConfiguration::GetPlayerName(), "User123");
  EXPECT_FALSE(prefs().HasKey("PlayerName"));
}

// A single space counts as a name and stays. After an empty name is set and read back, the store
// itself holds User123.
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

// Despite their names these setters add to the stored count: 7, then 0, then 3 makes 10.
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

// Each writer must set the three flags together, so that one screen's flag cannot stay on beside
// another's. For the main menu the store begins as 0, 1, 1 and must end as 1, 0, 0.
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

// The number leads in the Level_Num and Complete_Level keys and follows in the environment ones.
// Weapon numbers run from 1 to 17; 0 and 18 test both sides of that range. A changed spelling
// would lose touch with values saved under the old key.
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

// The grant adds to the stored total, 3 + 5 = 8, and the static total must match the store. The
// popup names the amount granted, not the new total.
TEST_F(GameConfigurationTest, SetGrenadeAddsStoresShowsAndSignals) {
  capturePopup();
  prefs().SetInt("TotalGernades", 3);
  GameConfiguration::setGrenade(5);
  EXPECT_EQ(prefs().GetInt("TotalGernades", -1), 8);
  EXPECT_EQ(GameConfiguration::totalGernade.get(), 8);
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0], (std::pair<std::string, std::string>{"Success", " Grenade X5"}));
  EXPECT_TRUE(GameConfiguration::isGrenadeMediBuy.get());
}

// Two grants give two popups and one total of 3. The grenade total stays 0, yet both kinds of
// grant raise the same isGrenadeMediBuy flag.
TEST_F(GameConfigurationTest, SetMediKitAddsStoresShowsAndSignals) {
  capturePopup();
  GameConfiguration::setMediKit(2);
  GameConfiguration::setMediKit(1);
  EXPECT_EQ(prefs().GetInt("TotalMedicKits", -1), 3);
  EXPECT_EQ(GameConfiguration::totalMedic.get(), 3);
  EXPECT_EQ(GameConfiguration::totalGernade.get(), 0);
  ASSERT_EQ(messages().size(), 2u);
  EXPECT_EQ(messages()[0].second, "Medikit X2");
  EXPECT_EQ(messages()[1].second, "Medikit X1");
  EXPECT_TRUE(GameConfiguration::isGrenadeMediBuy.get());
}

// Totals near the 32-bit limit stop at it rather than wrapping negative.
TEST_F(GameConfigurationTest, TotalsStopAtTheLimit) {
  constexpr int kMax = std::numeric_limits<int>::max();
  struct Case { const char* key; void (*grant)(); };
  const Case cases[] = {
      {"TotalGernades", [] { GameConfiguration::setGrenade(5); }},
      {"TotalMedicKits", [] { GameConfiguration::setMediKit(5); }},
      {"Kills", [] { GameConfiguration::SetKills(5); }},
      {"Headshots", [] { GameConfiguration::SetHeadshots(5); }},
      {"Cash", [] { GameConfiguration::InAppCashPurchases("coins_pack1"); }},
  };
  for (const Case& c : cases) {
    // Starting 2 below the limit, a grant of 5 would pass it by 3, and the cash pack by far more.
    prefs().SetInt(c.key, kMax - 2);
    c.grant();
    EXPECT_EQ(prefs().GetInt(c.key, 0), kMax) << c.key;
  }
  // The static totals must be capped as well as the stored ones.
  EXPECT_EQ(GameConfiguration::totalGernade.get(), kMax);
  EXPECT_EQ(GameConfiguration::totalMedic.get(), kMax);
}

// No popup is claimed here; storing the grant must not depend on one.
TEST_F(GameConfigurationTest, GrantWithoutPopupStillStores) {
  GameConfiguration::setGrenade(2);
  EXPECT_EQ(prefs().GetInt("TotalGernades", -1), 2);
}

// The statics follow the current World. The inner World sees defaults while it lives, and once it
// is destroyed the first World's values are visible again.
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

// The driver reaches the run's state through the component's reflected fields.
TEST_F(GameConfigurationTest, RunStateIsReflectedUnderItsNames) {
  // Sorts the visited fields by type. Comparing whole maps below also catches an int or bool field
  // that is missing, renamed or added.
  struct Reader : engine::FieldVisitor {
    std::map<std::string, int> ints;
    std::map<std::string, bool> bools;
    void field(std::string_view name, int& v) override { ints[std::string(name)] = v; }
    void field(std::string_view name, bool& v) override { bools[std::string(name)] = v; }
  };
  auto& config = w.CreateGameObject("GameConfiguration").AddComponent<GameConfiguration>();
  // The changes go through static functions, not through the component, and must still show up in
  // its reflected fields.
  GameConfiguration::setGrenade(3);
  GameConfiguration::setMediKit(2);
  GameConfiguration::UnlockAllGunsCallBack();
  Reader r;
  config.reflect(r);
  EXPECT_EQ(r.ints, (std::map<std::string, int>{{"totalGernade", 3}, {"totalMedic", 2}}));
  EXPECT_EQ(r.bools, (std::map<std::string, bool>{{"isGrenadeMediBuy", true}, {"unlockAllWeapons", true}}));
}

// The second scene creates no GameConfiguration, so one found after the switch must have come over
// from the first.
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

// --- purchase grants ---

using Messages = std::vector<std::string>;

// Adds popup capture and a recording analytics service, so a test can compare what a purchase
// stores, shows and reports.
class PurchaseGrantTest : public GameConfigurationTest {
 protected:
  void SetUp() override {
    capturePopup();
    w.setService<sdk::Analytics>(analytics);
    auto& m = w.CreateGameObject("RXAnalyticsManager").AddComponent<game::RXAnalyticsManager>();
    // Flag and ids are filled in before the callback is called by hand, so it finds them set.
    m._AnalyticsEnabled = true;
    m._adAnalyticsIDS = game::RXAdAnalyticsIDS{std::string("k"), std::string()};
    m.RXAnalyticsServerController_onPopulateRXAdsParmsCallback();
  }
  // Checks each popup's title on the way and returns the texts alone. ASSERT would not compile in
  // a function that returns a value, hence EXPECT.
  Messages texts() const {
    Messages out;
    for (auto& [type, msg] : messages()) {
      EXPECT_EQ(type, "Success");
      out.push_back(msg);
    }
    return out;
  }
  const Messages& events() const { return analytics->events(); }
  std::shared_ptr<sdk::RecordingAnalytics> analytics = std::make_shared<sdk::RecordingAnalytics>();
};

// Ordered by weapon number, which starts at 1: weapon n is at index n - 1, so weapon 4 is SNIPER.
const char* const kWeapons[] = {"SMG3", "PLUSER", "BLASTER", "SNIPER", "SCRIFLE", "CARBINE", "CQ16", "M64C", "PDR",
                                "AMRIFLE", "HMG", "MINIGUN", "SLUGGER", "SHOTGUN", "QK", "THUMPER", "BAZOOKA"};

TEST_F(PurchaseGrantTest, RemoveAds) {
  GameConfiguration::setRemoveAds();
  EXPECT_EQ(prefs().GetInt("RXNoAds_inapp", 0), 1);
  EXPECT_EQ(texts(), Messages{" Remove ads"});
  EXPECT_EQ(events(), Messages{"Remove Ads Purchased"});
}

// One purchase gives three events and three popups, in the order levels, weapons, game. Ads go
// too, as the stored key and the destroyed banner show, but without the popup and event of
// setRemoveAds.
TEST_F(PurchaseGrantTest, UnlockEverything) {
  auto net = std::make_shared<sdk::SimulatedAdNetwork>(w.log());
  w.setService<sdk::AdsMediation>(net);
  w.CreateGameObject("RXAdsManager").AddComponent<game::RXAdsManager>();
  auto& menu = testing_roles::claimRole<game::MainMenuOffers, testing_roles::MenuOffersDouble>(w, "MainMenu");

  GameConfiguration::SetUnlockALLinPlayerPref();
  // Six environments, numbered 0 to 5, get 20 levels complete; the check on 6 below makes sure the
  // grant stops there.
  for (int e = 0; e < 6; ++e) {
    EXPECT_EQ(prefs().GetInt(std::to_string(e) + "Complete_Level", 0), 20) << e;
    EXPECT_EQ(prefs().GetInt("UnlockedEnvironment" + std::to_string(e), 0), 1) << e;
    EXPECT_EQ(prefs().GetInt("OnceEnvironment" + std::to_string(e), 0), 1) << e;
  }
  EXPECT_FALSE(prefs().HasKey("6Complete_Level"));
  for (const char* weapon : kWeapons) EXPECT_EQ(prefs().GetInt(weapon, 0), 1) << weapon;
  for (const char* key : {"UNLOCK_ALL", "UNLOCK_LEVELS", "UNLOCK_WEAPONS", "RXNoAds_inapp"})
    EXPECT_EQ(prefs().GetInt(key, 0), 1) << key;
  EXPECT_EQ(events(), (Messages{"Unlock All Levels Purchased", "Unlock All Weapons Purchased", "Unlock All Game Purchased"}));
  EXPECT_EQ(texts(), (Messages{" unlcoked All Levels", " Unlock All Weapons", " Unlock All Game"}));
  EXPECT_EQ(net->bannerState(), sdk::SimulatedAdNetwork::BannerState::Destroyed);
  EXPECT_TRUE(GameConfiguration::unlockAllWeapons.get());
  EXPECT_EQ(menu.levelsHidden, 1);
  EXPECT_EQ(menu.weaponsHidden, 1);
}

// Grenades and kits show their own popups before the pack's, but one event is sent. On the second
// purchase the counts add up, 5 + 5 = 10, while the weapon key stays 1.
TEST_F(PurchaseGrantTest, StarterPackTwiceAddsAgain) {
  GameConfiguration::StarterPackCallBack();
  EXPECT_EQ(texts(), (Messages{" Grenade X5", "Medikit X5", " Starter Pack"}));
  EXPECT_EQ(events(), Messages{"Starter Pack Purchased"});
  EXPECT_TRUE(GameConfiguration::isGrenadeMediBuy.get());
  GameConfiguration::StarterPackCallBack();
  EXPECT_EQ(prefs().GetInt("TotalGernades", 0), 10);
  EXPECT_EQ(prefs().GetInt("TotalMedicKits", 0), 10);
  EXPECT_EQ(prefs().GetInt("SNIPER", 0), 1);
  EXPECT_EQ(events().size(), 2u);
}

TEST_F(PurchaseGrantTest, CashPacks) {
  auto& bar = testing_roles::claimRole<game::TopBar, testing_roles::TopBarDouble>(w, "TopBar");
  struct Case { const char* id; int amount; const char* message; const char* event; };
  // Higher pack numbers pay less.
  const Case cases[] = {
      {"coins_pack1", 260000, " Bags of Coins 260,000", "Coins of 260000 Pack Purchased"},
      {"coins_pack2", 120000, " Pile of Coins 120,000", "Coins of 120000 Pack Purchased"},
      {"coins_pack3", 30000, " HandFul of Coins 30,000", "Coins of 30000 Pack Purchased"},
  };
  for (const Case& c : cases) {
    clearMessages();
    // Each round starts again at 500, so the check sees one pack's amount. Events are not cleared,
    // hence back() below.
    GameConfiguration::setTotalCash(500);
    GameConfiguration::InAppCashPurchases(c.id);
    EXPECT_EQ(prefs().GetInt("Cash", 0), 500 + c.amount) << c.id;
    EXPECT_EQ(texts(), Messages{c.message});
    EXPECT_EQ(events().back(), c.event);
  }
  EXPECT_EQ(bar.cashRefreshed, 3);
  clearMessages();
  // Ids must match exactly: capitals or a trailing space grant nothing. Cash stays at the 30,500
  // of the last round.
  for (const char* unknown : {"", "coins_pack4", "COINS_PACK1", "coins_pack1 "}) GameConfiguration::InAppCashPurchases(unknown);
  EXPECT_EQ(prefs().GetInt("Cash", 0), 500 + 30000);
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(events().size(), 3u);
  EXPECT_EQ(bar.cashRefreshed, 3);
}

TEST_F(PurchaseGrantTest, SingleWeapons) {
  for (int n = 2; n <= 17; ++n) {
    clearMessages();
    const std::string key = kWeapons[n - 1];
    GameConfiguration::WeaponInappPurchaseCallBack(n);
    EXPECT_EQ(prefs().GetInt(key, 0), 1) << n;
    EXPECT_EQ(texts(), Messages{" " + key});
    // The event wording changes after weapon 4. Events pile up from n = 2, so index 3 below is
    // weapon 5, the first with the shorter wording.
    EXPECT_EQ(events().back(), key + (n <= 4 ? " Weapon Purchased" : " Purchased"));
  }
  EXPECT_EQ(events()[0], "PLUSER Weapon Purchased");
  EXPECT_EQ(events()[3], "SCRIFLE Purchased");
  // Comparing the full key list shows a stray new key under any name. Weapon 1 counts as outside:
  // it has a key but is not sold singly, which leaves 16 events for weapons 2 to 17.
  const auto keysBefore = prefs().keys();
  clearMessages();
  for (int outside : {1, 18, 0, -1, 1000}) GameConfiguration::WeaponInappPurchaseCallBack(outside);
  EXPECT_EQ(prefs().keys(), keysBefore);
  EXPECT_FALSE(prefs().HasKey("SMG3"));
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(events().size(), 16u);
}

// The base fixture has no analytics manager, popup or menu; their absence must not keep the grants
// from being stored.
TEST_F(GameConfigurationTest, GrantsWithoutAnalyticsOrMenuStillWrite) {
  GameConfiguration::UnlockAllGunsCallBack();
  GameConfiguration::setRemoveAds();
  EXPECT_EQ(prefs().GetInt("UNLOCK_WEAPONS", 0), 1);
  EXPECT_EQ(prefs().GetInt("RXNoAds_inapp", 0), 1);
}

}  // namespace
