/*
 * Plays the part of an ads network on its own clock, without showing anything itself. Calls change
 * the state at once, but their events are put in a queue by schedule and emitted from tick, so a
 * caller never gets an event from inside its own call. Loads carry a generation number: a newer
 * request or a forced state raises it, and the queued result of the older load then does nothing.
 * Interstitials and rewarded videos share one open-ad slot, so one blocks the other. Banners live
 * outside that slot.
 */
#include "platform/sdk/SimulatedAdNetwork.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace sdk {

namespace {

// Negative, infinite and NaN times all become 0, so the clock never runs backwards and no queued
// step waits forever.
double nonNegative(double seconds) { return std::isfinite(seconds) && seconds > 0.0 ? seconds : 0.0; }

}  // namespace

SimulatedAdNetwork::SimulatedAdNetwork(engine::Log& log) : log_(log) {}

const char* SimulatedAdNetwork::toString(BannerState state) {
  switch (state) {
    case BannerState::None: return "none";
    case BannerState::Hidden: return "hidden";
    case BannerState::Shown: return "shown";
    case BannerState::Destroyed: return "destroyed";
  }
  return "?";
}

void SimulatedAdNetwork::info(const std::string& text) { log_.info("SimulatedAdNetwork: " + text); }

void SimulatedAdNetwork::schedule(double delay, std::function<void()> run) {
  // The due time counts from the clock as it stands now, and the sequence number keeps steps with
  // equal due times in the order they were queued.
  pending_.push_back({now_ + nonNegative(delay), nextSeq_++, std::move(run)});
}

// Moves the clock first, then runs the due steps one by one, earliest first. Moving from 10.0 to
// 10.5 runs a step due at 10.2 before one due at 10.4. If the first queues a step with delay 1.0,
// that step is due at 11.5, not 11.2, because the clock already stands at 10.5.
void SimulatedAdNetwork::tick(double realSeconds) {
  now_ += nonNegative(realSeconds);
  // Without this limit a step that queues another with no delay could keep the loop below running
  // without end.
  const std::uint64_t firstLate = nextSeq_;  // scheduled during this tick: wait for the next one
  for (;;) {
    // The search starts over after each step, because the step just run may have added to the
    // queue.
    auto due = pending_.end();
    for (auto it = pending_.begin(); it != pending_.end(); ++it) {
      if (it->seq >= firstLate || it->due > now_) continue;
      if (due == pending_.end() || it->due < due->due || (it->due == due->due && it->seq < due->seq)) due = it;
    }
    if (due == pending_.end()) return;
    // Taken out and erased before it runs, so the step may change the queue freely and cannot be
    // run twice.
    std::function<void()> run = std::move(due->run);
    pending_.erase(due);
    run();
  }
}

bool SimulatedAdNetwork::init(const std::string& appKey) {
  if (initialised_) {
    log_.warning("SimulatedAdNetwork: init ignored, already initialised");
    return false;
  }
  if (appKey.empty()) {
    log_.error("SimulatedAdNetwork: init refused, the application key is empty");
    return false;
  }
  // The key itself is a credential of the studio's account: it is checked, never kept or written.
  initialised_ = true;
  info("initialised");
  // Rewarded videos have no load request of their own, so the first load starts here. It must
  // follow the setting of initialised_, which startRewardedLoad checks.
  startRewardedLoad();
  return true;
}

void SimulatedAdNetwork::validateIntegration() {
  info("integration check: simulated network " + version() + ", no adapters needed");
}

std::string SimulatedAdNetwork::version() const { return "sim-1.0"; }

// ---- banner

