// The in-game store screen: its boxes' labels, the overlay while a purchase runs, cash boxes,
// unlock buttons, confirmations, the video reward and restored unlocks.
#include <gtest/gtest.h>

#include "platform/sdk/SimulatedAdNetwork.h"
#include "store/StoreWorld.h"

namespace {

using game::test_store::StoreWorld;

// Every test follows the same order: install the store, build the world, then add the screen with
// a number of cash boxes. Store behaviour such as a failing start is set before build().
class InAppGameContTest : public StoreWorld {
 protected:
  // A key that was never written reads as 0, so a check for 0 means that the purchase left the key
  // alone.
  int pref(const char* key) { return w.prefs().GetInt(key, 0); }
  // Reads the text straight from the box's child objects: child 1 shows the cash amount and child
  // 2 the actual-cash text. Both indices must exist and the child must carry a Text.
  std::string label(int box, int child) {
    return inApp->pCashesBoxes[std::size_t(box)]->transform().children()[std::size_t(child)]->gameObject()
        .GetComponent<engine::ui::Text>()->text;
  }
};

TEST_F(InAppGameContTest, BoxesShowTheirTextsAndOutOfRangeBoxesDoNothing) {
  installStore();
  build(true);
  addInAppScreen(2);
  const auto& boxes = game::ProductCatalogue::current->cashBoxes;
  EXPECT_EQ(label(0, 1), "20,000");  // the economy's cash for the box, grouped
  EXPECT_EQ(label(0, 1), boxes[0].cashText());
  EXPECT_EQ(label(1, 2), boxes[1].actualCashText);
  // With two boxes the valid indices are 0 and 1, so these are the nearest values outside on
  // either side.
  for (int bad : {-1, 2}) {
    inApp->ButtonCashIAP(bad);
    EXPECT_FALSE(inApp->blackOut->activeSelf()) << bad;
  }
  // Event names count boxes from 1: index 1 logs "cashBox_2", so a wrongly accepted -1 would have
  // logged "cashBox_0".
  EXPECT_FALSE(analytics->hasEvent("cashBox_0_IAPs_button"));
  inApp->ButtonCashIAP(1);
  EXPECT_TRUE(inApp->blackOut->activeSelf());
  EXPECT_TRUE(analytics->hasEvent("cashBox_2_IAPs_button"));
}

TEST_F(InAppGameContTest, NoOverlayWhileTheStoreIsNotInitialised) {
  installStore()->setInitFails(true);
  build(true);
  addInAppScreen(1);
  inApp->ButtonCashIAP(0);
  EXPECT_FALSE(inApp->blackOut->activeSelf());  // nothing would ever take it down
}

TEST_F(InAppGameContTest, ACashBoxPurchaseConfirmsAndPays) {
  installStore();
  build(true);
  addInAppScreen(1);
  inApp->ButtonCashIAP(0);
  // No frame runs after the press, so the store has not answered yet; the test calls the reward
  // itself to look at the screen's part alone.
  inApp->giveReward_ofIAP(0);
  const auto& box = game::ProductCatalogue::current->cashBoxes[0];
  EXPECT_FALSE(inApp->blackOut->activeSelf());
  EXPECT_TRUE(inApp->panelConfirmation->activeSelf());
  EXPECT_EQ(inApp->confirmCash->text, "20,000 CASH !");
  EXPECT_EQ(cash(), 20000);
  EXPECT_EQ(box.cash(), 20000);
  EXPECT_TRUE(analytics->hasEvent("iap_bundle_1_purchased"));
  // A wrong index must not pay, so the balance stays at the 20,000 of the first box.
  inApp->giveReward_ofIAP(5);  // no such box
  EXPECT_EQ(cash(), 20000);
}

TEST_F(InAppGameContTest, AllLevelsBoughtThroughItsUnlockButton) {
  installStore();
  build(true);
  addInAppScreen(1);
  // Button 1 stands for the second id in the catalogue's unlockButtons list, "unlock_all_levels";
  // the ledger check at the end confirms which product was bought.
  inApp->unlockButtonCall(1);
  inApp->unlockButtonCall(7);  // no such button: logged
  EXPECT_TRUE(w.log().contains("IN_APP_GameCont: no unlock button 7"));
  // The purchase is completed over frames, so nothing can be checked right after the press.
  w.StepFrames(3);
  EXPECT_EQ(inApp->confirmCash->text, " ALL THE LEVELS UNLOCKED !");
  EXPECT_EQ(pref("NON_CONS_BUTTON1"), 10);
  EXPECT_EQ(pref("UNLOCK_LEVELS"), 1);
  EXPECT_EQ(pref("SNIPER"), 0);
  // Consumed once means that the purchase was finished with the store and not left open for
  // another delivery.
  EXPECT_EQ(store->countInState("unlock_all_levels", "consumed"), 1);
}

TEST_F(InAppGameContTest, ConfirmationTexts) {
  installStore();
  build(true);
  addInAppScreen(1);
  const std::pair<int, const char*> videos[] = {{0, "1000 CASH !"}, {1, "3000 CASH !"}, {2, "6000 CASH !"}};
  for (const auto& [v, text] : videos) {
    inApp->giveReward_VIDEOS(v);
    EXPECT_EQ(inApp->confirmCash->text, text);
  }
  // An unknown video keeps the text of the loop's last pass, so the check expects the 6000 text
  // again.
  inApp->giveReward_VIDEOS(9);
  EXPECT_EQ(inApp->confirmCash->text, "6000 CASH !");  // left as it was
  inApp->giveReward_UNLOCKS(2);
  EXPECT_EQ(inApp->confirmCash->text, " ALL THE VEHICLES UNLOCKED !");
  inApp->popup_dg("Thanks");
  EXPECT_EQ(inApp->confirmCash->text, "Thanks");
  inApp->giveReward_UNLOCKS(0);
  EXPECT_EQ(inApp->confirmCash->text, " ALL THE LOCKED GAME CONTENT !");
  EXPECT_EQ(pref("UNLOCK_ALL"), 1);
}

TEST_F(InAppGameContTest, TheVideoPaysOnlyWhenWatchedToTheEnd) {
  installStore();
  build(true);
  addInAppScreen(1);
  // Cash is checked only after both passes: 100 in all means that one video paid, and the event
  // and location checks cover the same two runs.
  for (auto o : {sdk::SimulatedAdNetwork::RewardedOutcome::ClosedEarly, sdk::SimulatedAdNetwork::RewardedOutcome::Completed}) {
    ads.network->setRewardedAvailable(true);
    w.Step();
    // The outcome applies to the next video, so it has to be set before watchVideo().
    ads.network->setNextRewardedOutcome(o);
    inApp->watchVideo();
    w.StepFrames(3);
  }
  EXPECT_EQ(cash(), 100);
  EXPECT_TRUE(analytics->hasEvent("watch_video_EarnCoins"));
  EXPECT_EQ(ads.network->rewardedShown().back(), "RewardedLocation1");
}

TEST_F(InAppGameContTest, RestoredProductsApplyTheirUnlocks) {
  installStore();
  build(true);
  addInAppScreen(1);
  game::IAPRestoreIDs ids;
  // "all_weapons" is entry 2 of unlockButtons, hence NON_CONS_BUTTON2 below; the second id matches
  // no button and must be passed over without disturbing the first.
  ids.productIds = {"all_weapons", "something_else"};
  inApp->IAP_restoreButton_success(ids);
  EXPECT_EQ(pref("NON_CONS_BUTTON2"), 10);
  EXPECT_EQ(pref("BAZOOKA"), 1);
  EXPECT_EQ(pref("NON_CONS_BUTTON0"), 0);
  inApp->plus_button();
  inApp->zClixk_noAds();
  inApp->zClixk_restore();
  for (const char* e : {"cash_button_plus_iap", "noAds_IAPs_button", "restore_IAPs_button"}) EXPECT_TRUE(analytics->hasEvent(e)) << e;
}

}  // namespace
