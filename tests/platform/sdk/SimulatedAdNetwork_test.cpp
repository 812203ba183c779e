/*
 * Drives the simulated ad network by hand and checks which events it reports, in which order and
 * on which tick. Calls such as showRewarded only queue work; tick(seconds) moves time on and
 * delivers the events, so tests call, tick, then compare. recordAll turns the deliveries into
 * short strings, which the fixture gathers in seen and take() hands out and empties. Tests that
 * need several setups build a network of their own per case. Most start by initialising and
 * ticking once, so that the first rewarded video is loaded before they begin.
 */
#include "platform/sdk/SimulatedAdNetwork.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace sdk {
namespace {

using Outcome = SimulatedAdNetwork::RewardedOutcome;
using Banner = SimulatedAdNetwork::BannerState;
using Strings = std::vector<std::string>;

// Keeps the error's code and leaves out its message, so expectations do not depend on wording:
// code 3 under "i.showFailed" becomes "i.showFailed:3".
std::string err(const char* name, const AdsMediation::Error& e) { return std::string(name) + ":" + std::to_string(e.code); }

// Subscribes to every event and writes one short line per delivery, in order.
void recordAll(AdsMediation::Events& ev, Strings& out) {
  // The handlers stay subscribed after recordAll returns. They refer to the caller's vector, not
  // to a copy, so that vector must live for as long as events are delivered; the names are string
  // literals and outlive everything.
  auto plain = [&out](AdEvent<>& e, const char* name) { e.subscribe([&out, name] { out.push_back(name); }); };
  auto failed = [&out](AdEvent<AdsMediation::Error>& e, const char* name) {
    e.subscribe([&out, name](const AdsMediation::Error& x) { out.push_back(err(name, x)); });
  };
  auto instance = [&out](AdEvent<std::string>& e, const char* name) {
    e.subscribe([&out, name](const std::string& id) { out.push_back(std::string(name) + ":" + id); });
  };
  // The event passes the id first and the error second, but the line is written as name, code, id,
  // for example "ri.showFailed:4:7".
  auto instanceFailed = [&out](AdEvent<std::string, AdsMediation::Error>& e, const char* name) {
    e.subscribe([&out, name](const std::string& id, const AdsMediation::Error& x) {
      out.push_back(err(name, x) + ":" + id);
    });
  };
  // The prefix tells the families apart: i and ii for interstitials, r and ri for rewarded videos,
  // b for banners, with the doubled or added i marking the variants that carry an instance id. One
  // test filters by first letter, so a new prefix starting with r would be filtered too.
  plain(ev.interstitialReady, "i.ready");
  failed(ev.interstitialLoadFailed, "i.loadFailed");
  plain(ev.interstitialShowSucceeded, "i.showSucceeded");
  failed(ev.interstitialShowFailed, "i.showFailed");
  plain(ev.interstitialClicked, "i.clicked");
  plain(ev.interstitialOpened, "i.opened");
  plain(ev.interstitialClosed, "i.closed");
  instance(ev.interstitialInstanceReady, "ii.ready");
  instanceFailed(ev.interstitialInstanceLoadFailed, "ii.loadFailed");
  instanceFailed(ev.interstitialInstanceShowFailed, "ii.showFailed");
  instance(ev.interstitialInstanceClicked, "ii.clicked");
  instance(ev.interstitialInstanceOpened, "ii.opened");
  instance(ev.interstitialInstanceClosed, "ii.closed");
  plain(ev.rewardedOpened, "r.opened");
  plain(ev.rewardedClosed, "r.closed");
  ev.rewardedAvailabilityChanged.subscribe(
      [&out](bool a) { out.push_back(std::string("r.available:") + (a ? "yes" : "no")); });
  plain(ev.rewardedStarted, "r.started");
  plain(ev.rewardedEnded, "r.ended");
  ev.rewardedRewarded.subscribe([&out](const AdsMediation::Placement& p) {
    out.push_back("r.rewarded:" + p.name + ":" + p.rewardName + ":" + std::to_string(p.rewardAmount));
  });
  failed(ev.rewardedShowFailed, "r.showFailed");
  ev.rewardedClicked.subscribe([&out](const AdsMediation::Placement& p) { out.push_back("r.clicked:" + p.name); });
  instance(ev.rewardedInstanceOpened, "ri.opened");
  instance(ev.rewardedInstanceClosed, "ri.closed");
  instance(ev.rewardedInstanceLoaded, "ri.loaded");
  instance(ev.rewardedInstanceRewarded, "ri.rewarded");
  instanceFailed(ev.rewardedInstanceShowFailed, "ri.showFailed");
  instance(ev.rewardedInstanceClicked, "ri.clicked");
  instanceFailed(ev.rewardedInstanceLoadFailed, "ri.loadFailed");
  plain(ev.bannerLoaded, "b.loaded");
  failed(ev.bannerLoadFailed, "b.loadFailed");
  plain(ev.bannerClicked, "b.clicked");
  plain(ev.bannerScreenPresented, "b.presented");
  plain(ev.bannerScreenDismissed, "b.dismissed");
  plain(ev.bannerLeftApplication, "b.leftApp");
  ev.impressionSucceeded.subscribe([&out](const AdsMediation::ImpressionData& d) { out.push_back("impression:" + d.text); });
}

class SimulatedAdNetworkTest : public ::testing::Test {
 protected:
  // Subscribed before any test calls init, so events of the very first load are seen as well.
  void SetUp() override { recordAll(net.events(), seen); }
  // Initialised, with the first rewarded video loaded, and the record cleared.
  void initAndSettle() {
    ASSERT_TRUE(net.init("app-key-for-tests"));
    // No time passes, but a tick of zero still delivers what is due, here the first video's
    // availability.
    net.tick(0.0);
    seen.clear();
  }
  // Empties the record while returning it, so each comparison covers only what came since the last
  // take().
  Strings take() { return std::exchange(seen, {}); }