void SimulatedAdNetwork::loadBanner(BannerPosition position) {
  // Counts each request, including those refused or ignored below.
  ++bannerLoadRequests_;
  info(std::string("loadBanner(") + (position == BannerPosition::Top ? "top" : "bottom") + ")");
  if (!initialised_) {
    schedule(0.0, [this] { events_.bannerLoadFailed.emit({kErrorNotInitialised, "not initialised"}); });
    return;
  }
  // An ignored request emits nothing: the caller hears only of the load already made or under way.
  if (bannerLoading_ || bannerLoaded_) return;  // one banner at a time
  bannerPosition_ = position;
  // A state of Shown or Hidden is kept. If the banner was shown while loading and that load found
  // no fill, it is still Shown when a later load succeeds.
  if (bannerState_ == BannerState::None || bannerState_ == BannerState::Destroyed) bannerState_ = BannerState::Hidden;
  bannerLoading_ = true;
  const int gen = ++bannerGen_;
  // The fill is fixed at the request, so a setFill during the delay affects later loads only.
  const bool fill = fill_;
  schedule(loadDelay_, [this, gen, fill] {
    // If the load took generation 5, destroyBanner moves to 6 and a new load to 7; the first
    // result then finds 5 against 7 and leaves the new load alone.
    if (gen != bannerGen_) return;  // destroyed meanwhile
    bannerLoading_ = false;
    if (fill) {
      bannerLoaded_ = true;
      events_.bannerLoaded.emit();
    } else {
      events_.bannerLoadFailed.emit({kErrorNoFill, "no fill"});
    }
  });
}

void SimulatedAdNetwork::showBanner() {
  info("showBanner");
  // Accepted while the load is still running, so the game need not wait for the loaded event. With
  // no banner loading or loaded the call changes nothing.
  if (bannerLoading_ || bannerLoaded_) bannerState_ = BannerState::Shown;
}

void SimulatedAdNetwork::hideBanner() {
  info("hideBanner");
  if (bannerLoading_ || bannerLoaded_) bannerState_ = BannerState::Hidden;
}

void SimulatedAdNetwork::destroyBanner() {
  info("destroyBanner");
  ++bannerGen_;
  bannerLoading_ = false;
  bannerLoaded_ = false;
  bannerState_ = BannerState::Destroyed;
}

void SimulatedAdNetwork::clickBanner(bool leavesApplication) {
  // Visibility is checked at the click, not when the events go out at the next tick.
  if (!bannerVisible()) {
    info("clickBanner ignored, no banner on screen");
    return;
  }
  schedule(0.0, [this, leavesApplication] {
    events_.bannerClicked.emit();
    events_.bannerScreenPresented.emit();
    if (leavesApplication)
      events_.bannerLeftApplication.emit();
    else
      events_.bannerScreenDismissed.emit();
  });
}

// ---- interstitial

void SimulatedAdNetwork::loadInterstitial() {
  ++interstitialLoadRequests_;
  info("loadInterstitial");
  // The id is copied at the request, so a setInstanceId before the events go out does not relabel
  // them. The other calls that queue ad events do the same.
  const std::string id = instanceId_;
  if (!initialised_) {
    schedule(0.0, [this, id] {
      const Error e{kErrorNotInitialised, "not initialised"};
      events_.interstitialLoadFailed.emit(e);
      if (!id.empty()) events_.interstitialInstanceLoadFailed.emit(id, e);
    });
    return;
  }
  // No event follows a repeated request; when one is already loaded, the caller has to ask for
  // readiness instead.
  if (interstitial_ != LoadState::None) return;  // already loading or loaded
  interstitial_ = LoadState::Loading;
  const int gen = ++interstitialGen_;
  const bool fill = fill_;
  schedule(loadDelay_, [this, gen, fill, id] {
    if (gen != interstitialGen_) return;
    if (fill) {
      interstitial_ = LoadState::Ready;
      events_.interstitialReady.emit();
      if (!id.empty()) events_.interstitialInstanceReady.emit(id);
    } else {
      interstitial_ = LoadState::None;
      const Error e{kErrorNoFill, "no fill"};
      events_.interstitialLoadFailed.emit(e);
      if (!id.empty()) events_.interstitialInstanceLoadFailed.emit(id, e);
    }
  });
}

