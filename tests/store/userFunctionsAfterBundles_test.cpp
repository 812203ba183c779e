// The three unlocks of the cash kit and their delegate slots.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "store/CashKitWorld.h"

namespace {

using game::test_store::CashKitTest;
using game::cashBundlesManager;
using game::cashPlusButton;

// Calls the unlock callbacks by index and checks which prefs each one writes: 0 covers everything,
// 1 the levels, 2 the weapons. Ownership is a NON_CONS_BUTTON marker of 10, and
// enableDisable_NON_CONS_BUTTON returns false once an unlock is owned.
TEST_F(CashKitTest, UnlockEverythingMarksAllThreeOwned) {
  auto& all = counter("All", cashPlusButton::type_::IAP_UNLOCK_ALL);
  auto& items = counter("Items", cashPlusButton::type_::IAP_UNLOCK_ITEMS);
  w.Step();
  EXPECT_TRUE(all.gameObject().activeSelf());
  w.Step();
  unlocks->callback_(0);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(pref("NON_CONS_BUTTON" + std::to_string(i)), 10);
    EXPECT_FALSE(cashBundlesManager::enableDisable_NON_CONS_BUTTON(i));
  }
  // No frame is stepped after the callback, so the buttons must already be hidden when it returns.
  EXPECT_FALSE(all.gameObject().activeSelf());
  EXPECT_FALSE(items.gameObject().activeSelf());
  EXPECT_EQ(pref("RXNoAds_inapp"), 10);
  for (int e = 0; e < 6; ++e) {
    EXPECT_EQ(pref(std::to_string(e) + "Complete_Level"), 20) << e;
    EXPECT_EQ(pref("UnlockedEnvironment" + std::to_string(e)), 1) << e;
  }
  for (const char* weapon : {"SMG3", "SNIPER", "BAZOOKA"}) EXPECT_EQ(pref(weapon), 1);
  for (const char* key : {"UNLOCK_ALL", "UNLOCK_LEVELS", "UNLOCK_WEAPONS"}) EXPECT_EQ(pref(key), 1);
  EXPECT_TRUE(w.log().contains("Unlock All Environment Calling 1"));
}

TEST_F(CashKitTest, UnlockLevelsLeavesWeaponsAndAdsAlone) {
  w.Step();
  int ran = -1;
  unlocks->setRefreshDelegate([&] { ran = 1; }, 1);
  // The unknown slot is logged and its delegate dropped, so ran ends at 1 and not 9.
  unlocks->setRefreshDelegate([&] { ran = 9; }, 7);  // no such slot
  unlocks->callback_(1);
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(pref("Complete_Level"), 20);
  EXPECT_EQ(pref("5Complete_Level"), 20);
  EXPECT_EQ(pref("UNLOCK_LEVELS"), 1);
  EXPECT_EQ(pref("SNIPER"), 0);
  EXPECT_EQ(pref("RXNoAds_inapp"), 0);
  EXPECT_EQ(pref("NON_CONS_BUTTON0"), 0);
  EXPECT_FALSE(cashBundlesManager::enableDisable_NON_CONS_BUTTON(1));
  EXPECT_TRUE(cashBundlesManager::enableDisable_NON_CONS_BUTTON(2));
  EXPECT_TRUE(w.log().contains("no delegate slot 7"));
  unlocks->callback_(2);
  EXPECT_EQ(pref("BAZOOKA"), 1);
  // Taken after unlocks 1 and 2, so the count reveals only keys that are new; a rewrite of a key
  // they already stored would not change it.
  const auto before = w.prefs().keys();
  unlocks->callback_(3);  // unknown unlock: only its own marker
  EXPECT_EQ(w.prefs().keys().size(), before.size() + 1);
}

}  // namespace
