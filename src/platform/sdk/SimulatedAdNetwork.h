#pragma once
// The ads network that runs here: deterministic and driven by its owner. Nothing happens on its own;
// `tick(realSeconds)` advances its clock and delivers what is due. Loads complete `loadDelay` seconds
// of real time after they are asked; a shown ad stays open `adDuration` seconds. An action scheduled
// while a tick runs (for example a reload asked from a closed handler) is delivered no earlier than
// the next tick, so a handler that retries on failure cannot spin inside one tick.
//
// Script (tests, the scenario driver): fill or no fill, load delay, the next rewarded outcome, an
// interstitial or rewarded video made ready at once, clicks. Record: every placement asked and shown,
// the banner state, load requests.
//
// How a shown ad ends depends on its presentation. Instant (headless runs, tests, scripts): it stays
// open `adDuration` seconds and ends as scripted. Player (the window a person plays): it stays open
// until the player closes it, as a phone's ad does: an interstitial's close works once `closeDelay`
// seconds have passed; a rewarded video plays `videoLength` seconds and earns its reward when it
// reaches the end (rewarded, then the close waits for the player); closed before, it pays nothing.
// Either way every answer reaches the game the same way: as the events this network delivers from
// its tick, on the real time it is ticked by (the frames' real steps), so a recorded run's steps
// and input replay the same answers. What the player sees of it is drawn by SimulatedAdPage.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/sdk/AdsMediation.h"

namespace sdk {

class SimulatedAdNetwork final : public AdsMediation {
 public:
  enum class RewardedOutcome {
    Completed,    // opened, started, ended, rewarded, closed
    ClosedEarly,  // opened, started, closed: no reward
    FailedToShow  // show failed: nothing opens, the video stays available
  };
  // What the game last asked of the banner.
  enum class BannerState { None, Hidden, Shown, Destroyed };
  enum class Presentation { Instant, Player };
  // The ad open now, as the player sees it.
  struct OpenAdView {
    enum class Kind { None, Interstitial, Rewarded };
    Kind kind = Kind::None;
    std::string placement;
    double secondsLeft = 0;     // interstitial: until its close works; rewarded: until the video's end
    double progress = 0;        // of that wait, 0 to 1
    bool closable = false;      // the close button works now
    bool rewardEarned = false;  // a rewarded video that played to its end
  };

  explicit SimulatedAdNetwork(engine::Log& log);

  // AdsMediation
  bool init(const std::string& appKey) override;
  bool isInitialised() const override { return initialised_; }
  void validateIntegration() override;
  std::string version() const override;
  void loadBanner(BannerPosition position) override;
  void showBanner() override;
  void hideBanner() override;
  void destroyBanner() override;
  void loadInterstitial() override;
  bool isInterstitialReady() const override { return interstitial_ == LoadState::Ready; }
  void showInterstitial(const std::string& placementName) override;
  bool isRewardedAvailable() const override { return rewarded_ == LoadState::Ready; }
  void showRewarded(const std::string& placementName) override;
  void onApplicationPause(bool paused) override;
  Events& events() override { return events_; }

  // Advances the network's real-time clock (seconds, >= 0; negative or NaN counts as 0) and delivers
  // every event that is due and was scheduled before this call.
  void tick(double realSeconds);

  // --- script
  void setFill(bool fill);             // for loads asked from now on; true also restarts rewarded loading
  void setLoadDelay(double seconds);   // real seconds from a load request to its answer; default 0
  void setAdDuration(double seconds);  // real seconds a shown ad stays open; default 0
  // Applies to the next rewarded show only; afterwards shows complete again.
  void setNextRewardedOutcome(RewardedOutcome outcome);
  // Shortcuts that set the state at once and cancel a load in flight. The interstitial one fires no
  // event; the rewarded one fires availabilityChanged on the next tick when the state changes.
  void setInterstitialReady(bool ready);
  void setRewardedAvailable(bool available);
  void setReward(std::string rewardName, int rewardAmount);  // what rewarded placements pay
  // Non-empty: every interstitial and rewarded event that has a per-instance variant also fires that
  // variant with this id. Empty (the default): only the plain events fire.
  void setInstanceId(std::string instanceId);
  void clickOpenAd();                           // the user taps the interstitial or video open now
  void clickBanner(bool leavesApplication);     // the user taps the visible banner