void SimulatedAdNetwork::showInterstitial(const std::string& placementName) {
  interstitialRequests_.push_back(placementName);
  info("showInterstitial(" + placementName + ")");
  const std::string id = instanceId_;
  // A code of 0 means no refusal, so each refusal needs a nonzero code. The tests run in order and
  // the first that fits gives the reason: with nothing loaded and another ad open, the answer is
  // "no interstitial loaded".
  Error refusal;
  if (!initialised_)
    refusal = {kErrorNotInitialised, "not initialised"};
  else if (interstitial_ != LoadState::Ready)
    refusal = {kErrorNotReady, "no interstitial loaded"};
  else if (open_ != OpenAd::None)
    refusal = {kErrorShowFailed, "another ad is open"};
  if (refusal.code != 0) {
    schedule(0.0, [this, id, refusal] {
      events_.interstitialShowFailed.emit(refusal);
      if (!id.empty()) events_.interstitialInstanceShowFailed.emit(id, refusal);
    });
    return;
  }
  // Used up at once, not when the opened event goes out, so a second show in the same frame is
  // refused. A new load may start while this ad is still open.
  interstitial_ = LoadState::None;  // an interstitial is shown once
  interstitialsShown_.push_back(placementName);
  open_ = OpenAd::Interstitial;
  openPlacement_ = placementName;
  openedAt_ = now_;
  closing_ = false;
  // Queued before the close below. With an ad duration of 0 both are due at the same time, and the
  // lower sequence number puts the opening first.
  schedule(0.0, [this, id, placementName] {
    events_.interstitialOpened.emit();
    if (!id.empty()) events_.interstitialInstanceOpened.emit(id);
    events_.interstitialShowSucceeded.emit();
    events_.impressionSucceeded.emit({"interstitial " + placementName,
                                      R"({"adUnit":"interstitial","placement":")" + placementName + "\"}"});
  });
  // In the Player presentation nothing is queued here, and the ad stays open until closeOpenAd.
  if (presentation_ == Presentation::Instant) schedule(adDuration_, [this, id] { closeInterstitial(id); });
}

void SimulatedAdNetwork::closeInterstitial(const std::string& id) {
  // The slot is freed before the events, so a listener may show the next ad from its closed
  // handler.
  open_ = OpenAd::None;
  openPlacement_.clear();
  events_.interstitialClosed.emit();
  if (!id.empty()) events_.interstitialInstanceClosed.emit(id);
}

void SimulatedAdNetwork::setInterstitialReady(bool ready) {
  // Cancels the result of a load still running, which would otherwise overwrite the forced state.
  // Unlike setRewardedAvailable, this emits no event.
  ++interstitialGen_;
  interstitial_ = ready ? LoadState::Ready : LoadState::None;
}

// ---- rewarded

void SimulatedAdNetwork::startRewardedLoad() {
  // Does nothing while a video is loading or ready, so its callers need not check first.
  if (!initialised_ || rewarded_ != LoadState::None) return;
  rewarded_ = LoadState::Loading;
  const int gen = ++rewardedGen_;
  const bool fill = fill_;
  const std::string id = instanceId_;
  schedule(loadDelay_, [this, gen, fill, id] {
    if (gen != rewardedGen_) return;
    if (fill) {
      rewarded_ = LoadState::Ready;
      events_.rewardedAvailabilityChanged.emit(true);
      if (!id.empty()) events_.rewardedInstanceLoaded.emit(id);
    } else {
      // No availability event is sent here, because the video was not available before the load
      // either.
      rewarded_ = LoadState::None;  // stays unavailable until fill returns
      if (!id.empty()) events_.rewardedInstanceLoadFailed.emit(id, {kErrorNoFill, "no fill"});
    }
  });
}

