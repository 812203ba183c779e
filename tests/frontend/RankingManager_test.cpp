// The ranking: points drawn per rival at each opening (the head-shot tab in 4002..5999), rows that
// show record k mod count, a tab choice that replaces the earlier rows, shows only its own page
// and marks only itself.
#include "frontend/RankingManager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "frontend/TabButton.h"
#include "frontend/TabGroup.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/UiClick.h"

namespace {

// Builds a closed ranking panel with three rival items, five player names and four tabs with a
// page each, then opens it and clicks tabs. Opening the panel draws the point lists. The tab
// buttons need a Step to join their TabGroup before a click can count; a click then runs through
// the group, which swaps the pages and has the RankingManager refill the rows under content.
class RankingTest : public ::testing::Test {
 protected:
  RankingTest() {
    engine::World::BuildScope scope(w);
    panel = &w.CreateGameObject("Ranking");
    // Closed before the component is added, so the first points are drawn when a test opens the
    // panel and not during setup.
    panel->SetActive(false);
    ranking = &panel->AddComponent<game::RankingManager>();
    for (const char* n : {"Viper", "Nomad", "Falcon"}) {
      game::Item it;
      it.itemName = n;
      ranking->itemList.push_back(it);
    }
    ranking->playerNamesList = {"a", "b", "c", "d", "e"};
    auto& row = w.CreateGameObject("Row", &panel->transform());
    // The sample row stays inactive and outside content, so it is never counted among the rows.
    row.SetActive(false);
    auto& sample = row.AddComponent<game::SampleItem>();
    sample.nameLabel = &w.CreateGameObject("Name", &row.transform()).AddComponent<engine::ui::Text>();
    sample.pointsLabel = &w.CreateGameObject("Points", &row.transform()).AddComponent<engine::ui::Text>();
    ranking->ItemObject = &row;
    content = &w.CreateGameObject("Content", &panel->transform());
    ranking->contentPanel = content;
    auto& tabs = w.CreateGameObject("Tabs", &panel->transform());
    group = &tabs.AddComponent<game::TabGroup>();
    group->rankingManager = ranking;
    for (int i = 0; i < 4; ++i) {
      auto& b = w.CreateGameObject("Tab" + std::to_string(i), &tabs.transform());
      // The marker has to be the button's first child; the tab test looks it up with GetChild(0).
      w.CreateGameObject("Selected", &b.transform()).SetActive(false);
      b.AddComponent<engine::ui::Button>();
      b.AddComponent<game::TabButton>().tabGroup = group;
      buttons.push_back(&b);
      auto& page = w.CreateGameObject("Page" + std::to_string(i), &panel->transform());
      // Page i belongs to tab i, so the order of this list must match the order of the buttons.
      group->objectsToSwap.push_back(&page);
    }
  }
  std::vector<std::string> rowNames() {
    std::vector<std::string> out;
    for (int i = 0; i < content->transform().childCount(); ++i)
      out.push_back(content->transform().GetChild(i)->gameObject().GetComponent<game::SampleItem>()->nameLabel->text);
    return out;
  }
  engine::World w;
  engine::GameObject* panel = nullptr;
  engine::GameObject* content = nullptr;
  game::RankingManager* ranking = nullptr;
  game::TabGroup* group = nullptr;
  std::vector<engine::GameObject*> buttons;
};

TEST_F(RankingTest, PointsAreDrawnPerRivalAtEachOpening) {
  panel->SetActive(true);
  EXPECT_EQ(ranking->talentsPointsList.size(), 5u);
  panel->SetActive(false);
  panel->SetActive(true);
  // Five names give five points per opening, and the second opening adds to the list: 5 + 5 = 10.
  ASSERT_EQ(ranking->headshotsPointsList.size(), 10u);
  // The lists must still be in ascending order after the second draw, so the new values are merged
  // in order and not just left at the end.
  for (auto* list : {&ranking->talentsPointsList, &ranking->killsPointsList, &ranking->headshotsPointsList})
    EXPECT_TRUE(std::is_sorted(list->begin(), list->end()));
  for (int v : ranking->talentsPointsList) EXPECT_TRUE(v >= 1000 && v <= 1999) << v;
  for (int v : ranking->killsPointsList) EXPECT_TRUE(v >= 2002 && v <= 3999) << v;
  for (int v : ranking->headshotsPointsList) EXPECT_TRUE(v >= 4002 && v <= 5999) << v;
}

TEST_F(RankingTest, ATabReplacesTheRowsAndShowsOnlyItsPage) {
  panel->SetActive(true);
  w.Step();  // the tab buttons start and subscribe
  // The fixture never fills this list; the four buttons have added themselves.
  ASSERT_EQ(group->tabButtons.size(), 4u);
  engine::ui::Click(*buttons[2]);
  // Five rows from three items wrap around: rows 3 and 4 take items 0 and 1 again.
  EXPECT_EQ(rowNames(), (std::vector<std::string>{"Viper", "Nomad", "Falcon", "Viper", "Nomad"}));
  EXPECT_TRUE(w.log().contains("Tab Index : 2"));
  engine::ui::Click(*buttons[0]);
  w.Step();  // destroyed rows are gone; only the new tab's rows remain
  EXPECT_EQ(content->transform().childCount(), 5);
  // Tab 2 was open before, so its page and marker must have gone off as those of tab 0 came on.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(group->objectsToSwap[std::size_t(i)]->activeSelf(), i == 0) << i;
    EXPECT_EQ(buttons[std::size_t(i)]->transform().GetChild(0)->gameObject().activeSelf(), i == 0) << i;
  }
  EXPECT_EQ(group->selectedTab.get(), buttons[0]->GetComponent<game::TabButton>());
  for (int i = 0; i < content->transform().childCount(); ++i) {
    int points = std::stoi(content->transform().GetChild(i)->gameObject().GetComponent<game::SampleItem>()->pointsLabel->text);
    EXPECT_TRUE(points >= 1001 && points <= 2999) << points;
  }
}

}  // namespace
