// The purchase flow: the store adapter over the sandbox store, the result hub and the purchase
// buttons; grants committed before consumption, tokens granted once, purchases delivered at start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <stdexcept>

#include "platform/engine/Prefs.h"
#include "platform/engine/PrefsBackend.h"
#include "platform/engine/Time.h"
#include "store/StoreWorld.h"

namespace {

using game::test_store::StoreWorld;
using game::StorePurchaser;

// Gives these tests their own suite name and adds nothing to the fixture. The usual order is
// installStore and its scripting, then buttonsFor, then build, then presses followed by enough
// frames for the store to answer.
class StorePurchaserTest : public StoreWorld {};

TEST_F(StorePurchaserTest, UninitialisedStoreOnlyLogsAndKeepsTheButtonRegistered) {
  // Scripted before build, because the store tries to initialise during the frames that build
  // steps.
  installStore()->setInitFails(true);
  buttonsFor = {"coins_pack1"};
  build();
  EXPECT_TRUE(w.log().contains("OnInitializeFailed InitializationFailureReason:PurchasingUnavailable"));
  EXPECT_FALSE(StorePurchaser::IsInitialized());
  auto& b = *buttons["coins_pack1"][0];
  b.purchaseProduct();
  w.StepFrames(3);
  EXPECT_TRUE(w.log().contains("BuyProductID FAIL. Not initialized."));
  EXPECT_TRUE(runs.empty());  // no failure event
  EXPECT_TRUE(b.isRegistered());
  StorePurchaser::getProductPrice("coins_pack1");
  EXPECT_TRUE(w.log().contains("getProductPrice: Fail..."));
  // The refusal happens in the adapter: the press never became a request to the store.
  EXPECT_TRUE(store->purchaseRequests().empty());
}

TEST_F(StorePurchaserTest, ASuccessRunsOnlyTheButtonOfItsProduct) {
  // coins_pack1 is unknown to this store: its button registers and stays registered.
  installStore({{"coins_pack2", "$9.99"}, {"coins_pack3", "$2.99"}});
  buttonsFor = {"coins_pack1", "coins_pack2"};
  build();
  // The refusal is logged during the call itself, so it is checked before any frame is stepped. No
  // failure event runs either, which is why this button is still registered when the later failure
  // arrives.
  buttons["coins_pack1"][0]->purchaseProduct();
  EXPECT_TRUE(w.log().contains("BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase"));
  buttons["coins_pack2"][0]->purchaseProduct();
  EXPECT_TRUE(w.log().contains("Purchasing product asychronously: 'coins_pack2'"));
  w.StepFrames(2);
  EXPECT_EQ(runs, std::vector<std::string>{"success coins_pack2"});
  EXPECT_EQ(cash(), 120000);
  EXPECT_TRUE(buttons["coins_pack1"][0]->isRegistered());
  EXPECT_FALSE(buttons["coins_pack2"][0]->isRegistered());
  // Any failure runs the failure actions of every registered button.
  store->setNextOutcome(sdk::SandboxInAppStore::Outcome::Cancelled);
  // The success above unregistered this button; pressing it registers it again, now behind
  // coins_pack1. That gives the order of the two failures expected below.
  buttons["coins_pack2"][0]->purchaseProduct();
  w.StepFrames(2);
  EXPECT_EQ(runs, (std::vector<std::string>{"success coins_pack2", "fail coins_pack1", "fail coins_pack2"}));
  EXPECT_TRUE(w.log().contains("OnPurchaseFailed: FAIL. Product: 'coins_pack2', PurchaseFailureReason: UserCancelled"));
  EXPECT_FALSE(buttons["coins_pack1"][0]->isRegistered());
  EXPECT_EQ(message->text, "Failed \n");
}

TEST_F(StorePurchaserTest, TwoButtonsOfOneProductGrantOnce) {
  installStore();
  buttonsFor = {"coins_pack1"};
  build();
  auto& second = addButton("coins_pack1");
  w.Step();
  // Both presses register their button, but only this one starts a purchase. The success then goes
  // to the second button, registered last, and the refusal of the second press is left for the
  // first. One payment gives 260000, not 520000.
  buttons["coins_pack1"][0]->purchaseProduct();
  second.purchaseProduct();  // the store refuses a second purchase while one runs
  w.StepFrames(3);
  EXPECT_EQ(cash(), 260000);
  // The newest registered button took the success; the older one got the refusal.
  EXPECT_EQ(runs, (std::vector<std::string>{"success coins_pack1", "fail coins_pack1"}));
  EXPECT_FALSE(second.isRegistered());
  EXPECT_EQ(store->countInState("coins_pack1", "consumed"), 1);
}

TEST_F(StorePurchaserTest, APurchaseWhoseButtonIsGoneIsGrantedFromTheCatalogue) {
  // The delay keeps the purchase running while its button is destroyed; the 0.2 s stepped
  // afterwards is long enough for the answer to arrive with nobody registered for it.
  installStore()->setPurchaseDelay(0.1);
  buttonsFor = {"unlock_all"};
  build();
  buttons["unlock_all"][0]->purchaseProduct();
  w.DestroyImmediate(&buttons["unlock_all"][0]->gameObject());
  w.StepSeconds(0.2);
  EXPECT_EQ(w.prefs().GetInt("UNLOCK_ALL", 0), 1);
  // The catalogue grant reaches the screen as well as the stored flag, so the player cannot press
  // an offer already owned.
  EXPECT_FALSE(screen->_UnlockAllBtn->interactable);
  EXPECT_TRUE(w.log().contains("ProcessPurchase: PASS. Product: 'unlock_all' granted from the catalogue"));
  EXPECT_EQ(store->unfinishedCount(), 0);
}

TEST_F(StorePurchaserTest, APurchaseDeliveredAtStartIsGrantedOnceAndConsumed) {
  w.prefs().SetInt("Cash", 500);
  // Put into the ledger before build, so the store hands it over while it initialises. The
  // starting 500 shows that the grant adds to the cash already held: 500 + 260000 = 260500.
  installStore()->deliverOutside("coins_pack1");
  buttonsFor = {"coins_pack1"};
  build();
  EXPECT_EQ(cash(), 260500);
  EXPECT_TRUE(runs.empty());  // no button was pressed
  EXPECT_EQ(store->unfinishedCount(), 0);
  const std::string token = store->ledger().at(0).token;
  EXPECT_EQ(w.prefs().GetInt("IAP_GRANTED_" + token, 0), 1);
  EXPECT_FALSE(w.prefs().dirty());  // grant and token committed together
}

TEST_F(StorePurchaserTest, ATokenGrantedBeforeIsConsumedWithoutASecondGrant) {
  installStore()->deliverOutside("coins_pack1");
  const std::string token = store->ledger().at(0).token;
  // The earlier run committed the grant and died before consuming.
  w.prefs().SetInt("Cash", 260000);
  // The mark belongs to the token and not to the product, so a later purchase of the same pack,
  // with its own token, is still granted. Were the mark ignored here, the cash would reach 520000.
  w.prefs().SetInt("IAP_GRANTED_" + token, 1);
  build();
  EXPECT_EQ(cash(), 260000);
  EXPECT_EQ(store->countInState("coins_pack1", "consumed"), 1);
  EXPECT_TRUE(w.log().contains("ProcessPurchase: PASS. Product: 'coins_pack1' was granted before; consumed"));
}

// A store whose commits fail while `failing` is set (a full disk, say).
class FlakyBackend final : public engine::PrefsBackend {
 public:
  // Takes a pointer because Prefs owns the backend once it is installed; the test keeps the flag
  // and flips it between frames.
  explicit FlakyBackend(bool* failing) : failing_(failing) {}
  // Nothing is ever read back, so the values the test sees are those Prefs holds in memory.
  std::unordered_map<std::string, engine::PrefValue> loadAll() override { return {}; }
  void commit(bool, const std::vector<std::pair<std::string, engine::PrefValue>>&, const std::vector<std::string>&) override {
    if (*failing_) throw std::runtime_error("disk full");
  }
  std::string describe() const override { return "flaky"; }