  // --- presentation (Player: a person closes each ad; see the top of this file)
  void setPresentation(Presentation presentation);
  Presentation presentation() const { return presentation_; }
  void setCloseDelay(double seconds);   // an interstitial's wait before its close works; default 5
  void setVideoLength(double seconds);  // a rewarded video's length; default 15
  OpenAdView openAd() const;
  // The player's close on the open ad: an interstitial once its close works, a rewarded video at any
  // time (before its end it pays nothing). Its events come on the next tick. False (and nothing
  // happens) when there is nothing to close now.
  bool closeOpenAd();

  // --- record
  const std::vector<std::string>& interstitialRequests() const { return interstitialRequests_; }
  const std::vector<std::string>& interstitialsShown() const { return interstitialsShown_; }
  const std::vector<std::string>& rewardedRequests() const { return rewardedRequests_; }
  const std::vector<std::string>& rewardedShown() const { return rewardedShown_; }  // videos that opened
  BannerState bannerState() const { return bannerState_; }
  bool bannerLoaded() const { return bannerLoaded_; }
  bool bannerVisible() const { return bannerState_ == BannerState::Shown && bannerLoaded_; }
  BannerPosition bannerPosition() const { return bannerPosition_; }
  int interstitialLoadRequests() const { return interstitialLoadRequests_; }
  int bannerLoadRequests() const { return bannerLoadRequests_; }
  bool isAdOpen() const { return open_ != OpenAd::None; }
  bool isPaused() const { return paused_; }
  double now() const { return now_; }  // real seconds ticked so far

  static const char* toString(BannerState state);

 private:
  enum class LoadState { None, Loading, Ready };
  enum class OpenAd { None, Interstitial, Rewarded };
  struct Pending {
    double due;
    std::uint64_t seq;
    std::function<void()> run;
  };

  void schedule(double delay, std::function<void()> run);
  void startRewardedLoad();
  void closeInterstitial(const std::string& id);
  void earnReward(const std::string& id, const Placement& placement);
  void closeRewarded(const std::string& id);
  void info(const std::string& text);

  engine::Log& log_;
  Events events_;
  std::vector<Pending> pending_;
  std::uint64_t nextSeq_ = 0;
  double now_ = 0.0;

  // script
  bool fill_ = true;
  double loadDelay_ = 0.0;
  double adDuration_ = 0.0;
  RewardedOutcome nextOutcome_ = RewardedOutcome::Completed;
  Presentation presentation_ = Presentation::Instant;
  double closeDelay_ = 5.0;
  double videoLength_ = 15.0;
  std::string rewardName_ = "Reward";
  int rewardAmount_ = 1;
  std::string instanceId_;

  // state
  bool initialised_ = false;
  bool paused_ = false;
  LoadState interstitial_ = LoadState::None;
  LoadState rewarded_ = LoadState::None;
  int interstitialGen_ = 0;  // bumped to cancel a load in flight
  int rewardedGen_ = 0;
  int bannerGen_ = 0;
  bool bannerLoading_ = false;
  bool bannerLoaded_ = false;
  BannerState bannerState_ = BannerState::None;
  BannerPosition bannerPosition_ = BannerPosition::Top;
  OpenAd open_ = OpenAd::None;
  std::string openPlacement_;
  double openedAt_ = 0.0;       // real seconds the open ad was shown at
  bool closing_ = false;        // the player closed it; its events are on their way
  bool rewardEarned_ = false;   // the open rewarded video played to its end
  int videoGen_ = 0;            // bumped to cancel a video's end when it is closed first

  // record
  std::vector<std::string> interstitialRequests_;
  std::vector<std::string> interstitialsShown_;
  std::vector<std::string> rewardedRequests_;
  std::vector<std::string> rewardedShown_;
  int interstitialLoadRequests_ = 0;
  int bannerLoadRequests_ = 0;
};

}  // namespace sdk
