// The selection panels as the menu scene builds them from the shipped data, walked by clicks the
// way a player taps: a fresh store chooses 1-1, buys and selects a weapon, buys grenades, buys
// and equips a companion, and the store holds what the mission will read.
#include <gtest/gtest.h>

#include "frontend/MenuRig.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/UiClick.h"
#include "progress/StoredKeys.h"
#include "scenes/MenuSelectionPanels.h"
#include "scenes/UiFactory.h"

namespace {

namespace keys = game::keys;
namespace rig = game::test_rig;

// Clicks through the selection panels by widget path and checks the stored keys and the top bar.
// SetUp loads the shipped selection data, adds a fake menu and top bar, builds the panels on one
// canvas and gives the menu its level and item panels. The long test is one continuous walk: its
// cash sums follow from the shipped prices and from the purchases before them, so its steps can't
// be reordered freely.
class PanelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    auto data = scenes::SelectionData::load(scenes::SelectionData::defaultDir(), error);
    ASSERT_TRUE(data) << error;
    engine::World::BuildScope scope(w);
    menu = &rig::addMenu(w);
    bar = &rig::addTopBar(w);
    auto& canvas = scenes::UiFactory::canvas(w, "Canvas");
    built = scenes::MenuSelectionPanels::build(w, canvas, *data);
    menu->levels = built.levelSelection;
    menu->items = built.itemSelection;
  }
  void click(const std::string& path) {
    engine::GameObject* go = w.FindIncludingInactive(path);
    // The lookup also finds widgets on closed panels, so the click's result is what shows that the
    // widget could be pressed. A failed ASSERT here leaves only this helper; the test itself goes
    // on.
    ASSERT_NE(go, nullptr) << path;
    ASSERT_EQ(engine::ui::Click(*go), engine::ui::ClickResult::Clicked) << path;
    w.Step();
  }
  engine::World w;
  rig::FakeMenu* menu = nullptr;
  rig::FakeTopBar* bar = nullptr;
  scenes::MenuSelectionPanels::Built built;
};

TEST_F(PanelsTest, AFreshPlayerArmsTheChosenMission) {
  // The sums below run down from this: 8000 for the weapon leaves 52000, two grenade purchases at
  // 300 leave 51400, the companion at 15000 leaves 36400 and the talent at 5000 leaves 31400.
  keys::Cash.set(60000);
  w.Step();
  built.levelSelection->SetActive(true);
  w.Step();
  EXPECT_EQ(keys::CompleteLevel(0).get(), 1);
  click("Canvas/LevelSelectionPanel/Levels/Level0");
  EXPECT_TRUE(built.itemSelection->activeInHierarchy());
  EXPECT_EQ(keys::LevelNum(0).get(), 0);
  EXPECT_EQ(keys::InfiniteMode.get(), "No");

  click("Canvas/ItemSelectionPanel/Weapons/Weapon1");
  click("Canvas/ItemSelectionPanel/PurchaseButton");
  // Tiles count from 0 and weapon keys from 1, so the tile Weapon1 is weapon 2.
  EXPECT_EQ(keys::WeaponOwned(2).get(), 1);
  EXPECT_EQ(keys::Cash.get(), 52000);
  EXPECT_EQ(bar->cashText, "52000");

  click("Canvas/ItemSelectionPanel/ShopButton");
  click("Canvas/GernadeMedicPanel/BuyButton");
  click("Canvas/GernadeMedicPanel/BuyButton");
  EXPECT_EQ(keys::TotalGernades.get(), 3);  // the first-opening gift and two bought
  EXPECT_EQ(keys::Cash.get(), 51400);
  click("Canvas/GernadeMedicPanel/BackBtn");
  EXPECT_TRUE(built.itemSelection->activeInHierarchy());

  click("Canvas/ItemSelectionPanel/Weapons/Weapon1");
  click("Canvas/ItemSelectionPanel/SelectButton");
  EXPECT_EQ(keys::Selected_Gun.get(), 2);
  EXPECT_EQ(menu->loadingScreens, 1);

  built.team->SetActive(true);
  w.Step();
  click("Canvas/TeamSelectionPanel/Members/Member1");
  click("Canvas/TeamSelectionPanel/PurchaseButton");
  click("Canvas/TeamSelectionPanel/SelectButton");
  // The companion is stored under its tile's number, without the shift by one that weapons have.
  EXPECT_EQ(keys::TeamMember.get(), 1);
  EXPECT_EQ(keys::Cash.get(), 36400);

  built.talents->SetActive(true);
  w.Step();
  click("Canvas/TalentPanel/UpgradeButton");
  // The upgrade gets 2.5 seconds to finish before its index and price are checked.
  w.StepSeconds(2.5);
  EXPECT_EQ(keys::PriceIndex.get(), 1);
  EXPECT_EQ(keys::Cash.get(), 31400);
  EXPECT_EQ(bar->cashText, "31400");
}

TEST_F(PanelsTest, TheEndlessChoiceOpensTheWeaponsDirectly) {
  w.Step();
  built.modeSelection->SetActive(true);
  w.Step();
  click("Canvas/ModeSelectionPanel/EndlessButton");
  EXPECT_EQ(keys::InfiniteMode.get(), "Yes");
  EXPECT_TRUE(built.itemSelection->activeInHierarchy());
  EXPECT_FALSE(built.modeSelection->activeInHierarchy());
}

}  // namespace
