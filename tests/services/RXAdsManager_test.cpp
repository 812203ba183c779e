// The ads manager over the simulated network: remove-ads rules, the interstitial fallback and its
// 1-s real-time reload, and the rewarded-video callback contract.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Prefs.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/sdk/SimulatedAdNetwork.h"
#include "services/AppDetails.h"
#include "services/CrossPromoClientController.h"
#include "services/CrossPromoInterstitial.h"
#include "services/RXAdsManager.h"
#include "services/SimulatedAdNetworkTicker.h"

using game::PlaceholderName;
using game::RXAdsManager;
using Banner = sdk::SimulatedAdNetwork::BannerState;

namespace {

// Drives the ads manager against a simulated ad network inside a stepped engine world, and reads
// the results from the network's counters, the cross-promotion's list and the log. A typical test
// calls make(), steps one frame so that start-up runs, sets what the network has ready, calls the
// manager and steps further frames for the answer. The world's service and the ticker share one
// network object, so requests and answers meet in the same place. Rewarded callbacks made by
// recorder() append to calls, which shows both how often and with what arguments they ran.
class RXAdsManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w.setService<sdk::AdsMediation>(net);
    game::SimulatedAdNetworkTicker::install(w, net);
  }
  // The manager wakes now and starts up in the next frame.
  RXAdsManager& make(int noAds = 0) {
    // The preference is stored before the manager exists, so its start-up already sees the
    // purchase. Zero leaves the key absent instead of storing a 0.
    if (noAds) w.prefs().SetInt("RXNoAds_inapp", noAds);
    engine::World::BuildScope scope(w);
    auto& m = w.CreateGameObject("RXAdsManager").AddComponent<RXAdsManager>();
    // The key has to be set before the first Step(), because start-up runs in that frame.
    m._appKey = "test-app-key";
    return m;
  }
  // The name is captured by value, so the callback can outlive the argument, but it also holds the
  // fixture and must not outlive that. For example, recorder("a") called with "x" and "y" appends
  // "a|x|y".
  game::OnRewardedComplete recorder(std::string name) {
    return [this, name](const std::string& state, const std::string& tag) { calls.push_back(name + "|" + state + "|" + tag); };
  }
  engine::World w;
  // Declared after w because its initialiser uses the world's log, and members are initialised in
  // declaration order.
  std::shared_ptr<sdk::SimulatedAdNetwork> net = std::make_shared<sdk::SimulatedAdNetwork>(w.log());
  std::vector<std::string> calls;
};

TEST_F(RXAdsManagerTest, StartUpInitialisesLoadsAHiddenBannerAndAnInterstitial) {
  make();
  w.Step();
  EXPECT_TRUE(net->isInitialised());
  EXPECT_EQ(net->bannerLoadRequests(), 1);
  EXPECT_EQ(net->bannerPosition(), sdk::AdsMediation::BannerPosition::Top);
  // The banner is requested at start-up but stays out of sight until showBanner() is called.
  EXPECT_FALSE(net->bannerVisible());
  EXPECT_EQ(net->interstitialLoadRequests(), 1);
  // The app key goes to the network and must not appear in the log.
  EXPECT_FALSE(w.log().contains("test-app-key"));
}

TEST_F(RXAdsManagerTest, RemoveAdsStopsBannersAndInterstitialsButNotVideos) {
  // Both stored values count as remove-ads owned, so each has to give the same result.
  for (int owned : {1, 10}) {
    SCOPED_TRACE(owned);
    // A separate world for each value starts the request counters, preferences and log from
    // nothing; the fixture's own world is not used here.
    engine::World fresh;
    auto n = std::make_shared<sdk::SimulatedAdNetwork>(fresh.log());
    fresh.setService<sdk::AdsMediation>(n);
    game::SimulatedAdNetworkTicker::install(fresh, n);
    fresh.prefs().SetInt("RXNoAds_inapp", owned);
    auto& m = fresh.CreateGameObject("RXAdsManager").AddComponent<RXAdsManager>();
    m._appKey = "test-app-key";
    fresh.CreateGameObject("CrossPromoInterstitial").AddComponent<game::CrossPromoInterstitial>();
    // A promoted game is available, so the empty shown list further down means that remove-ads
    // held the fallback back, not that there was nothing to promote.
    game::CrossPromoClientController::promotedGames = std::vector<game::AppDetails>{{"market://x", {}, "com.other"}};
    fresh.Step();
    EXPECT_EQ(n->bannerLoadRequests(), 0);
    EXPECT_EQ(n->interstitialLoadRequests(), 0);
    m.showBanner();
    // Only the Shown state is ruled out; which other state the banner is in does not matter here.
    EXPECT_NE(n->bannerState(), Banner::Shown);
    // The network has an interstitial ready, so the ownership rule is the one thing that can keep
    // it from being shown.
    n->setInterstitialReady(true);
    m.ShowInterstitial(PlaceholderName::GamePlayComplete);
    // Two real seconds go well past the one-second reload delay, so a wrongly scheduled reload
    // would be counted below.
    fresh.StepRealtime(2);
    EXPECT_TRUE(n->interstitialsShown().empty());
    EXPECT_TRUE(game::CrossPromoInterstitial::Instance()->shown.empty());  // no fallback
    EXPECT_EQ(n->interstitialLoadRequests(), 0);                          // no reload
    EXPECT_TRUE(fresh.log().contains("RXLogsManager: RXAdsManager: NoAds IAP Purchased."));
    std::vector<std::string> got;
    n->setRewardedAvailable(true);
    m.ShowRewardedVideo(PlaceholderName::LvlSelectionRewarded,
                        [&](const std::string& state, const std::string&) { got.push_back(state); });
    // The answer arrives in a later frame, and got is captured by reference, so the frames have to
    // run while it is still in scope.
    fresh.StepFrames(3);
    EXPECT_EQ(got, (std::vector<std::string>{"incentivized_result_complete"}));
  }
}