 private:
  bool* failing_;
};

TEST_F(StorePurchaserTest, NothingIsConsumedBeforeTheGrantIsCommitted) {
  bool failing = false;
  w.setPrefs(std::make_unique<engine::Prefs>(std::make_unique<FlakyBackend>(&failing), w.log()));
  installStore();
  buttonsFor = {"coins_pack1"};
  build();
  // Switched on only after build, so that the start-up frames run with working commits and the
  // purchase is the first thing to meet the failure.
  failing = true;
  buttons["coins_pack1"][0]->purchaseProduct();
  w.StepFrames(10);
  EXPECT_EQ(cash(), 260000);  // granted in memory
  // Consuming now would lose the purchase if the game died: the store would regard it as finished
  // while the grant existed only in memory. Left unfinished, it can be delivered again.
  EXPECT_EQ(store->unfinishedCount(), 1);
  EXPECT_EQ(purchaser->awaitingConsumption(), 1u);
  failing = false;
  // The commit is tried again without a new press, and consumption follows once it succeeds. The
  // cash stays at 260000, so the retry does not repeat the grant.
  w.StepFrames(2);
  EXPECT_EQ(store->unfinishedCount(), 0);
  EXPECT_EQ(purchaser->awaitingConsumption(), 0u);
  EXPECT_EQ(cash(), 260000);
}

TEST_F(StorePurchaserTest, APendingPurchaseIsGrantedOnlyOncePaid) {
  installStore()->setNextOutcome(sdk::SandboxInAppStore::Outcome::Pending);
  buttonsFor = {"coins_pack3"};
  build();
  buttons["coins_pack3"][0]->purchaseProduct();
  // Waiting for payment counts as neither success nor failure: no event runs, and the button stays
  // registered so that it can take the success later.
  w.StepFrames(5);
  EXPECT_EQ(cash(), 0);
  EXPECT_TRUE(runs.empty());
  EXPECT_TRUE(buttons["coins_pack3"][0]->isRegistered());
  ASSERT_TRUE(store->completePending());
  w.StepFrames(2);
  EXPECT_EQ(cash(), 30000);
  EXPECT_EQ(runs, std::vector<std::string>{"success coins_pack3"});
  EXPECT_EQ(store->unfinishedCount(), 0);
}

// Paid for, but no catalogue here can grant it: a failure, one line, and left unfinished (not
// marked granted), so a build that knows the product grants it.
TEST_F(StorePurchaserTest, AnUnknownProductIsAFailureAndStaysUnfinished) {
  installStore({{"coins_pack1", "$19.99"}, {"mystery_pack", "$1.00"}})->deliverOutside("mystery_pack");
  buttonsFor = {"coins_pack1"};
  build();
  w.StepFrames(5);
  const auto& lines = w.log().lines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const engine::LogLine& l) { return l.text.find("mystery_pack") != std::string::npos; }),
            1);
  EXPECT_TRUE(w.log().contains("ProcessPurchase: FAIL. Unrecognized product: 'mystery_pack'"));
  EXPECT_EQ(store->unfinishedCount(), 1);
  EXPECT_EQ(purchaser->awaitingConsumption(), 0u);
  EXPECT_EQ(w.prefs().GetInt("IAP_GRANTED_" + store->ledger().at(0).token, 0), 0);
  EXPECT_EQ(cash(), 0);
}