void SimulatedAdNetwork::showRewarded(const std::string& placementName) {
  rewardedRequests_.push_back(placementName);
  info("showRewarded(" + placementName + ")");
  const std::string id = instanceId_;
  // Read before the refusals, since a scripted failure to show is itself one of them.
  const RewardedOutcome outcome = nextOutcome_;
  Error refusal;
  if (!initialised_)
    refusal = {kErrorNotInitialised, "not initialised"};
  else if (rewarded_ != LoadState::Ready)
    refusal = {kErrorNotReady, "no rewarded video available"};
  else if (open_ != OpenAd::None)
    refusal = {kErrorShowFailed, "another ad is open"};
  else if (outcome == RewardedOutcome::FailedToShow)
    refusal = {kErrorShowFailed, "the video could not be displayed"};
  if (refusal.code != 0) {
    // A scripted failure is used up when a video was ready, and that video stays ready for the
    // next show. With no video ready the script is kept for a later attempt.
    if (outcome == RewardedOutcome::FailedToShow && rewarded_ == LoadState::Ready) nextOutcome_ = RewardedOutcome::Completed;
    schedule(0.0, [this, id, refusal] {
      events_.rewardedShowFailed.emit(refusal);
      if (!id.empty()) events_.rewardedInstanceShowFailed.emit(id, refusal);
    });
    return;
  }
  // A scripted outcome holds for one show, after which videos complete again.
  nextOutcome_ = RewardedOutcome::Completed;
  rewarded_ = LoadState::None;  // consumed; the SDK loads the next one after this video closes
  ++rewardedGen_;
  rewardedShown_.push_back(placementName);
  open_ = OpenAd::Rewarded;
  openPlacement_ = placementName;
  openedAt_ = now_;
  closing_ = false;
  rewardEarned_ = false;
  // Fixes the name and amount at the show, so a setReward during the video does not change what it
  // pays.
  const Placement placement{placementName, rewardName_, rewardAmount_};
  schedule(0.0, [this, id, placementName] {
    events_.rewardedAvailabilityChanged.emit(false);
    events_.rewardedOpened.emit();
    if (!id.empty()) events_.rewardedInstanceOpened.emit(id);
    events_.rewardedStarted.emit();
    events_.impressionSucceeded.emit({"rewarded " + placementName,
                                      R"({"adUnit":"rewarded","placement":")" + placementName + "\"}"});
  });
  if (presentation_ == Presentation::Player) {
    // The video plays to its end unless the player closes it first; then it waits for the close.
    const int gen = ++videoGen_;
    // The three conditions stop a late end from paying out. If a 30 second video is closed at 10
    // and another opens at 15, the first one's step still runs at 30, finds a newer generation and
    // leaves the second without an unearned reward.
    schedule(videoLength_, [this, id, placement, gen] {
      if (gen == videoGen_ && open_ == OpenAd::Rewarded && !closing_) earnReward(id, placement);
    });
    return;
  }
  // Here the scripted outcome decides: one other than Completed closes the video with no reward.
  // The Player presentation above ignores it, since watching to the end or closing early decides
  // there.
  schedule(adDuration_, [this, id, outcome, placement] {
    // Real networks report the reward before the close; callers rely on that order.
    if (outcome == RewardedOutcome::Completed) earnReward(id, placement);
    closeRewarded(id);
  });
}

void SimulatedAdNetwork::earnReward(const std::string& id, const Placement& placement) {
  // Set before the events, so a listener that calls openAd already sees the reward as earned. The
  // video stays open; closing it is a separate step.
  rewardEarned_ = true;
  events_.rewardedEnded.emit();
  events_.rewardedRewarded.emit(placement);
  if (!id.empty()) events_.rewardedInstanceRewarded.emit(id);
}

void SimulatedAdNetwork::closeRewarded(const std::string& id) {
  open_ = OpenAd::None;
  openPlacement_.clear();
  events_.rewardedClosed.emit();
  if (!id.empty()) events_.rewardedInstanceClosed.emit(id);
  // Comes after the closed events, and its result waits for a later tick, so the next video is
  // announced after this one has closed.
  startRewardedLoad();
}

void SimulatedAdNetwork::setRewardedAvailable(bool available) {
  const LoadState target = available ? LoadState::Ready : LoadState::None;
  // A video still loading counts as unavailable, so forcing false during a load cancels it without
  // an event. The state changes now and the event follows at the next tick.
  const bool changed = (rewarded_ == LoadState::Ready) != available;
  ++rewardedGen_;
  rewarded_ = target;
  if (changed) schedule(0.0, [this, available] { events_.rewardedAvailabilityChanged.emit(available); });
}

// ---- script and pause

void SimulatedAdNetwork::setFill(bool fill) {
  fill_ = fill;
  // A load without fill leaves no video and no retry, so the return of fill restarts it here.
  // Banners and interstitials wait for the game's next request.
  if (fill) startRewardedLoad();
}

