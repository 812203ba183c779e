// The single-list level screen: open levels from "CompletedLevels", the highlight and
// "SelectedLevel", clicks on open and locked levels, the rewarded unlock.
#include "frontend/LevelManager.h"

#include <gtest/gtest.h>

#include "frontend/MainMenuScreens.h"
#include "hud/MissionServicesRig.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Image.h"
#include "roles/Partner.h"
#include "services/SimulatedAdNetworkTicker.h"

namespace game {
namespace {

// The menu's part the screen uses: its click sound and its two panels.
struct MenuStandIn : engine::Component, MainMenuScreens {
  // Counts click sounds, which is how the tests see that a click reached the menu even when it
  // changed nothing else.
  int clicks = 0;
  engine::Ref<engine::GameObject> itemSelection, levelSelection;
  void OnButtonClickSound() override { ++clicks; }
  engine::GameObject* MenuPanel(Panel which) override {
    if (which == Panel::ItemSelectionPanel) return itemSelection.get();
    if (which == Panel::LevelSelectionPanel) return levelSelection.get();
    // Only two panels exist here; asking for another gives null.
    return nullptr;
  }
  void TopBarBtnsStatus(bool) override {}
  void ShowLoadingScreen() override {}
  bool IsFromMainMenu() override { return false; }
  void ClearIsFromMainMenu() override {}
};

// Builds the level screen with its ads and menu. The tests call Step() before reading it, since
// the constructor runs no frame once the LevelManager exists.
struct Screen {
  engine::World w;
  engine::Ref<LevelManager> lm;
  engine::Ref<MenuStandIn> menu;
  test_rig::Ads ads;
  // Passing nullopt leaves "CompletedLevels" unwritten, which is the case of a new player and
  // differs from storing a number.
  explicit Screen(std::optional<int> completed, int buttons = 5) {
    ads = test_rig::addAdsManager(w);
    SimulatedAdNetworkTicker::install(w, ads.network);
    w.StepFrames(3);
    ads.network->setRewardedAvailable(true);
    w.StepFrames(2);
    // Stored before the LevelManager is created, so the screen finds these values on its first
    // frame.
    if (completed) w.prefs().SetInt("CompletedLevels", *completed);
    w.prefs().SetInt("Cash", 750);
    auto& m = w.CreateGameObject("MainMenu").AddComponent<MenuStandIn>();
    // None of the LevelManager fields set below points to the menu; this claim is the link through
    // which its clicks and panel requests arrive.
    Partner<MainMenuScreens>::claim(&m, &m);
    menu = &m;
    auto& items = w.CreateGameObject("ItemSelectionPanel");
    items.SetActive(false);
    m.itemSelection = &items;
    m.levelSelection = &w.CreateGameObject("LevelSelectionPanel");
    engine::World::BuildScope scope(w);
    auto& l = w.CreateGameObject("LevelManager").AddComponent<LevelManager>();
    l.LockedImage = {"Locked", "", {}};
    l.UnlockedImage = {"Unlocked", "", {}};
    l.CashTxt = &w.CreateGameObject("Cash").AddComponent<engine::ui::Text>();
    for (const char* n : {"Back", "Select", "Unlock"}) {
      // The chained conditional picks the field to assign by name: Back, then Select, and whatever
      // is left, here Unlock, goes to unlockLevelBtn.
      auto& b = w.CreateGameObject(n).AddComponent<engine::ui::Button>();
      (std::string(n) == "Back" ? l.backBtn : std::string(n) == "Select" ? l.selectBtn : l.unlockLevelBtn) = &b;
    }
    // The order of the children matters: Label is made first and becomes child 0, Highlight
    // becomes child 1, and the helpers below fetch them by those positions.
    for (int i = 0; i < buttons; ++i) {
      auto& b = w.CreateGameObject("Level" + std::to_string(i + 1));
      b.AddComponent<engine::ui::Button>();
      b.AddComponent<engine::ui::Image>();
      w.CreateGameObject("Label", &b.transform()).AddComponent<engine::ui::Text>();
      w.CreateGameObject("Highlight", &b.transform());
      l.Levels.emplace_back(&b);
    }
    lm = &l;
  }
  // These helpers count buttons from 0, while LevelClicked and "SelectedLevel" count levels from
  // 1: level 3 is sprite(2).
  std::string sprite(int k) { return lm->Levels[std::size_t(k)]->GetComponent<engine::ui::Image>()->sprite.name; }
  bool lit(int k) { return lm->Levels[std::size_t(k)]->transform().GetChild(1)->gameObject().activeSelf(); }
  std::string label(int k) {
    return lm->Levels[std::size_t(k)]->transform().GetChild(0)->gameObject().GetComponent<engine::ui::Text>()->text;
  }
  // The fallback of -1 is no level number, so a selection that was never saved shows up in a
  // comparison.
  int selected() { return w.prefs().GetInt("SelectedLevel", -1); }
};

TEST(LevelManager, ANewPlayerHasTheFirstLevelOpenAndHighlightedAndALockedClickOnlyClicks) {
  Screen s(std::nullopt);
  s.w.Step();
  EXPECT_EQ(s.sprite(0), "Unlocked");
  for (int k = 1; k < 5; ++k) EXPECT_EQ(s.sprite(k), "Locked");
  EXPECT_TRUE(s.lit(0));
  EXPECT_EQ(s.label(3), "4");
  EXPECT_EQ(s.selected(), 1);
  EXPECT_EQ(s.lm->CashTxt->text, "750");
  // Level 3 is locked, so the click sounds but neither the saved selection nor the highlight
  // moves.
  s.lm->LevelClicked(3);
  EXPECT_EQ(s.selected(), 1);
  EXPECT_TRUE(s.lit(0));
  EXPECT_FALSE(s.lit(2));
  EXPECT_EQ(s.menu->clicks, 1);
}

TEST(LevelManager, OpenLevelsFollowCompletedLevelsAndAClickChoosesOne) {
  Screen s(3);
  s.w.Step();
  // The stored 3 means that levels 1 to 3 are open, with no extra one beyond them. The last open
  // level, index 2, is also the one selected at the start.
  for (int k = 0; k < 5; ++k) EXPECT_EQ(s.sprite(k), k < 3 ? "Unlocked" : "Locked") << k;
  EXPECT_TRUE(s.lit(2));
  EXPECT_EQ(s.selected(), 3);
  // Level 2 is open, so the choice is saved and the highlight moves from index 2 to 1, leaving
  // only one of the two lit.
  s.lm->LevelClicked(2);
  EXPECT_EQ(s.selected(), 2);
  EXPECT_TRUE(s.lit(1));
  EXPECT_FALSE(s.lit(2));
}

TEST(LevelManager, MoreCompletedLevelsThanButtonsOpensThemAllAndHighlightsTheLast) {
  Screen s(9, 5);
  s.w.Step();
  for (int k = 0; k < 5; ++k) EXPECT_EQ(s.sprite(k), "Unlocked");
  // Nine completed levels against five buttons: the highlight stops at the last button, index 4,
  // where the stored number used directly would point past the list.
  EXPECT_TRUE(s.lit(4));
}

TEST(LevelManager, ButtonsReachTheMenuAndAWatchedVideoOpensOneMoreLevel) {
  Screen s(2);
  s.w.Step();
  s.lm->selectBtn->onClick.Invoke();
  EXPECT_TRUE(s.menu->itemSelection->activeSelf());
  s.lm->backBtn->onClick.Invoke();
  EXPECT_FALSE(s.menu->levelSelection->activeSelf());
  // One sound each for Select and Back.
  EXPECT_EQ(s.menu->clicks, 2);
  s.lm->unlockLevelBtn->onClick.Invoke();
  s.ads.network->setNextRewardedOutcome(sdk::SimulatedAdNetwork::RewardedOutcome::Completed);
  // The new level comes from the finished video, so time has to pass before the result is checked.
  // The stored count then goes from 2 to 3, and the screen opens index 2 and selects level 3
  // without being reopened.
  s.w.StepRealtime(1);
  EXPECT_EQ(s.w.prefs().GetInt("CompletedLevels", 0), 3);
  EXPECT_EQ(s.sprite(2), "Unlocked");
  EXPECT_EQ(s.selected(), 3);
  EXPECT_EQ(s.ads.network->rewardedShown(), std::vector<std::string>{"RewardedLocation1"});
}

}  // namespace
}  // namespace game
