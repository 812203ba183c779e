// The grenade and medical-kit shop: the first-opening gift, buying one item at a time, too
// little cash, a grant arriving while the shop is open, and the mission's counter reloading what
// the shop bought instead of writing its old stock back.
#include <gtest/gtest.h>

#include "frontend/GernadeMedicSelection.h"
#include "frontend/MenuRig.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "progress/GameConfiguration.h"
#include "progress/StoredKeys.h"
#include "roles/RoleDoubles.h"

namespace {

using game::GernadeMedicSelection;
namespace keys = game::keys;
namespace rig = game::test_rig;

// Builds the shop closed and complete. Each test first stores the stock and cash it wants and then
// calls open(), so the shop starts from those values.
class ShopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::World::BuildScope scope(w);
    menu = &rig::addMenu(w);
    bar = &rig::addTopBar(w);
    popup = rig::addPopup(w);
    shopGo = &w.CreateGameObject("GernadeMedicSelection");
    // Switched off before the component is added, so that the prices, models and texts below are
    // in place when open() first activates the shop.
    shopGo->SetActive(false);
    shop = &shopGo->AddComponent<GernadeMedicSelection>();
    shop->gernadePrice = 300;
    shop->medicKitPrice = 200;
    shop->gernadeDescriptionString = "Boom";
    shop->medicDescriptionString = "Heals";
    auto child = [&](const char* name) { return &w.CreateGameObject(name, &shopGo->transform()); };
    shop->gernadeModel = child("GrenadeModel");
    shop->medicKitModel = child("KitModel");
    shop->rightArrow = child("Right");
    shop->leftArrow = child("Left");
    shop->itemPriceText = &child("Price")->AddComponent<engine::ui::Text>();
    shop->descriptionText = &child("Description")->AddComponent<engine::ui::Text>();
    // Each count sits under a stock object of its own, because the shop shows or hides the count's
    // parent; the arrow test reads the active state there.
    shop->totalGernadeText = &w.CreateGameObject("Count", &child("GrenadeStock")->transform()).AddComponent<engine::ui::Text>();
    shop->totalMedicKitsText = &w.CreateGameObject("Count", &child("KitStock")->transform()).AddComponent<engine::ui::Text>();
  }
  // Activates the shop and runs one frame, so the tests look at it after its first update and not
  // just after the switch.
  void open() {
    shopGo->SetActive(true);
    w.Step();
  }
  void close() {
    shopGo->SetActive(false);
    w.Step();
  }

  // The pointers below refer to objects living in this world. SetUp fills them and the fixture
  // deletes none of them.
  engine::World w;
  rig::FakeMenu* menu = nullptr;
  rig::FakeTopBar* bar = nullptr;
  rig::Popup popup;
  engine::GameObject* shopGo = nullptr;
  GernadeMedicSelection* shop = nullptr;
};

TEST_F(ShopTest, TheFirstOpeningEverGivesOneOfEach) {
  open();
  EXPECT_EQ(keys::TotalGernades.get(), 1);
  EXPECT_EQ(keys::TotalMedicKits.get(), 1);
  // This stored flag is what limits the gift to one time: the second opening below finds it set
  // and leaves both counts at 1.
  EXPECT_EQ(keys::FirstTime.get(), 1);
  EXPECT_EQ(shop->totalGernadeText->text, "1");
  close();
  open();
  EXPECT_EQ(keys::TotalGernades.get(), 1);
  EXPECT_EQ(keys::TotalMedicKits.get(), 1);
}

TEST_F(ShopTest, ArrowsSwitchBetweenTheTwoItems) {
  // Marks the gift as already given, so that stock starts from what the test stores, or from 0.
  keys::FirstTime.set(1);
  open();
  EXPECT_EQ(shop->itemPriceText->text, "300");
  EXPECT_EQ(shop->descriptionText->text, "Boom");
  // Index 0 is the grenade and 1 the kit. At either end the arrow leading further is hidden, so
  // the left one is off here and the right one after the move.
  EXPECT_FALSE(shop->leftArrow->activeSelf());
  EXPECT_TRUE(shop->totalGernadeText->transform().parent()->gameObject().activeSelf());
  EXPECT_FALSE(shop->totalMedicKitsText->transform().parent()->gameObject().activeSelf());
  shop->RightArrow();
  EXPECT_EQ(shop->currentItemIndex, 1);
  EXPECT_EQ(shop->itemPriceText->text, "200");
  EXPECT_TRUE(shop->medicKitModel->activeSelf());
  EXPECT_FALSE(shop->gernadeModel->activeSelf());
  EXPECT_FALSE(shop->rightArrow->activeSelf());
  EXPECT_TRUE(shop->totalMedicKitsText->transform().parent()->gameObject().activeSelf());
  shop->LeftArrow();
  EXPECT_EQ(shop->currentItemIndex, 0);
}

