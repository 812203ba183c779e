// The in-mission weapon panel: switch buttons unlocked for owned weapons, buy buttons hidden.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hud/GamePlayWeaponSelection.h"
#include "hud/GunSelectionGameplay.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Button.h"
#include "progress/GameConfiguration.h"

using game::GameConfiguration;
using game::GamePlayWeaponSelection;
using game::GunSelectionGameplay;

namespace {

class WeaponButtonsTest : public ::testing::Test {
 protected:
  // 17 switch buttons, all locked by the scene: not interactable, locked marker (child 1) shown.
  GamePlayWeaponSelection& buildSwitches() {
    // The scope lasts until the function returns, so the panel wakes with all 17 buttons already
    // in its list. Ownership must be stored before this is called for the opening check to see it.
    engine::World::BuildScope scope(w);
    auto& sel = w.CreateGameObject("WeaponPanel").AddComponent<GamePlayWeaponSelection>();
    for (int n = 1; n <= 17; ++n) {
      auto& b = w.CreateGameObject("Switch" + std::to_string(n));
      buttons.push_back(&b.AddComponent<engine::ui::Button>());
      buttons.back()->interactable = false;
      // Creation order matters: the icon becomes child 0 and the locked marker child 1, the
      // position in which the marker is expected.
      w.CreateGameObject("Icon", &b.transform());
      markers.push_back(&w.CreateGameObject("Locked", &b.transform()));
      sel.weaponsBtns.push_back(&b);
    }
    return sel;
  }
  // Weapon numbers start at 1 and the lists at 0, so weapon 4 is entry 3. Both signs must agree: a
  // clickable button whose marker still shows does not count as unlocked.
  bool unlocked(int number) const {
    auto i = std::size_t(number - 1);
    return buttons[i]->interactable && !markers[i]->activeSelf();
  }

  engine::World w;
  std::vector<engine::ui::Button*> buttons;
  std::vector<engine::GameObject*> markers;
};

TEST_F(WeaponButtonsTest, OnlyOwnedWeaponsFromTwoOnAreUnlockedWhenThePanelOpens) {
  w.prefs().SetInt("SNIPER", 1);
  w.prefs().SetInt("SMG3", 1);
  w.prefs().SetInt("HMG", 2);  // any value but 1 is not owned
  buildSwitches();
  // Of the three stored keys only SNIPER, weapon 4, opens a button. SMG3 is stored as owned too,
  // yet no button may change for it.
  for (int n = 1; n <= 17; ++n) EXPECT_EQ(unlocked(n), n == 4) << "weapon " << n;
  EXPECT_TRUE(markers[0]->activeSelf()) << "weapon 1 keeps what the scene gave it";
}

TEST_F(WeaponButtonsTest, CheckWeaponsNeverLocksAgainAndSecondPanelRemovesItself) {
  w.prefs().SetInt("BAZOOKA", 1);
  auto& sel = buildSwitches();
  ASSERT_TRUE(unlocked(17));
  w.prefs().SetInt("BAZOOKA", 0);
  // Ownership has been withdrawn, but the check just unlocks and never restores a lock, so button
  // 17 stays open.
  sel.CheckWeapons();
  EXPECT_TRUE(unlocked(17));

  auto& dup = w.CreateGameObject("SecondPanel");
  dup.AddComponent<GamePlayWeaponSelection>();
  w.Step();
  EXPECT_EQ(GamePlayWeaponSelection::instance.get().get(), &sel);
  EXPECT_EQ(w.Find("SecondPanel"), nullptr);
}

TEST_F(WeaponButtonsTest, ShortButtonListUnlocksWhatItHasAndSkipsTheRest) {
  w.prefs().SetInt("BAZOOKA", 1);
  w.prefs().SetInt("SNIPER", 1);
  auto& sel = buildSwitches();
  // Five buttons remain, so SNIPER at entry 3 still has one, while BAZOOKA at entry 16 lies past
  // the end and must be skipped.
  sel.weaponsBtns.resize(5);
  // Opening the panel has already unlocked this button, so it is locked again by hand to make the
  // check below depend on the second call.
  markers[3]->SetActive(true);
  buttons[3]->interactable = false;
  sel.CheckWeapons();
  EXPECT_TRUE(unlocked(4));
}

class BuyButtonsTest : public ::testing::Test {
 protected:
  GunSelectionGameplay& build(const std::vector<std::string>& keys) {
    engine::World::BuildScope scope(w);
    panel = &w.CreateGameObject("BuyPanel");
    auto& g = panel->AddComponent<GunSelectionGameplay>();
    for (auto& k : keys) {
      auto& b = w.CreateGameObject("Buy" + k);
      buy.push_back(&b);
      g.weaponBtns.push_back({k, &b});
    }
    return g;
  }
  engine::World w;
  engine::GameObject* panel = nullptr;
  std::vector<engine::GameObject*> buy;
};

TEST_F(BuyButtonsTest, BuyButtonShowsOnlyWhileItsWeaponIsNotOwned) {
  w.prefs().SetInt("PLUSER", 1);
  w.prefs().SetInt("SNIPER", 2);
  // BLASTER has no stored value and SNIPER holds 2. Neither is 1, so both stay on sale.
  build({"PLUSER", "BLASTER", "SNIPER"});
  EXPECT_FALSE(buy[0]->activeSelf());
  EXPECT_TRUE(buy[1]->activeSelf());
  EXPECT_TRUE(buy[2]->activeSelf());
}

TEST_F(BuyButtonsTest, PurchaseGrantsTheWeaponAndTheButtonsRefreshWhenThePanelOpensAgain) {
  auto& g = build({"PLUSER", "BLASTER"});
  // The argument is a weapon number, not a place in the list: 3 grants BLASTER although its button
  // is the second one here.
  g.BuyWeaponPurchase(3);
  EXPECT_EQ(w.prefs().GetInt("BLASTER", 0), 1);
  EXPECT_TRUE(buy[1]->activeSelf()) << "not refreshed by the purchase itself";
  // The buttons are refreshed when the panel is enabled, so closing and reopening it is what
  // brings them up to date.
  panel->SetActive(false);
  panel->SetActive(true);
  EXPECT_FALSE(buy[1]->activeSelf());
  EXPECT_TRUE(buy[0]->activeSelf());
}

}  // namespace
