// Cash counters: the count-up steps, labels without a number, unlock buttons' visibility, the video reward.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "store/CashKitWorld.h"

namespace {

using game::test_store::CashKitTest;
using game::cashBundlesManager;
using game::cashPlusButton;

TEST_F(CashKitTest, CountUpStepsFromTheLabelsNumber) {
  w.prefs().SetInt("Cash", 1234);
  auto& t = counter("A");
  w.Step();
  auto* c = t.gameObject().GetComponent<cashPlusButton>();
  c->SetEnabled(false);  // no per-frame rewrite: the steps stay visible
  w.prefs().SetInt("Cash", 1734);
  c->refreshCash(true);
  std::vector<std::string> seen;
  for (int i = 0; i < 800; ++i) {
    w.Step(0.005f);
    if (seen.empty() || seen.back() != t.text) seen.push_back(t.text);
  }
  // 1234 (the label, then step 0), 1259, ... 1709 in steps of 25, then the final 1734.
  ASSERT_EQ(seen.size(), 21u);
  for (int k = 0; k < 20; ++k) EXPECT_EQ(seen[std::size_t(k)], std::to_string(1234 + 25 * k) + " ");
  EXPECT_EQ(seen[20], "1734 ");
}

TEST_F(CashKitTest, ALabelWithoutANumberCountsUpFromZero) {
  auto& t = counter("A");
  w.Step();
  auto* c = t.gameObject().GetComponent<cashPlusButton>();
  c->SetEnabled(false);
  t.text = "loading";
  w.prefs().SetInt("Cash", 2000);
  c->refreshCash(true);
  for (int i = 0; i < 541; ++i) w.Step(0.005f);  // 2.705 s: the first step is shown
  EXPECT_EQ(t.text, "0 ");
  for (int i = 0; i < 5; ++i) w.Step(0.005f);
  EXPECT_EQ(t.text, "100 ");
}

TEST_F(CashKitTest, UnlockButtonsTreatPurchasesFromOtherSellersAsOwned) {
  w.prefs().SetInt("UNLOCK_WEAPONS", 1);
  auto& levels = counter("Levels", cashPlusButton::type_::IAP_UNLOCK_LEVELS);
  auto& items = counter("Items", cashPlusButton::type_::IAP_UNLOCK_ITEMS);
  w.Step();
  EXPECT_TRUE(levels.gameObject().activeSelf());
  EXPECT_FALSE(items.gameObject().activeSelf());
}

TEST_F(CashKitTest, VideoRewardShowsItsMessageOrTheDefault) {
  auto& t = counter("A");
  w.Step();
  auto* c = t.gameObject().GetComponent<cashPlusButton>();
  c->giveReward();
  EXPECT_EQ(pref("Cash"), 100);
  EXPECT_EQ(c->message_to_show, "100 cash!");
}

}  // namespace