TEST_F(RXAdsManagerTest, ReadyInterstitialIsShownByPlacementName) {
  auto& m = make();
  w.Step();
  net->setInterstitialReady(true);
  m.ShowInterstitial(PlaceholderName::GamePlayComplete);
  // The placement enum reaches the network as its name in text, spelled exactly like the
  // enumerator.
  EXPECT_EQ(net->interstitialsShown(), (std::vector<std::string>{"GamePlayComplete"}));
}

TEST_F(RXAdsManagerTest, NotReadyFallsBackToCrossPromotionAndReloadsAfterOneRealSecond) {
  auto& m = make();
  w.CreateGameObject("CrossPromoInterstitial").AddComponent<game::CrossPromoInterstitial>();
  game::CrossPromoClientController::promotedGames = std::vector<game::AppDetails>{{"market://x", {}, "com.other"}};
  // Set before the first Step() so that even the start-up request is counted but never filled,
  // which keeps the interstitial not ready.
  net->setFill(false);  // nothing ever loads
  w.Step();
  // Start-up has already made a request, so the reload is measured as a difference from this
  // count.
  const int loadsBefore = net->interstitialLoadRequests();
  engine::Time::SetTimeScale(0);  // a paused mission: the reload still runs on real time
  m.ShowInterstitial(PlaceholderName::PauseBtn);
  EXPECT_TRUE(net->interstitialsShown().empty());
  // No frame is stepped between the call and this check: the fallback is shown within
  // ShowInterstitial itself.
  EXPECT_EQ(game::CrossPromoInterstitial::Instance()->shown, (std::vector<std::string>{"com.other"}));
  // 0.9 s is just short of the delay, and the next 0.2 s brings the total to 1.1 s, so exactly one
  // reload must fall between the two checks.
  w.StepRealtime(0.9);
  EXPECT_EQ(net->interstitialLoadRequests(), loadsBefore);
  w.StepRealtime(0.2);
  EXPECT_EQ(net->interstitialLoadRequests(), loadsBefore + 1);
}

TEST_F(RXAdsManagerTest, NotReadyWithoutLoadedCrossPromotionShowsNothing) {
  auto& m = make();
  w.CreateGameObject("CrossPromoInterstitial").AddComponent<game::CrossPromoInterstitial>();  // no games: not loaded
  net->setFill(false);
  w.Step();
  m.ShowInterstitial(PlaceholderName::GamePlayFail);
  // The reload is due even when the fallback had nothing to show, so 1.1 s is enough for the
  // second load request.
  w.StepRealtime(1.1);
  EXPECT_TRUE(net->interstitialsShown().empty());
  EXPECT_TRUE(game::CrossPromoInterstitial::Instance()->shown.empty());
  EXPECT_EQ(net->interstitialLoadRequests(), 2);  // start-up, then the reload
}

TEST_F(RXAdsManagerTest, RewardCallsThePendingCallbackWithExactStateAndTag) {
  auto& m = make();
  w.Step();
  net->setRewardedAvailable(true);
  m.ShowRewardedVideo(PlaceholderName::LvlSelectionRewarded, recorder("a"));
  // The request reaches the network during the call, while the callback has to wait for later
  // frames.
  EXPECT_EQ(net->rewardedRequests(), (std::vector<std::string>{"LvlSelectionRewarded"}));
  EXPECT_TRUE(calls.empty());  // the network answers later
  w.StepFrames(3);
  // State and tag are compared as whole strings, because receivers get them as plain text and a
  // changed letter would alter the contract.
  EXPECT_EQ(calls, (std::vector<std::string>{"a|incentivized_result_complete|RX_rewardedReceiveReward"}));
}