TEST_F(ShopTest, BuyingAKitLeavesTheGrenadesAndTakesItsPrice) {
  keys::FirstTime.set(1);
  keys::TotalGernades.set(3);
  keys::TotalMedicKits.set(2);
  // Exactly the price of a kit: having just enough is sufficient, and 200 - 200 leaves 0.
  keys::Cash.set(200);
  open();
  shop->RightArrow();
  shop->BuyItem();
  EXPECT_EQ(keys::TotalGernades.get(), 3);
  EXPECT_EQ(keys::TotalMedicKits.get(), 3);
  EXPECT_EQ(keys::Cash.get(), 0);
  EXPECT_EQ(bar->cashText, "0");
  EXPECT_EQ(shop->totalMedicKitsText->text, "3");
  EXPECT_EQ(popup.message->text, "You Have Been Awarded With \n 1 MediKit");
}

TEST_F(ShopTest, TooLittleCashOpensTheCashStoreInstead) {
  keys::FirstTime.set(1);
  // One short of the grenade's 300, the closest amount that must be refused. Neither stock nor
  // cash may change.
  keys::Cash.set(299);
  open();
  shop->BuyItem();
  EXPECT_EQ(keys::TotalGernades.get(), 0);
  EXPECT_EQ(keys::Cash.get(), 299);
  EXPECT_EQ(bar->cashPlus, 1);
}

TEST_F(ShopTest, AGrantWhileOpenShowsOnTheNextFrame) {
  keys::FirstTime.set(1);
  open();
  // Changes the stored stock at once, but the open shop learns of it through the grant signal,
  // which it looks at on its next frame. Until then the text keeps the old 0.
  game::GameConfiguration::setGrenade(5);
  EXPECT_EQ(shop->totalGernadeText->text, "0");
  w.Step();
  EXPECT_EQ(shop->totalGernadeText->text, "5");
  EXPECT_TRUE(w.log().contains("Yes Its Purchased "));
  // Reloading uses the signal up; if it stayed set, the shop would take it for a new grant on
  // later frames.
  EXPECT_FALSE(game::GameConfiguration::grantSignal->isSet());
}

// A second stock display, like the mission's grenade counter: keeps its own copy and writes it
// back to the store every frame unless the grant signal tells it to reload.
class StockMirror : public engine::Component {
 public:
  int copy = 0;
  void OnEnable() override {
    // Registered as a consumer of its own, because the signal is asked and answered per consumer:
    // the shop's reload must not use up this one's.
    game::GameConfiguration::grantSignal->registerConsumer(*this);
    copy = keys::TotalGernades.get();
  }
  void Update() override {
    auto& signal = *game::GameConfiguration::grantSignal;
    // The reload has to come before the write below. The other way round, the old copy would
    // overwrite the new stock and then be read back as if it were current.
    if (signal.shouldReload(*this)) {
      copy = keys::TotalGernades.get();
      signal.reloaded(*this);
    }
    // Written on every frame, changed or not, which is what puts a purchase at risk when the
    // signal does not arrive.
    keys::TotalGernades.set(copy);
  }
};

// The counter takes its copy of 2 before the shop opens. Two grenades at 300 each bring the stock
// to 4 and the cash from 1000 to 400. Without the reload the counter would write 2 back on the
// next frame, with the cash already spent.
TEST_F(ShopTest, AStockDisplayThatWritesItsCopyBackKeepsTheBoughtGrenades) {
  keys::FirstTime.set(1);
  keys::TotalGernades.set(2);
  keys::Cash.set(1000);
  w.CreateGameObject("Counter").AddComponent<StockMirror>();
  open();
  shop->BuyItem();
  shop->BuyItem();
  // Several frames, so that the counter writes its copy back more than once after the reload.
  w.StepFrames(3);
  EXPECT_EQ(keys::TotalGernades.get(), 4);
  EXPECT_EQ(keys::Cash.get(), 400);
}

TEST_F(ShopTest, NextStartsTheMissionAndBackReturnsToTheWeaponSelection) {
  keys::FirstTime.set(1);
  open();
  shop->Next();
  EXPECT_EQ(menu->loadingScreens, 1);
  EXPECT_TRUE(bar->hidden);
  EXPECT_FALSE(shopGo->activeSelf());
  open();
  // Stands for a paused game; Back has to set the time scale to 1 again, or the menu would stay
  // frozen.
  engine::Time::SetTimeScale(0);
  shop->Back();
  EXPECT_TRUE(menu->items->activeSelf());
  EXPECT_FALSE(shopGo->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  // Opened from a mission, Back shows the mission's player HUD again through the outcome.
  auto& outcome = testing_roles::claimRole<game::MissionOutcome, testing_roles::MissionOutcomeDouble>(w);
  // The outcome is claimed before this opening, so Back finds it and shows the HUD once; the
  // earlier Back ran without one.
  open();
  shop->Back();
  EXPECT_EQ(outcome.hudShown, 1);
}

}  // namespace