  engine::Log log;
  // The network is built from log, and members are constructed in order of declaration, so log has
  // to stay above it.
  SimulatedAdNetwork net{log};
  Strings seen;
};

TEST_F(SimulatedAdNetworkTest, RewardedOutcomesDeliverTheirEventsInNetworkOrder) {
  struct Case {
    Outcome outcome;
    Strings events;
    bool availableAfter;  // right after the show's tick
  };
  const std::vector<Case> cases = {
      {Outcome::Completed,
       {"r.available:no", "r.opened", "r.started", "impression:rewarded LvlSelectionRewarded", "r.ended",
        "r.rewarded:LvlSelectionRewarded:Coins:5", "r.closed"},
       false},
      {Outcome::ClosedEarly,
       {"r.available:no", "r.opened", "r.started", "impression:rewarded LvlSelectionRewarded", "r.closed"},
       false},
      {Outcome::FailedToShow, {"r.showFailed:4"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.outcome));
    engine::Log caseLog;
    SimulatedAdNetwork n(caseLog);
    Strings got;
    recordAll(n.events(), got);
    n.setReward("Coins", 5);
    ASSERT_TRUE(n.init("k"));
    n.tick(0.0);
    ASSERT_TRUE(n.isRewardedAvailable());
    // Drops the availability event of the first load, leaving only what the show causes.
    got.clear();

    n.setNextRewardedOutcome(c.outcome);
    n.showRewarded("LvlSelectionRewarded");
    EXPECT_TRUE(got.empty()) << "events must wait for tick";
    n.tick(0.0);
    EXPECT_EQ(got, c.events);
    // A show that opened uses up the loaded video, one that failed does not, which is why only
    // FailedToShow is still available.
    EXPECT_EQ(n.isRewardedAvailable(), c.availableAfter);
    // The request is recorded even if the show fails; rewardedShown grows only when a video really
    // opened.
    EXPECT_EQ(n.rewardedRequests(), Strings{"LvlSelectionRewarded"});
    EXPECT_EQ(n.rewardedShown().size(), c.outcome == Outcome::FailedToShow ? 0u : 1u);

    // The next video loads on its own after a close; a failed show kept the loaded one.
    got.clear();
    n.tick(0.0);
    EXPECT_TRUE(n.isRewardedAvailable());
    EXPECT_EQ(got, c.availableAfter ? Strings{} : Strings{"r.available:yes"});
  }
}

TEST_F(SimulatedAdNetworkTest, NextRewardedOutcomeAppliesToOneShowOnly) {
  initAndSettle();
  // Applies to the next show and is then used up. The second show, with no outcome set, runs to
  // its end and pays the default reward, which gives the one "Reward:1" line counted below.
  net.setNextRewardedOutcome(Outcome::ClosedEarly);
  net.showRewarded("MainMenuRewarded");
  net.tick(0.0);
  net.tick(0.0);  // reload
  ASSERT_TRUE(net.isRewardedAvailable());
  take();
  net.showRewarded("MainMenuRewarded");
  net.tick(0.0);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "r.rewarded:MainMenuRewarded:Reward:1"), 1);
}