TEST_F(RXAdsManagerTest, NoVideoMeansNoCallbackAndThePendingOneStays) {
  auto& m = make();
  w.Step();
  net->setRewardedAvailable(true);
  m.ShowRewardedVideo(PlaceholderName::MainMenuRewarded, recorder("first"));
  w.StepFrames(3);
  net->setRewardedAvailable(false);
  w.Step();
  m.ShowRewardedVideo(PlaceholderName::MainMenuRewarded, recorder("second"));
  w.StepFrames(3);
  // Still one request: the second call stopped before reaching the network, so its callback was
  // not stored either.
  EXPECT_EQ(net->rewardedRequests().size(), 1u);
  // An assertion that ends the test, because calls.back() below needs at least one entry. The
  // single entry is the reward of the first video.
  ASSERT_EQ(calls.size(), 1u);
  // The pending callback is still the first: a reward reported now goes to it.
  net->setRewardedAvailable(true);
  w.Step();
  // Reports a reward directly, without a new video. The result "first|x|y" shows that paying the
  // first callback did not clear it and that the refused second request did not replace it.
  m.tmpOnRewardedComplete("x", "y");
  EXPECT_EQ(calls.back(), "first|x|y");
}

TEST_F(RXAdsManagerTest, ClosedEarlyOrFailedVideoCallsNothing) {
  auto& m = make();
  w.Step();
  // Two ways for a video to end without a reward; each round makes a video available again and
  // picks the outcome before showing it.
  for (auto outcome : {sdk::SimulatedAdNetwork::RewardedOutcome::ClosedEarly,
                       sdk::SimulatedAdNetwork::RewardedOutcome::FailedToShow}) {
    net->setRewardedAvailable(true);
    w.Step();
    net->setNextRewardedOutcome(outcome);
    m.ShowRewardedVideo(PlaceholderName::RewardedLocation1, recorder("v"));
    w.StepFrames(3);
  }
  // calls collects over both rounds, so one check at the end covers both outcomes.
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(w.log().contains("RXLogsManager: RXAdsManager: rewarded video show failed"));
}

TEST_F(RXAdsManagerTest, ReEnablingDoesNotPayTwice) {
  auto& m = make();
  w.Step();
  // Switching the object off and on runs the manager's disable and enable steps again. If that
  // left a second reward handler behind, one video would add two entries to calls.
  m.gameObject().SetActive(false);
  m.gameObject().SetActive(true);
  net->setRewardedAvailable(true);
  m.ShowRewardedVideo(PlaceholderName::RewardedLocation2, recorder("v"));
  w.StepFrames(3);
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(RXAdsManagerTest, BannerCallsAndPause) {
  auto& m = make();
  w.Step();
  m.showBanner();
  EXPECT_EQ(net->bannerState(), Banner::Shown);
  m.hideBanner();
  EXPECT_EQ(net->bannerState(), Banner::Hidden);
  // The purchase is recorded after a banner was already shown, so hiding and destroying must still
  // get through or that banner would stay on screen.
  w.prefs().SetInt("RXNoAds_inapp", 1);
  m.hideBanner();  // always forwarded
  m.destroyBanner();
  EXPECT_EQ(net->bannerState(), Banner::Destroyed);
  // Pausing and resuming the application is passed on to the network in both directions.
  w.Pause(true);
  EXPECT_TRUE(net->isPaused());
  w.Pause(false);
  EXPECT_FALSE(net->isPaused());
}

// A copy made from the live manager's object carries its registration; it goes without starting
// the SDK again or adding a second set of event handlers.
TEST_F(RXAdsManagerTest, CopyOfTheLiveManagerGoesWithoutStartingAgain) {
  auto& m = make();
  w.Step();
  w.Instantiate(m.gameObject());
  w.Step();
  EXPECT_EQ(w.FindObjectsOfType<RXAdsManager>().size(), 1u);
  EXPECT_EQ(RXAdsManager::Instance(), &m);
  // Both counts are still those of the first start-up; a copy that started up as well would raise
  // them to 2.
  EXPECT_EQ(net->bannerLoadRequests(), 1);
  EXPECT_EQ(net->interstitialLoadRequests(), 1);
  net->setRewardedAvailable(true);
  m.ShowRewardedVideo(PlaceholderName::RewardedLocation2, recorder("v"));
  w.StepFrames(3);
  // One video gives one entry. A second set of handlers from the copy would give the same entry
  // twice.
  EXPECT_EQ(calls, std::vector<std::string>{"v|incentivized_result_complete|RX_rewardedReceiveReward"});
}

TEST_F(RXAdsManagerTest, InstanceSearchesTheScenesAndSecondCopyGoes) {
  // With no manager in any scene the lookup gives null, so callers have to allow for it.
  EXPECT_EQ(RXAdsManager::Instance(), nullptr);
  auto& m = make();
  auto& copy = w.CreateGameObject("Copy").AddComponent<RXAdsManager>();
  // The second manager sees that one is already registered and stays unregistered; its object is
  // still there until the next frame removes it.
  EXPECT_FALSE(copy.isRegistered);
  w.Step();
  EXPECT_EQ(w.Find("Copy"), nullptr);
  EXPECT_EQ(RXAdsManager::Instance(), &m);
  // The registered manager outlives scene changes, so later scenes find the same instance.
  EXPECT_TRUE(m.gameObject().survivesSceneLoad());
}

}  // namespace
