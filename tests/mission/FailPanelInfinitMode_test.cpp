// The endless mode's results: this run's kills and flags against the previous run's stored ones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/CustomCharacterController.h"
#include "hud/MissionServicesRig.h"
#include "mission/EnemyCounter.h"
#include "mission/FailPanelInfinitMode.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Text.h"
#include "roles/Partner.h"

namespace {

using Strings = std::vector<std::string>;

class FailPanelInfinitModeTest : public ::testing::Test {
 protected:
  FailPanelInfinitModeTest() {
    analytics = game::test_rig::addAnalytics(w);
    // Counters and player controller stay asleep; the panel only reads their counts.
    auto& countersGo = w.CreateGameObject("Counters");
    countersGo.SetActive(false);
    counters = &countersGo.AddComponent<game::EnemyCounter>();
    game::EnemyCounter::instance = counters;
    auto& playerGo = w.CreateGameObject("Player");
    playerGo.SetActive(false);
    player = &playerGo.AddComponent<game::CustomCharacterController>();
    game::CustomCharacterController::instance = player;
    game::Partner<game::PlayerController>::claim(player, player);

    panelGo = &w.CreateGameObject("FailPanelInifiniteMode");
    panelGo->SetActive(false);
    engine::ui::Text** slots[4] = {&prevKills, &curKills, &prevFlags, &curFlags};
    const char* names[4] = {"PrevKills", "CurKills", "PrevFlags", "CurFlags"};
    for (int i = 0; i < 4; ++i) {
      *slots[i] = &w.CreateGameObject(names[i], &panelGo->transform()).AddComponent<engine::ui::Text>();
      (*slots[i])->text = "-";  // the scene's own text
    }
    freshPanel();
    w.Step();
    game::test_rig::enableAnalytics();
  }
  // Each mission scene makes its own panel, with its counts at 0.
  void freshPanel() {
    panelGo->SetActive(false);
    if (panel) w.DestroyImmediate(panel);
    panel = &panelGo->AddComponent<game::FailPanelInfinitMode>();
    panel->previousEnemyKillsText = prevKills;
    panel->currentEnemyKillsText = curKills;
    panel->previousFlagsCapturedText = prevFlags;
    panel->currentFlagsCapturedText = curFlags;
  }
  // The run ends: the outcome shows the panel, which fills itself on its first frame.
  void endRun(int kills, int flags) {
    counters->RemainingEnemies = kills;
    player->flagCapturedNumbers = flags;
    eventsBefore = analytics->events().size();
    panelGo->SetActive(true);
    w.Step();
  }
  Strings texts() const { return {prevKills->text, curKills->text, prevFlags->text, curFlags->text}; }
  Strings newEvents() const { return Strings(analytics->events().begin() + long(eventsBefore), analytics->events().end()); }
  int stored(const char* key) { return w.prefs().GetInt(key, -1); }

  engine::World w;
  std::shared_ptr<sdk::RecordingAnalytics> analytics;
  game::EnemyCounter* counters;
  game::CustomCharacterController* player;
  engine::GameObject* panelGo;
  game::FailPanelInfinitMode* panel = nullptr;
  engine::ui::Text *prevKills, *curKills, *prevFlags, *curFlags;
  std::size_t eventsBefore = 0;
};

TEST_F(FailPanelInfinitModeTest, FirstResultEverShowsNoPreviousRunAndStoresThisOne) {
  endRun(7, 2);
  // The texts are filled before the first values are stored: there was no previous run.
  EXPECT_EQ(texts(), (Strings{"0", "7", "0", "2"}));
  EXPECT_EQ(panel->previousEnemyKills, 7);
  EXPECT_EQ(panel->previousFlagCaptured, 2);
  EXPECT_EQ(stored("PreviousEnemyKills"), 7);
  EXPECT_EQ(stored("PreviousFlagCaptured"), 2);
  EXPECT_EQ(stored("Once"), 1);
  EXPECT_EQ(newEvents(), (Strings{"Infinite Mode Level Total Flags Captured: 2",
                                  "Infinite Mode Level Total Enemies Killed: 7"}));
}

TEST_F(FailPanelInfinitModeTest, LaterRunsShowThePreviousRunBesideThisOne) {
  struct Case {
    const char* name;
    int kills, flags;
    Strings texts;  // previous kills, current kills, previous flags, current flags
    int storedKills, storedFlags;
  } cases[] = {
      // Both previous texts are the previous run's, though both values are replaced.
      {"more of both", 9, 3, {"7", "9", "2", "3"}, 9, 3},
      // Any positive count replaces the stored one: it is the previous run, not the best run.
      {"fewer kills, no flags", 4, 0, {"7", "4", "2", "0"}, 4, 2},
      {"flags only", 0, 1, {"7", "0", "2", "1"}, 7, 1},
      {"nothing", 0, 0, {"-", "-", "-", "-"}, 7, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    w.prefs().SetInt("Once", 1);
    w.prefs().SetInt("PreviousEnemyKills", 7);
    w.prefs().SetInt("PreviousFlagCaptured", 2);
    for (auto* t : {prevKills, curKills, prevFlags, curFlags}) t->text = "-";
    freshPanel();
    endRun(c.kills, c.flags);
    EXPECT_EQ(texts(), c.texts);
    EXPECT_EQ(stored("PreviousEnemyKills"), c.storedKills);
    EXPECT_EQ(stored("PreviousFlagCaptured"), c.storedFlags);
    EXPECT_EQ(stored("Once"), 1);
    EXPECT_EQ(newEvents(), (Strings{"Infinite Mode Level Total Flags Captured: " + std::to_string(c.flags),
                                    "Infinite Mode Level Total Enemies Killed: " + std::to_string(c.kills)}));
  }
}

}  // namespace