// A progress store standing in memory for a file it could not use: the purchase is granted for
// the run but stays unfinished, to be granted where it lasts at the next start.
TEST_F(StorePurchaserTest, WhileTheProgressStoreStandsInMemoryPurchasesStayUnfinished) {
  const std::string blocker = ::testing::TempDir() + "standin_blocker_" + std::to_string(::getpid());
  std::ofstream(blocker) << "x";
  w.setPrefs(engine::Prefs::openFile(blocker + "/prefs.sqlite", w.log()));
  ASSERT_TRUE(w.prefs().standIn());
  installStore();
  buttonsFor = {"coins_pack1"};
  build();
  buttons["coins_pack1"][0]->purchaseProduct();
  w.StepFrames(10);
  EXPECT_EQ(cash(), 260000);
  EXPECT_EQ(store->unfinishedCount(), 1);
  EXPECT_EQ(purchaser->awaitingConsumption(), 1u);
  std::remove(blocker.c_str());
}

TEST_F(StorePurchaserTest, RestoreTakesTheApplePathOnlyOnApplePlatforms) {
  installStore();
  build();
  // Drops the lines written during build, so the count of one proves that the refusal is the only
  // thing logged.
  w.log().clear();
  StorePurchaser::RestorePurchases();
  ASSERT_EQ(w.log().lines().size(), 1u);
  EXPECT_EQ(w.log().lines()[0].text, "RestorePurchases FAIL. Not supported on this platform. Current = Android");
  w.app().platform = "IPhonePlayer";
  StorePurchaser::RestorePurchases();
  EXPECT_TRUE(w.log().contains("RestorePurchases started ..."));
}