void SimulatedAdNetwork::setLoadDelay(double seconds) { loadDelay_ = nonNegative(seconds); }
void SimulatedAdNetwork::setAdDuration(double seconds) { adDuration_ = nonNegative(seconds); }
void SimulatedAdNetwork::setNextRewardedOutcome(RewardedOutcome outcome) { nextOutcome_ = outcome; }
void SimulatedAdNetwork::setInstanceId(std::string instanceId) { instanceId_ = std::move(instanceId); }

void SimulatedAdNetwork::setReward(std::string rewardName, int rewardAmount) {
  rewardName_ = std::move(rewardName);
  rewardAmount_ = rewardAmount;
}

// Reports a click on whichever ad is open, without closing it.
void SimulatedAdNetwork::clickOpenAd() {
  const std::string id = instanceId_;
  if (open_ == OpenAd::Interstitial) {
    schedule(0.0, [this, id] {
      events_.interstitialClicked.emit();
      if (!id.empty()) events_.interstitialInstanceClicked.emit(id);
    });
  } else if (open_ == OpenAd::Rewarded) {
    const Placement placement{openPlacement_, rewardName_, rewardAmount_};
    schedule(0.0, [this, id, placement] {
      events_.rewardedClicked.emit(placement);
      if (!id.empty()) events_.rewardedInstanceClicked.emit(id);
    });
  } else {
    info("clickOpenAd ignored, no ad open");
  }
}

// ---- presentation

void SimulatedAdNetwork::setPresentation(Presentation presentation) { presentation_ = presentation; }
void SimulatedAdNetwork::setCloseDelay(double seconds) { closeDelay_ = nonNegative(seconds); }
void SimulatedAdNetwork::setVideoLength(double seconds) { videoLength_ = nonNegative(seconds); }

// Works out the view from the clock at each call, so it changes only as tick advances. With no ad
// open it returns the default view.
SimulatedAdNetwork::OpenAdView SimulatedAdNetwork::openAd() const {
  OpenAdView v;
  if (open_ == OpenAd::None) return v;
  const double shown = now_ - openedAt_;
  v.placement = openPlacement_;
  if (open_ == OpenAd::Interstitial) {
    v.kind = OpenAdView::Kind::Interstitial;
    // With a close delay of 5 and 2 seconds shown, 3 seconds are left, progress is 0.4 and the ad
    // cannot be closed yet; at 5 seconds it can.
    v.secondsLeft = std::max(0.0, closeDelay_ - shown);
    // A delay of 0 counts as full progress, which also avoids dividing by zero.
    v.progress = closeDelay_ > 0 ? std::min(1.0, shown / closeDelay_) : 1.0;
    v.closable = presentation_ == Presentation::Player && !closing_ && shown >= closeDelay_;
  } else {
    v.kind = OpenAdView::Kind::Rewarded;
    v.rewardEarned = rewardEarned_;
    v.secondsLeft = rewardEarned_ ? 0.0 : std::max(0.0, videoLength_ - shown);
    v.progress = rewardEarned_ || videoLength_ <= 0 ? 1.0 : std::min(1.0, shown / videoLength_);
    // A rewarded video can be closed from its start, at the price of the reward. Once a close is
    // queued, closing_ turns this false, so a second click does not queue another.
    v.closable = presentation_ == Presentation::Player && !closing_;
  }
  return v;
}

bool SimulatedAdNetwork::closeOpenAd() {
  const OpenAdView v = openAd();
  if (!v.closable) {
    info("closeOpenAd ignored, nothing to close now");
    return false;
  }
  // The ad stays in its slot until the queued close runs, so a show before the next tick is still
  // refused.
  closing_ = true;
  const std::string id = instanceId_;
  if (v.kind == OpenAdView::Kind::Interstitial) {
    info("interstitial closed by the player");
    schedule(0.0, [this, id] { closeInterstitial(id); });
  } else {
    info(v.rewardEarned ? "rewarded video closed by the player after its end" : "rewarded video closed by the player before its end");
    ++videoGen_;  // a video closed early never reaches its end
    schedule(0.0, [this, id] { closeRewarded(id); });
  }
  return true;
}

void SimulatedAdNetwork::onApplicationPause(bool paused) {
  // Only noted: tick does not look at it, so the clock and the queued steps go on for as long as
  // tick is called.
  paused_ = paused;
  info(paused ? "application paused" : "application resumed");
}

}  // namespace sdk
