// The talents screen: the shared price ladder, the roulette's 19 ticks in game time, what one
// upgrade writes, a full talent hit by the roulette, the failure and cut-short paths, and the
// stored values that do not fit.
#include <gtest/gtest.h>

#include <set>

#include "frontend/MenuRig.h"
#include "frontend/TalentsManager.h"
#include "hud/MissionServicesRig.h"
#include "platform/engine/World.h"
#include "progress/StoredKeys.h"

namespace {

using game::TalentsManager;
namespace keys = game::keys;
namespace rig = game::test_rig;

// Six talents share one price ladder. Progress lives in the stored keys and not in the component,
// so tests prepare a state by setting keys before open() and read the outcome from them.
class TalentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::World::BuildScope scope(w);
    bar = &rig::addTopBar(w);
    popup = rig::addPopup(w);
    analytics = rig::addAnalytics(w);
    panel = &w.CreateGameObject("talentPanel");
    // Stays off until open(), so all fields below are filled before the screen is first enabled
    // and reads them.
    panel->SetActive(false);
    t = &panel->AddComponent<TalentsManager>();
    auto text = [&](const char* name) { return &w.CreateGameObject(name, &panel->transform()).AddComponent<engine::ui::Text>(); };
    for (int i = 0; i < 6; ++i) {
      TalentsManager::ItemsList item;
      item.itemsUnlockedNames = "Talent" + std::to_string(i);
      item.itemsPopupName = "Popup" + std::to_string(i);
      item.itemsUnlockedMsg = "Msg" + std::to_string(i);
      item.itemsUnlockedText = text("Name");
      item.itemsLvlText = text("Lvl");
      // Both tables are indexed by level, 0 to 4. Leaving level L adds itemsCombatLvl[L] to the
      // combat value: 0 to 1 adds 10, 2 to 3 adds 30.
      item.itemsLvlValue = {0, 15, 30, 45, 60};
      item.itemsCombatLvl = {10, 20, 30, 40, 50};
      item.highlightImages = &w.CreateGameObject("Highlight", &panel->transform()).AddComponent<engine::ui::Image>();
      item.highlightImages->gameObject().SetActive(false);
      item.itemsLockedImages = &w.CreateGameObject("Lock", &panel->transform()).AddComponent<engine::ui::Image>();
      item.itemsUnlockedSprite = {"sprite" + std::to_string(i), "", engine::Color::white()};
      // The list stores a copy, so later checks have to go through t->itemsList and not through
      // this local.
      t->itemsList.push_back(item);
    }
    // Three prices make a ladder with indices 0 to 2; a price index of 3 means that everything is
    // bought.
    t->upgradePrices = {100, 200, 300};
    t->SorryPanel = &w.CreateGameObject("Sorry", &panel->transform());
    t->SorryPanel->SetActive(false);
    t->upgradePriceText = text("Price");
    t->upgradeBtn = rig::addButton(w, "Upgrade", &panel->transform()).GetComponent<engine::ui::Button>();
    t->mainCombatValue = text("Combat");
    t->upgradeValue = text("Upgraded");
    t->unlockedPopup = &w.CreateGameObject("UnlockedPopup", &panel->transform());
    t->unlockedPopup->SetActive(false);
    t->popupTitle = text("Title");
    t->popupItemCuurentValue = text("Cur");
    t->popupItemNextValue = text("Next");
    t->popupCurrentLvl = text("CurLvl");
    t->popupNextLvl = text("NextLvl");
    t->popupCurrentCombatValue = text("CurCombat");
    t->popupNextCombatValue = text("NextCombat");
    t->popupUnlock = &w.CreateGameObject("Picture", &panel->transform()).AddComponent<engine::ui::Image>();
  }
  void open() {
    panel->SetActive(true);
    w.Step();
  }
  // One click and the whole roulette (19 ticks of 0.1 s of game time).
  void upgrade() {
    // 19 ticks of 0.1 s take 1.9 s, so the 2.0 s below leave room for the last tick and the result
    // is already stored when this returns.
    t->UpgradeBtnClick();
    w.StepSeconds(2.0);
  }

  engine::World w;
  rig::FakeTopBar* bar = nullptr;
  rig::Popup popup;
  std::shared_ptr<sdk::RecordingAnalytics> analytics;
  engine::GameObject* panel = nullptr;
  TalentsManager* t = nullptr;
};

TEST_F(TalentsTest, FreshInstallShowsTheFirstPriceAndEveryTileLocked) {
  open();
  EXPECT_EQ(t->upgradePriceText->text, "100");
  EXPECT_EQ(t->upgradeValue->text, "Upgraded  0  times");
  EXPECT_EQ(t->mainCombatValue->text, "0");
  // The button does not reflect whether the player can pay; cash is compared with the price at the
  // click.
  EXPECT_TRUE(t->upgradeBtn->interactable);
  for (auto& item : t->itemsList) EXPECT_TRUE(item.itemsLockedImages->gameObject().activeSelf());
  EXPECT_TRUE(w.log().contains("Upgrade Price : 0"));
  EXPECT_TRUE(w.log().contains("Combat Value  : 0"));
}