TEST_F(SimulatedAdNetworkTest, UnavailableRewardedShowFailsWithoutOpening) {
  // Set before init, so the first load finds nothing and initAndSettle ends without a video.
  net.setFill(false);
  initAndSettle();
  EXPECT_FALSE(net.isRewardedAvailable());
  net.showRewarded("RewardedLocation1");
  net.tick(0.0);
  // With no video loaded the answer is code 3 and nothing opens. A loaded video scripted to fail
  // answers 4 instead.
  EXPECT_EQ(take(), Strings{"r.showFailed:3"});
  EXPECT_TRUE(net.rewardedShown().empty());
  net.setFill(true);  // fill returns: the SDK loads a video by itself
  net.tick(0.0);
  EXPECT_EQ(take(), Strings{"r.available:yes"});
}

TEST_F(SimulatedAdNetworkTest, InterstitialLoadAnswersAfterTheDelayWithFillOrNoFill) {
  struct Case {
    bool fill;
    double delay;
    Strings events;
  };
  const std::vector<Case> cases = {
      {true, 0.5, {"i.ready"}},
      {false, 0.5, {"i.loadFailed:2"}},
      {true, 0.0, {"i.ready"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "fill " << c.fill << " delay " << c.delay);
    engine::Log caseLog;
    SimulatedAdNetwork n(caseLog);
    Strings got;
    recordAll(n.events(), got);
    ASSERT_TRUE(n.init("k"));
    n.setFill(c.fill);
    // Set before the load is asked for. With 0.5 the answer is still missing after 0.5 * 0.6 = 0.3
    // seconds and there after another 0.5 * 0.5 = 0.25, at 0.55 in all. With 0.0 the first tick
    // already brings it.
    n.setLoadDelay(c.delay);
    n.loadInterstitial();
    n.tick(0.0);
    // init also loads a rewarded video, whose events would mix with the interstitial's. Lines
    // starting with r are removed, which covers both r. and ri.
    got.erase(std::remove_if(got.begin(), got.end(), [](const std::string& s) { return s[0] == 'r'; }), got.end());
    if (c.delay > 0.0) {
      n.tick(c.delay * 0.6);  // not yet
      EXPECT_TRUE(got.empty());
      EXPECT_FALSE(n.isInterstitialReady());
      n.tick(c.delay * 0.5);
    }
    EXPECT_EQ(got, c.events);
    EXPECT_EQ(n.isInterstitialReady(), c.fill);
  }
}

TEST_F(SimulatedAdNetworkTest, InterstitialIsShownOnceByPlacementAndNeverReloadsByItself) {
  initAndSettle();
  net.loadInterstitial();
  net.tick(0.0);
  ASSERT_TRUE(net.isInterstitialReady());
  take();

  net.showInterstitial("GamePlayComplete");
  // The ad is spent by the call itself, before its events arrive, so a second show in the same
  // frame cannot use it again.
  EXPECT_FALSE(net.isInterstitialReady()) << "consumed at show";
  EXPECT_TRUE(seen.empty());
  net.tick(0.0);
  EXPECT_EQ(take(), (Strings{"i.opened", "i.showSucceeded", "impression:interstitial GamePlayComplete", "i.closed"}));

  net.showInterstitial("PauseBtn");
  // Ten seconds would be ample for a reload. None comes: the load counter stays at 1 and the ad is
  // not ready, unlike rewarded videos, which load again on their own.
  net.tick(10.0);
  EXPECT_EQ(take(), Strings{"i.showFailed:3"});
  EXPECT_EQ(net.interstitialsShown(), Strings{"GamePlayComplete"});
  // Both placements were asked for, but only the first was shown, so the two lists differ by the
  // refused request.
  EXPECT_EQ(net.interstitialRequests(), (Strings{"GamePlayComplete", "PauseBtn"}));
  EXPECT_EQ(net.interstitialLoadRequests(), 1);
  EXPECT_FALSE(net.isInterstitialReady());
}

TEST_F(SimulatedAdNetworkTest, ScriptedReadyInterstitialShowsAndNoneRefuses) {
  initAndSettle();
  net.setInterstitialReady(true);
  net.showInterstitial("SettingsBtn");
  // Changing the script before the tick does not take back the show already accepted. One tick
  // then answers both calls in the order they were made.
  net.setInterstitialReady(false);
  net.showInterstitial("SettingsBtn");
  net.tick(0.0);
  EXPECT_EQ(take(), (Strings{"i.opened", "i.showSucceeded", "impression:interstitial SettingsBtn", "i.closed",
                             "i.showFailed:3"}));
  EXPECT_EQ(net.interstitialsShown(), Strings{"SettingsBtn"});
}

TEST_F(SimulatedAdNetworkTest, AnAdStaysOpenForItsDurationAndReportsClicks) {
  initAndSettle();
  net.setAdDuration(5.0);
  net.showRewarded("ItemSelectionRewarded");
  net.tick(0.0);
  // With a duration the opening tick leaves the ad on screen; with the default the same tick would
  // also have closed it.
  EXPECT_TRUE(net.isAdOpen());
  take();
  net.showInterstitial("ItemSelectNext");  // nothing loaded; refused either way
  // The click goes to the open rewarded video, not to the interstitial refused just above, and is
  // reported on the next tick.
  net.clickOpenAd();
  net.tick(4.0);
  EXPECT_EQ(take(), (Strings{"i.showFailed:3", "r.clicked:ItemSelectionRewarded"}));
  // 4.0 + 1.0 reaches exactly the 5.0 seconds set, and reaching the duration is enough to close
  // the ad.
  net.tick(1.0);
  EXPECT_FALSE(net.isAdOpen());
  EXPECT_EQ(take(), (Strings{"r.ended", "r.rewarded:ItemSelectionRewarded:Reward:1", "r.closed"}));
}

// Closed by the player: a rewarded video closed before its end pays nothing; one that plays to
// its end pays at the end and then waits for the close. The close's events come on the next tick.
TEST_F(SimulatedAdNetworkTest, APlayersRewardedVideoPaysOnlyWhenItPlaysToItsEnd) {
  struct Case {
    double closeAfter;  // seconds of the video watched before the close
    Strings events;     // from the close's tick on
  };
  const Case cases[] = {
      {3.0, {"r.closed"}},
      {10.0, {"r.ended", "r.rewarded:MainMenuRewarded:Reward:1", "r.closed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.closeAfter);
    engine::Log caseLog;
    SimulatedAdNetwork n(caseLog);
    Strings got;
    recordAll(n.events(), got);
    // In this mode an ad stays open until closeOpenAd(), however much time passes.
    n.setPresentation(SimulatedAdNetwork::Presentation::Player);
    n.setVideoLength(8.0);
    n.setNextRewardedOutcome(Outcome::ClosedEarly);  // the player decides, not the script
    ASSERT_TRUE(n.init("k"));
    n.tick(0.0);
    n.showRewarded("MainMenuRewarded");
    n.tick(0.0);
    // Cleared before the time is spent watching, so the end and reward events are recorded whether
    // they come when the video runs out or with the close.
    got.clear();
    n.tick(c.closeAfter);
    EXPECT_TRUE(n.isAdOpen()) << "a player's video never closes by itself";
    SimulatedAdNetwork::OpenAdView v = n.openAd();
    EXPECT_EQ(v.kind, SimulatedAdNetwork::OpenAdView::Kind::Rewarded);
    EXPECT_TRUE(v.closable);
    // Against a length of 8.0, 3.0 seconds leave 5.0 and earn nothing, while 10.0 would give -2.0,
    // shown as 0.0, and has earned the reward.
    EXPECT_EQ(v.rewardEarned, c.closeAfter >= 8.0);
    EXPECT_DOUBLE_EQ(v.secondsLeft, std::max(0.0, 8.0 - c.closeAfter));
    // Closing is allowed in both cases, also before the video's end; what changes is only whether
    // the reward was earned.
    ASSERT_TRUE(n.closeOpenAd());
    EXPECT_FALSE(n.closeOpenAd()) << "one close per ad";
    n.tick(0.0);
    EXPECT_FALSE(n.isAdOpen());
    EXPECT_EQ(got, c.events);
    // A video closed early never reaches its end later.
    got.clear();
    n.tick(20.0);
    // The 20 seconds go well past the length of the video. Only the reload may show up; an
    // "r.ended" here would mean the closed video was still running.
    EXPECT_EQ(got, Strings{"r.available:yes"});
  }
}

TEST_F(SimulatedAdNetworkTest, APlayersInterstitialClosesOnlyAfterItsCountdown) {
  net.setPresentation(SimulatedAdNetwork::Presentation::Player);
  net.setCloseDelay(5.0);
  initAndSettle();
  net.loadInterstitial();
  net.tick(0.0);
  net.showInterstitial("GamePlayComplete");
  net.tick(0.0);
  take();
  // 4.5 of the 5.0 seconds have passed, so 0.5 is left and closeOpenAd() must refuse without
  // closing or queueing anything.
  net.tick(4.5);
  SimulatedAdNetwork::OpenAdView v = net.openAd();
  EXPECT_EQ(v.kind, SimulatedAdNetwork::OpenAdView::Kind::Interstitial);
  EXPECT_EQ(v.placement, "GamePlayComplete");
  EXPECT_DOUBLE_EQ(v.secondsLeft, 0.5);
  EXPECT_FALSE(v.closable);
  EXPECT_FALSE(net.closeOpenAd()) << "the close does not work during the countdown";
  net.tick(100.0);
  EXPECT_TRUE(net.isAdOpen()) << "a player's interstitial never closes by itself";
  EXPECT_TRUE(take().empty());
  EXPECT_TRUE(net.openAd().closable);
  // The countdown is over, so the call is accepted; the ad itself goes away, with its event, on
  // the following tick.
  EXPECT_TRUE(net.closeOpenAd());
  net.tick(0.0);
  EXPECT_FALSE(net.isAdOpen());
  EXPECT_EQ(take(), Strings{"i.closed"});
  EXPECT_EQ(net.openAd().kind, SimulatedAdNetwork::OpenAdView::Kind::None);
}

TEST_F(SimulatedAdNetworkTest, BannerStateFollowsTheCalls) {
  struct Step {
    // A pointer to a member function, so the table below can list the calls together with the
    // state expected after them.
    void (SimulatedAdNetwork::*call)();
    Banner state;
    bool visible;
  };
  initAndSettle();
  net.setLoadDelay(1.0);
  net.loadBanner(AdsMediation::BannerPosition::Top);
  EXPECT_EQ(net.bannerState(), Banner::Hidden) << "a loaded banner waits for show";
  // The wish to show is remembered while the load is running. At 0.5 of the 1.0 second nothing is
  // visible; at 1.0 the banner loads and appears without another call.
  net.showBanner();  // asked before the load answers: shown when it arrives
  net.tick(0.5);
  EXPECT_FALSE(net.bannerVisible());
  net.tick(0.5);
  EXPECT_EQ(take(), Strings{"b.loaded"});
  EXPECT_TRUE(net.bannerVisible());

  // The steps build on each other. Hiding can be undone by showing, but after destroyBanner
  // neither showBanner nor hideBanner changes the state; a banner would have to be loaded again.
  const std::vector<Step> steps = {
      {&SimulatedAdNetwork::hideBanner, Banner::Hidden, false},
      {&SimulatedAdNetwork::showBanner, Banner::Shown, true},
      {&SimulatedAdNetwork::destroyBanner, Banner::Destroyed, false},
      {&SimulatedAdNetwork::showBanner, Banner::Destroyed, false},
      {&SimulatedAdNetwork::hideBanner, Banner::Destroyed, false},
  };
  for (const Step& s : steps) {
    (net.*s.call)();
    // As long as the load delay, so a load wrongly started by one of the calls would answer here
    // and be caught by the final check that nothing was recorded.
    net.tick(1.0);
    EXPECT_EQ(net.bannerState(), s.state) << SimulatedAdNetwork::toString(s.state);
    EXPECT_EQ(net.bannerVisible(), s.visible);
  }
  EXPECT_TRUE(seen.empty());
}

TEST_F(SimulatedAdNetworkTest, DestroyCancelsABannerLoadAndNoFillFails) {
  initAndSettle();
  net.setLoadDelay(1.0);
  net.loadBanner(AdsMediation::BannerPosition::Bottom);
  net.destroyBanner();
  // Twice the load delay: the cancelled load has had time to answer and must stay silent, with
  // neither a loaded nor a failed event.
  net.tick(2.0);
  EXPECT_TRUE(seen.empty());
  EXPECT_FALSE(net.bannerLoaded());

  net.setFill(false);
  net.loadBanner(AdsMediation::BannerPosition::Bottom);
  net.tick(1.0);
  EXPECT_EQ(take(), Strings{"b.loadFailed:2"});
  // The cancelled load counts as a request too, so the cancelled and the unfilled one make 2.
  EXPECT_EQ(net.bannerLoadRequests(), 2);
}

TEST_F(SimulatedAdNetworkTest, BannerClickEitherReturnsOrLeavesTheApplication) {
  for (const bool leaves : {false, true}) {
    engine::Log caseLog;
    SimulatedAdNetwork n(caseLog);
    Strings got;
    recordAll(n.events(), got);
    n.clickBanner(leaves);  // no banner yet: nothing to tap
    ASSERT_TRUE(n.init("k"));
    n.loadBanner(AdsMediation::BannerPosition::Top);
    n.showBanner();
    // Without a load delay one tick both loads the banner and shows it, so there is something to
    // tap below.
    n.tick(0.0);
    got.clear();
    n.clickBanner(leaves);
    n.tick(0.0);
    // A click reports two events in either case. The third tells whether the player came back to
    // the game or went to another application.
    EXPECT_EQ(got, (Strings{"b.clicked", "b.presented", leaves ? "b.leftApp" : "b.dismissed"}));
  }
}

TEST_F(SimulatedAdNetworkTest, InitNeedsAKeyAndNeverWritesIt) {
  EXPECT_FALSE(net.init(""));
  EXPECT_FALSE(net.isInitialised());
  net.loadInterstitial();
  net.loadBanner(AdsMediation::BannerPosition::Top);
  net.showRewarded("MainMenuRewarded");
  net.tick(0.0);
  // Calls made before a successful init are not ignored. They fail with code 1 on the tick, in the
  // order they were made, so the game still gets an answer.
  EXPECT_EQ(take(), (Strings{"i.loadFailed:1", "b.loadFailed:1", "r.showFailed:1"}));

  const std::string key = "APPKEY-7f3a9c";
  EXPECT_TRUE(net.init(key));
  // The second init is refused even with the same key, since the network is already running.
  EXPECT_FALSE(net.init(key));
  net.validateIntegration();
  net.loadInterstitial();
  net.tick(0.0);
  net.showInterstitial("LvlSelectNext");
  net.onApplicationPause(true);
  net.tick(0.0);
  EXPECT_TRUE(net.isPaused());
  // An empty log would let the loop below pass without checking a single line.
  ASSERT_FALSE(log.lines().empty());
  for (const auto& line : log.lines()) EXPECT_EQ(line.text.find(key), std::string::npos) << line.text;
}

TEST_F(SimulatedAdNetworkTest, AHandlerThatRetriesOnFailureWaitsForTheNextTick) {
  net.setFill(false);
  initAndSettle();
  int failures = 0;
  net.events().interstitialLoadFailed.subscribe([&](const AdsMediation::Error&) {
    ++failures;
    // Asks for the next load from inside the failure event. With no fill and no delay it fails
    // again at once, so a tick that also handled newly queued work would not end. One failure per
    // tick shows that the retry waits.
    net.loadInterstitial();
  });
  net.loadInterstitial();
  net.tick(0.0);
  EXPECT_EQ(failures, 1);
  net.tick(0.0);
  EXPECT_EQ(failures, 2);
}

TEST_F(SimulatedAdNetworkTest, InstanceVariantsCarryTheInstanceId) {
  net.setInstanceId("7");
  initAndSettle();
  net.loadInterstitial();
  net.tick(0.0);
  net.showInterstitial("GamePlayFail");
  // The interstitial was asked for first and its events are still due, so this show is refused
  // with 4 although a video was loaded at the start.
  net.showRewarded("RewardedLocation2");
  net.tick(0.0);
  // With an instance id set, the plain event comes first and its instance twin follows directly.
  // The show-succeeded and impression lines have no twin.
  EXPECT_EQ(take(), (Strings{"i.ready", "ii.ready:7", "i.opened", "ii.opened:7", "i.showSucceeded",
                             "impression:interstitial GamePlayFail", "i.closed", "ii.closed:7",
                             "r.showFailed:4", "ri.showFailed:4:7"}));
}

TEST(AdEventTest, UnsubscribeStopsDeliveryAndIsIdempotent) {
  AdEvent<int> e;
  std::vector<int> got;
  const int a = e.subscribe([&](int v) { got.push_back(v); });
  e.subscribe([&](int v) { got.push_back(v * 10); });
  e.emit(1);
  e.unsubscribe(a);
  // Repeating the call must do nothing, in particular not remove the other handler.
  e.unsubscribe(a);
  e.emit(2);
  // Value 1 reaches both handlers and gives 1 and 10. After the unsubscribe, value 2 reaches only
  // the second and gives 20.
  EXPECT_EQ(got, (std::vector<int>{1, 10, 20}));
  EXPECT_EQ(e.handlerCount(), 1u);
}

}  // namespace
}  // namespace sdk
