// The refresh-after-grant signal: every live stock display reloads once per grant, whichever runs
// first, and the flag clears only when all of them have.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Prefs.h"
#include "platform/engine/World.h"
#include "progress/GameConfiguration.h"

using game::GameConfiguration;

namespace {

// A stock display in the shape the HUD, the player and the shop use: registers while enabled and
// rereads its stock in the first frame it sees the signal. `ready` false holds the reload back (a
// consumer that has not reached its update yet).
class StockText : public engine::Component {
 public:
  std::string key = "TotalGernades";
  bool ready = true;
  bool registers = true;  // false: never registers or unregisters itself (asks lazily)
  int reloads = 0;
  int shown = -1;

  void OnEnable() override {
    if (registers) GameConfiguration::grantSignal->registerConsumer(*this);
  }
  void OnDisable() override {
    if (registers) GameConfiguration::grantSignal->unregisterConsumer(*this);
  }
  void Update() override {
    if (!ready) return;
    if (GameConfiguration::grantSignal->shouldReload(*this)) {
      shown = world().prefs().GetInt(key, 0);
      ++reloads;
      GameConfiguration::grantSignal->reloaded(*this);
    }
  }
};

class GrantSignalTest : public ::testing::Test {
 protected:
  StockText& make(const std::string& key, bool registers = true) {
    auto& c = w.CreateGameObject(key).AddComponent<StockText>();
    c.key = key;
    c.registers = registers;
    return c;
  }
  bool flag() const { return GameConfiguration::isGrenadeMediBuy.get(); }
  engine::World w;
};

class GrantSignalOrderTest : public GrantSignalTest, public ::testing::WithParamInterface<bool> {};

TEST_P(GrantSignalOrderTest, BothDisplaysShowStocksFromTheNextFrameWhicheverUpdatesFirst) {
  const bool grenadeFirst = GetParam();
  StockText* grenade = nullptr;
  StockText* medic = nullptr;
  if (grenadeFirst) {
    grenade = &make("TotalGernades");
    medic = &make("TotalMedicKits");
  } else {
    medic = &make("TotalMedicKits");
    grenade = &make("TotalGernades");
  }
  w.Step();
  EXPECT_EQ(grenade->reloads, 0);  // nothing granted yet

  GameConfiguration::setGrenade(3);
  GameConfiguration::setMediKit(2);
  EXPECT_TRUE(flag());
  w.Step();
  EXPECT_EQ(grenade->shown, 3);
  EXPECT_EQ(medic->shown, 2);
  EXPECT_EQ(grenade->reloads, 1);
  EXPECT_EQ(medic->reloads, 1);
  EXPECT_FALSE(flag());

  w.StepFrames(3);
  EXPECT_EQ(grenade->reloads, 1);
  EXPECT_EQ(medic->reloads, 1);
}

INSTANTIATE_TEST_SUITE_P(UpdateOrder, GrantSignalOrderTest, ::testing::Bool());

TEST_F(GrantSignalTest, FlagHeldUntilTheLastDisplayReloads) {
  auto& a = make("TotalGernades");
  auto& b = make("TotalMedicKits");
  b.ready = false;
  w.Step();
  GameConfiguration::setGrenade(1);
  w.StepFrames(2);
  EXPECT_EQ(a.reloads, 1);
  EXPECT_TRUE(flag());  // b has not seen it yet
  b.ready = true;
  w.Step();
  EXPECT_EQ(b.reloads, 1);
  EXPECT_FALSE(flag());
}

TEST_F(GrantSignalTest, WithNoDisplayTheFlagWaitsForTheFirstOnes) {
  GameConfiguration::setMediKit(4);
  w.StepFrames(5);
  EXPECT_TRUE(flag());
  auto& a = make("TotalMedicKits");
  auto& b = make("TotalGernades");
  w.Step();
  EXPECT_EQ(a.reloads, 1);
  EXPECT_EQ(a.shown, 4);
  EXPECT_EQ(b.reloads, 1);
  EXPECT_FALSE(flag());
  w.StepFrames(2);
  EXPECT_EQ(a.reloads, 1);
}

TEST_F(GrantSignalTest, DisplayAppearingWithoutAPendingGrantDoesNotReload) {
  GameConfiguration::setGrenade(1);
  make("TotalGernades");
  w.Step();
  EXPECT_FALSE(flag());
  auto& late = make("TotalMedicKits");
  w.StepFrames(2);
  EXPECT_EQ(late.reloads, 0);
}

TEST_F(GrantSignalTest, DestroyedDisplayNoLongerHoldsTheFlag) {
  for (bool registers : {true, false}) {
    SCOPED_TRACE(registers ? "registered in OnEnable" : "asked lazily, never unregistered");
    auto& a = make("TotalGernades", registers);
    auto& b = make("TotalMedicKits", registers);
    b.ready = registers;  // a lazy consumer that never asked is unknown to the signal
    w.Step();
    GameConfiguration::setGrenade(1);
    if (!registers) {
      // Make b known to the signal without reloading, then hold it back.
      EXPECT_TRUE(GameConfiguration::grantSignal->shouldReload(b));
    }
    b.ready = false;
    w.Step();
    EXPECT_EQ(a.reloads, 1);
    EXPECT_TRUE(flag());
    w.Destroy(&b.gameObject());
    w.Step();  // destroyed at the end of this frame
    if (!registers) w.Step();  // noticed when a asks again
    EXPECT_FALSE(flag());
    w.DestroyImmediate(&a.gameObject());
  }
}

TEST_F(GrantSignalTest, DisabledDisplayIsNotWaitedFor) {
  auto& a = make("TotalGernades");
  auto& b = make("TotalMedicKits");
  w.Step();
  b.gameObject().SetActive(false);
  GameConfiguration::setMediKit(1);
  w.Step();
  EXPECT_EQ(a.reloads, 1);
  EXPECT_FALSE(flag());
  EXPECT_EQ(b.reloads, 0);
}

TEST_F(GrantSignalTest, SecondGrantMidWayReloadsEveryoneOnceMore) {
  auto& a = make("TotalGernades");
  auto& b = make("TotalGernades");
  b.ready = false;
  w.Step();
  GameConfiguration::setGrenade(2);
  w.Step();
  EXPECT_EQ(a.reloads, 1);
  EXPECT_EQ(a.shown, 2);
  GameConfiguration::setGrenade(5);  // b still has not reloaded the first one
  b.ready = true;
  w.Step();
  EXPECT_EQ(a.reloads, 2);
  EXPECT_EQ(a.shown, 7);
  EXPECT_EQ(b.reloads, 1);
  EXPECT_EQ(b.shown, 7);
  EXPECT_FALSE(flag());
}

TEST_F(GrantSignalTest, FlagSetDirectlyCountsAsAGrant) {
  auto& a = make("TotalGernades");
  w.Step();
  GameConfiguration::setGrenade(1);
  w.Step();
  ASSERT_EQ(a.reloads, 1);
  GameConfiguration::isGrenadeMediBuy = true;  // a caller raising the flag by hand
  w.Step();
  EXPECT_EQ(a.reloads, 2);
  EXPECT_FALSE(flag());
}

}  // namespace