// 99 is one short of the first price of 100. The click is refused before the roulette starts, so
// the price index stays at 0, and Close also hides the sorry panel.
TEST_F(TalentsTest, TooLittleCashAtTheClickShowsTheSorryPanel) {
  keys::Cash.set(99);
  open();
  upgrade();
  EXPECT_TRUE(t->SorryPanel->activeSelf());
  EXPECT_EQ(keys::PriceIndex.get(), 0);
  t->Close();
  EXPECT_FALSE(t->SorryPanel->activeSelf());
}

TEST_F(TalentsTest, AnUpgradeWithCashEqualToThePriceWritesEverythingAndOpensThePopup) {
  rig::enableAnalytics();
  keys::Cash.set(100);
  open();
  t->UpgradeBtnClick();
  // Locked for the length of the spin, which keeps a second click from starting another roulette.
  EXPECT_FALSE(t->upgradeBtn->interactable);
  w.StepSeconds(1.8);  // 18 ticks: still spinning
  // The charge and the stored progress come at the end of the spin, not at the click.
  EXPECT_EQ(keys::PriceIndex.get(), 0);
  w.StepSeconds(0.2);
  EXPECT_EQ(keys::Cash.get(), 0);
  EXPECT_EQ(bar->cashText, "0");
  EXPECT_EQ(keys::PriceIndex.get(), 1);
  // Read after the spin, as the index changes while the roulette runs. Which talent wins is
  // random, so all checks below are keyed by T.
  const int T = t->randomNumber;
  EXPECT_EQ(keys::ItemUnlocked(T).get(), 1);
  EXPECT_EQ(keys::ItemLevelNumber(T).get(), 1);
  EXPECT_EQ(keys::CombatValue.get(), 10);
  EXPECT_EQ(t->mainCombatValue->text, "10");
  EXPECT_EQ(TalentsManager::counterOf(T), 1);
  auto& item = t->itemsList[std::size_t(T)];
  EXPECT_EQ(item.itemsLvlText->text, "Lvl 1");
  EXPECT_FALSE(item.itemsLockedImages->gameObject().activeSelf());
  EXPECT_EQ(item.itemsUnlockedText->text, "Talent" + std::to_string(T));
  EXPECT_EQ(t->upgradePriceText->text, "200");
  EXPECT_EQ(t->upgradeValue->text, "Upgraded  1  times");
  EXPECT_TRUE(t->upgradeBtn->interactable);
  EXPECT_TRUE(t->unlockedPopup->activeSelf());
  EXPECT_EQ(t->popupTitle->text, "Talent" + std::to_string(T));
  EXPECT_EQ(t->popupUnlock->sprite.name, "sprite" + std::to_string(T));
  // The popup sets the level just left beside the one reached: level 0 has no bonus and shows as +
  // 0%, level 1 shows its table entry, 15.
  EXPECT_EQ(t->popupItemCuurentValue->text, "+ 0%");
  EXPECT_EQ(t->popupItemNextValue->text, "15");
  EXPECT_EQ(t->popupCurrentLvl->text, "1");
  EXPECT_EQ(t->popupNextLvl->text, "2");
  // The combat pair is the amount just added, entry 0 = 10, and the one the next upgrade would
  // add, entry 1 = 20.
  EXPECT_EQ(t->popupCurrentCombatValue->text, "10");
  EXPECT_EQ(t->popupNextCombatValue->text, "20");
  // The event name is compared character by character, including the space before _level.
  const std::string event = "Talents_" + std::to_string(T) + " _level_1_unlocked";
  EXPECT_NE(std::find(analytics->events().begin(), analytics->events().end(), event), analytics->events().end());

  // A tap anywhere closes the popup.
  w.input().queuePointer({10, 10}, true);
  w.Step();
  EXPECT_FALSE(t->unlockedPopup->activeSelf());
}

// Level 4 is the last entry of the five-entry tables, so there is nowhere to go. The price is
// still taken, the ladder still advances and the popup still opens, but neither level nor combat
// value changes.
TEST_F(TalentsTest, TheRouletteStopsOnEveryTalentAndATalentAtFourIsChargedButUnchanged) {
  std::set<int> seen;
  for (int T = 0; T < 6; ++T) {
    keys::ItemUnlocked(T).set(1);
    keys::ItemLevelNumber(T).set(4);
  }
  // 40 prices keep the ladder from running out during the 30 upgrades. At 10 each they cost 300,
  // which leaves 700 of the 1000.
  t->upgradePrices = std::vector<int>(40, 10);
  keys::Cash.set(1000);
  open();
  for (int i = 0; i < 30; ++i) {
    upgrade();
    seen.insert(t->randomNumber);
  }
  EXPECT_EQ(seen.size(), 6u);
  EXPECT_EQ(keys::Cash.get(), 700);
  EXPECT_EQ(keys::PriceIndex.get(), 30);
  EXPECT_EQ(keys::CombatValue.get(), 0);
  for (int T = 0; T < 6; ++T) EXPECT_EQ(keys::ItemLevelNumber(T).get(), 4);
  EXPECT_TRUE(t->unlockedPopup->activeSelf());
}

