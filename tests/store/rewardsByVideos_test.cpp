// The video rewards panel: first run, the option cycles, the free claim, the third option's reward.
#include <gtest/gtest.h>

#include "platform/sdk/SimulatedAdNetwork.h"
#include "store/StoreWorld.h"

namespace {

using game::test_store::StoreWorld;
using Outcome = sdk::SimulatedAdNetwork::RewardedOutcome;

// Stages the store and drives its video panel through functionVideo, where 1 and 2 need a rewarded
// ad and 0 is the free claim. Results are read back from the prefs counters, the cash total and
// the label texts. Every test opens the in-app screen first; one that changes the manager's reward
// list does so before that call.
class RewardsByVideosTest : public StoreWorld {
 protected:
  void SetUp() override {
    installStore();
    build(true);
  }
  // The ad is made available and a frame stepped before the click, and the outcome is set ahead of
  // it too. Three more frames then run so that callers can check the result at once.
  void video(int option, Outcome o = Outcome::Completed) {
    ads.network->setRewardedAvailable(true);
    w.Step();
    ads.network->setNextRewardedOutcome(o);
    videos->functionVideo(option);
    w.StepFrames(3);
  }
  int pref(const char* key) { return w.prefs().GetInt(key, 0); }
};

TEST_F(RewardsByVideosTest, FirstRunSetsTheThreeVideoCounter) {
  addInAppScreen(1);
  EXPECT_EQ(pref("first_time_198452"), 10);
  EXPECT_EQ(pref("ppVids1"), 3);
  EXPECT_EQ(videoLabel->text, "WATCH 3 VIDEOS");
  EXPECT_EQ(claimLabel->text, "CLAIM");
  EXPECT_EQ(videos->arrayIntVids, (std::array<int, 3>{1, 3, 0}));
}

TEST_F(RewardsByVideosTest, OptionOnePaysEveryThirdVideo) {
  addInAppScreen(1);
  std::vector<std::string> labels;
  for (int i = 0; i < 3; ++i) {
    // Read before each video, so the zero on the third pass proves that the first two paid
    // nothing.
    EXPECT_EQ(cash(), 0) << i;
    video(1);
    labels.push_back(videoLabel->text);
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"WATCH 2 VIDEOS", "WATCH 1 VIDEOS", "WATCH 3 VIDEOS"}));
  EXPECT_EQ(cash(), 3000);
  EXPECT_EQ(inApp->confirmCash->text, "3000 CASH !");
  EXPECT_TRUE(analytics->hasEvent("watch_video_for_cash_bundle"));
  EXPECT_EQ(ads.network->rewardedShown().back(), "RewardedLocation1");
  video(1, Outcome::ClosedEarly);  // an unfinished video counts nothing
  EXPECT_EQ(pref("ppVids1"), 3);
}

TEST_F(RewardsByVideosTest, OptionTwoPaysOnItsFirstVideoThenEverySixth) {
  addInAppScreen(1);
  video(2);
  EXPECT_EQ(cash(), 6000);  // the third reward entry of the products file
  EXPECT_EQ(pref("ppVids2"), 6);
  EXPECT_EQ(inApp->confirmCash->text, "6000 CASH !");
  // The first video left the counter at 6, so these five leave one to go and cash stays at 6000;
  // the next one adds another 6000.
  for (int i = 0; i < 5; ++i) video(2);
  EXPECT_EQ(cash(), 6000);
  video(2);
  EXPECT_EQ(cash(), 12000);
}

TEST_F(RewardsByVideosTest, OptionTwoWithoutItsRewardPaysNothing) {
  // Two entries leave no third one for option 2 to pay from, yet its counter still moves on to 6.
  manager->cashRewards_Videos = {1000, 3000};
  addInAppScreen(1);
  video(2);
  EXPECT_EQ(cash(), 0);
  EXPECT_EQ(pref("ppVids2"), 6);
  EXPECT_TRUE(w.log().contains("rewardsByVideos: no cash reward for option 2; nothing paid"));
}

TEST_F(RewardsByVideosTest, TheFreeClaimPaysOnce) {
  addInAppScreen(1);
  videos->functionVideo(0);
  videos->functionVideo(0);
  EXPECT_EQ(cash(), 1000);
  EXPECT_EQ(claimLabel->text, "CLAIMED");
  EXPECT_FALSE(claimButton->interactable);
  EXPECT_EQ(pref("claimer1"), 10);
  EXPECT_EQ(pref("FREE_CLAIM_1000"), 1);  // the cash-bundles screen's claim is the same one
  EXPECT_EQ(inApp->confirmCash->text, "1000 CASH !");
  screen->ClaimFreeBtnClick();
  EXPECT_EQ(cash(), 1000);
}

}  // namespace
