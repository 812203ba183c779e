// The two HUD message timers.
#include <gtest/gtest.h>

#include "actors/ScriptToClose.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

using game::ScriptToClose;
using game::scriptToClose;

namespace {

// The wait is never set here, so the test leans on the component's default, which has to fall
// between 2.9 and 3.1 seconds. With offpanel set only the panel goes; the closer's own object
// stays active.
TEST(ScriptToCloseTest, OffPanelHidesThePanelAfterItsTime) {
  engine::World w;
  auto& panel = w.CreateGameObject("Panel");
  auto& s = w.CreateGameObject("Closer").AddComponent<ScriptToClose>();
  s.panel = &panel;
  s.offpanel = true;
  w.StepSeconds(2.9);
  EXPECT_TRUE(panel.activeSelf());
  w.StepSeconds(0.2);
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_TRUE(s.gameObject().activeSelf());
}

// The second child starts inactive so that its activation shows. The first must report activeSelf
// false, which hiding the parent alone would not cause.
TEST(ScriptToCloseTest, OtherwiseHandsOverFromItsParentToTheParentsSecondChild) {
  engine::World w;
  auto& group = w.CreateGameObject("Message");
  auto& first = w.CreateGameObject("First", &group.transform());
  auto& second = w.CreateGameObject("Second", &group.transform());
  second.SetActive(false);
  auto& s = first.AddComponent<ScriptToClose>();
  s.time = 1;
  w.StepSeconds(0.9);
  EXPECT_TRUE(group.activeSelf());
  w.StepSeconds(0.2);
  EXPECT_FALSE(group.activeSelf());
  EXPECT_TRUE(second.activeSelf());
  EXPECT_FALSE(first.activeSelf());
}

TEST(ScriptToCloseTest, WaitIsGameTime) {
  engine::World w;
  auto& panel = w.CreateGameObject("Panel");
  auto& s = w.CreateGameObject("Closer").AddComponent<ScriptToClose>();
  s.panel = &panel;
  s.offpanel = true;
  // One frame at normal speed lets the component begin its wait before time stops.
  w.Step();
  engine::Time::SetTimeScale(0);
  w.StepRealtime(5);
  EXPECT_TRUE(panel.activeSelf());
}

// With useEnable false a timeMax of 5 still closes after about 2.49 seconds; with it true the stay
// equals timeMax.
struct LowerCase {
  bool useEnable;
  float editorTimeMax;
  float closesAfter;
};

class LowerCaseCloserTest : public ::testing::TestWithParam<LowerCase> {};

TEST_P(LowerCaseCloserTest, ClosesAfterTimeMaxFromEachEnabling) {
  const LowerCase c = GetParam();
  engine::World w;
  auto& go = w.CreateGameObject("Message");
  // Adding the component to an inactive object lets both fields be set before the first enabling
  // reads them.
  go.SetActive(false);
  auto& s = go.AddComponent<scriptToClose>();
  s.USeEnable = c.useEnable;
  s.timeMax = c.editorTimeMax;
  engine::Time::SetTimeScale(0);  // shown from a paused panel
  go.SetActive(true);
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_EQ(s.currentTime, 0);
  w.StepSeconds(c.closesAfter - 0.1);
  EXPECT_TRUE(go.activeSelf());
  w.StepSeconds(0.2);
  EXPECT_FALSE(go.activeSelf());

  // Shown again: another full stay.
  go.SetActive(true);
  // A count carried over from the first showing would close the object before this point.
  w.StepSeconds(c.closesAfter - 0.1);
  EXPECT_TRUE(go.activeSelf());
  w.StepSeconds(0.2);
  EXPECT_FALSE(go.activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Modes, LowerCaseCloserTest,
                         ::testing::Values(LowerCase{false, 5, 2.49f}, LowerCase{true, 5, 5},
                                           LowerCase{true, 1, 1}));

}  // namespace
