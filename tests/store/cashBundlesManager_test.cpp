// The cash kit's manager: cash stored with saturation, refreshes, the printed set, one instance.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "store/CashKitWorld.h"

namespace {

using game::test_store::CashKitTest;
using game::cashBundlesManager;
using game::cashPlusButton;

TEST_F(CashKitTest, AddCashStoresRefreshesAndStartsOneCountUpPerCounter) {
  w.prefs().SetInt("Cash", 250);
  auto& a = counter("A");
  auto& b = counter("B");
  w.Step();
  EXPECT_EQ(a.text, "250 ");
  int refreshed = 0;
  cashBundlesManager::setRefreshDelegate([&] { ++refreshed; });
  cashBundlesManager::addCash(100);
  EXPECT_EQ(pref("Cash"), 350);
  EXPECT_EQ(refreshed, 1);
  EXPECT_TRUE(engine::AudioRecorder::of(w).wasPlayed("CoinRefresh"));
  // Each counter runs its own count-up; between steps the frame's refresh shows the final value.
  w.StepSeconds(2.71);
  EXPECT_EQ(b.text, "350 ");
  cashBundlesManager::setRefreshDelegate([] { throw std::runtime_error("gone"); });
  cashBundlesManager::addCash(1);  // a failing callback is swallowed
  EXPECT_EQ(pref("Cash"), 351);
}

TEST_F(CashKitTest, CashSaturatesAtTheLimits) {
  w.prefs().SetInt("Cash", std::numeric_limits<int>::max() - 5);
  cashBundlesManager::addCash(100);
  EXPECT_EQ(pref("Cash"), std::numeric_limits<int>::max());
  w.prefs().SetInt("Cash", std::numeric_limits<int>::min() + 5);
  cashBundlesManager::addCash(-100);
  EXPECT_EQ(pref("Cash"), std::numeric_limits<int>::min());
}

TEST_F(CashKitTest, SetCashPrintsAndStores) {
  cashBundlesManager::setCash(42);
  EXPECT_EQ(pref("Cash"), 42);
  EXPECT_TRUE(w.log().contains("prefs   42"));
}

TEST_F(CashKitTest, ASecondManagerIsReportedAndStays) {
  {
    engine::World::BuildScope scope(w);
    w.CreateGameObject("Other").AddComponent<cashBundlesManager>();
  }
  w.Step();
  EXPECT_TRUE(w.log().contains("Violation of Singelton pattern Other"));
  EXPECT_EQ(cashBundlesManager::instance.get().get(), manager);
}

}  // namespace