TEST_F(StorePurchaserTest, ACopiedButtonStartsUnregisteredAndLeavesTheOriginalsSubscription) {
  // Keeps the purchase unanswered while the copy is made and destroyed, so the original is
  // registered throughout.
  installStore()->setPurchaseDelay(0.1);
  buttonsFor = {"coins_pack2"};
  build();
  auto& original = *buttons["coins_pack2"][0];
  original.purchaseProduct();
  auto& copy = w.Instantiate(original.gameObject());
  w.Step();
  EXPECT_FALSE(copy.GetComponent<game::RXIAPButton>()->isRegistered());
  w.DestroyImmediate(&copy);  // its end must not take the original's subscription with it
  w.StepSeconds(0.2);
  EXPECT_EQ(runs, std::vector<std::string>{"success coins_pack2"});
  EXPECT_EQ(cash(), 120000);
}

// The parameter says whether the store ever sends prices.
class PriceTest : public StoreWorld, public ::testing::WithParamInterface<bool> {};

// Buttons ask their price 5 s of real time after they start (a paused game included); a store
// that never sends prices leaves "Loading...".
TEST_P(PriceTest, ButtonsShowTheirPriceFiveRealSecondsAfterStart) {
  const bool pricesArrive = GetParam();
  installStore()->setPriceDelay(pricesArrive ? 0 : -1);
  build();
  auto& label = w.CreateGameObject("Price").AddComponent<engine::ui::Text>();
  game::RXIAPButton* b = nullptr;
  {
    // Inside the scope the label is attached before the button wakes, so its first text already
    // has somewhere to go.
    engine::World::BuildScope scope(w);
    b = &addButton("coins_pack1");
    b->_priceTxt = &label;
  }
  w.Step();
  EXPECT_EQ(label.text, "Loading...");
  // With scaled time stopped, a wait counted in game time would never end. The two real-time steps
  // bracket the limit: 4.9 s is still too early, and 4.9 + 0.2 = 5.1 s is past it.
  engine::Time::SetTimeScale(0);
  w.StepRealtime(4.9);
  EXPECT_EQ(label.text, "Loading...");
  w.StepRealtime(0.2);
  EXPECT_EQ(label.text, pricesArrive ? "$19.99" : "Loading...");
  EXPECT_EQ(b->isPriceLoaded, pricesArrive);
  EXPECT_EQ(w.log().contains("OnProductPriceSuccess Product ID: coins_pack1 Price: $19.99"), pricesArrive);
  EXPECT_EQ(w.log().contains("ProductPriceInfoClassData: $19.99"), pricesArrive);
  EXPECT_EQ(w.log().contains("getProductPrice: Fail..."), !pricesArrive);
}
INSTANTIATE_TEST_SUITE_P(Prices, PriceTest, ::testing::Bool());

}  // namespace
