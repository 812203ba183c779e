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

  // record
  std::vector<std::string> interstitialRequests_;
  std::vector<std::string> interstitialsShown_;
  std::vector<std::string> rewardedRequests_;
  std::vector<std::string> rewardedShown_;
  int interstitialLoadRequests_ = 0;
  int bannerLoadRequests_ = 0;
};

}  // namespace sdk