// Starting at index 2, the upgrade buys the last of the three prices. The index becomes 3, the
// length of the ladder, and the screen shows Full instead of a price.
TEST_F(TalentsTest, TheLastPriceBoughtShowsFullAlsoAfterReopening) {
  keys::Cash.set(10000);
  keys::PriceIndex.set(2);
  open();
  upgrade();
  EXPECT_EQ(t->upgradePriceText->text, "Full");
  EXPECT_FALSE(t->upgradeBtn->interactable);
  const int cash = keys::Cash.get();
  // The helper calls the handler directly and so gets past the disabled button; the handler itself
  // has to refuse when no price is left.
  upgrade();  // a click on the full ladder does nothing
  EXPECT_EQ(keys::Cash.get(), cash);
  panel->SetActive(false);
  open();
  EXPECT_EQ(t->upgradePriceText->text, "Full");
  EXPECT_FALSE(t->upgradeBtn->interactable);
}

// Price index 9 lies past the ladder and reads as Full, and -4 reads as 0, price 100. Level -1
// reads as 0 and 7 as 4, the highest level.
TEST_F(TalentsTest, StoredValuesThatDoNotFitAreReadIntoRange) {
  struct Case { int priceIndex; int level; const char* priceText; int counter; } cases[] = {
      {9, 2, "Full", 2}, {-4, -1, "100", 0}, {1, 7, "200", 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.priceText);
    keys::PriceIndex.set(c.priceIndex);
    keys::ItemLevelNumber(0).set(c.level);
    // The values are read when the panel is enabled, so it is switched off first to make open() a
    // real reopening. In the first row it is off already.
    panel->SetActive(false);
    open();
    EXPECT_EQ(t->upgradePriceText->text, c.priceText);
    EXPECT_EQ(t->upgradeBtn->interactable, std::string(c.priceText) != "Full");
    EXPECT_EQ(TalentsManager::counterOf(0), c.counter);
  }
}

// The levels are in storage before the screen first opens, as after a restart. All six talents are
// alike, so the result holds for whichever one the roulette picks.
TEST_F(TalentsTest, AfterARestartALevelTwoTalentGoesToThree) {
  for (int T = 0; T < 6; ++T) {
    keys::ItemUnlocked(T).set(1);
    keys::ItemLevelNumber(T).set(2);
  }
  keys::Cash.set(100);
  open();
  EXPECT_EQ(t->itemsList[3].itemsLvlText->text, "Lvl 2");
  upgrade();
  const int T = t->randomNumber;
  EXPECT_EQ(keys::ItemLevelNumber(T).get(), 3);
  EXPECT_EQ(t->itemsList[std::size_t(T)].itemsLvlText->text, "Lvl 3");
  // The combat value was not touched by loading the levels, so the 30 comes from this one upgrade.
  EXPECT_EQ(keys::CombatValue.get(), 30);  // leaving level 2 adds entry 2
}

// Cash is checked twice, at the click and again when the roulette ends. Here it passes with 100
// and fails with 50, and the 50 must remain untouched.
TEST_F(TalentsTest, CashSpentDuringTheRouletteFailsAndTheButtonComesBack) {
  keys::Cash.set(100);
  open();
  t->UpgradeBtnClick();
  w.StepSeconds(1.0);
  keys::Cash.set(50);
  w.StepSeconds(1.0);
  // The text has to match the component's wording exactly, line break and spelling included.
  EXPECT_EQ(popup.message->text, "Failed \nYou have Not Enough Coins for Upgarde");
  EXPECT_EQ(keys::PriceIndex.get(), 0);
  EXPECT_EQ(keys::Cash.get(), 50);
  EXPECT_TRUE(t->upgradeBtn->interactable);
}

// Closing after 5 of the 19 ticks stops the roulette for good: the 3 s that follow would have
// covered the remaining 1.4 s, yet nothing is charged.
TEST_F(TalentsTest, ARouletteCutShortByClosingThePanelChargesNothingAndReopensUsable) {
  keys::Cash.set(100);
  open();
  t->UpgradeBtnClick();
  w.StepSeconds(0.5);
  panel->SetActive(false);
  w.StepSeconds(3);
  EXPECT_EQ(keys::Cash.get(), 100);
  open();
  // The end of the spin, which normally unlocks the button, was never reached, so opening the
  // panel has to unlock it.
  EXPECT_TRUE(t->upgradeBtn->interactable);
  upgrade();
  EXPECT_EQ(keys::PriceIndex.get(), 1);
}

}  // namespace
