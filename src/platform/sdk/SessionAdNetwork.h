#pragma once
// The ads network as a recorded session sees it: every network the game uses stands behind this
// one (SimulatedAdNetworkTicker::install puts it there). What the network says is an outside
// answer (engine/SessionTap.h) taken at the frame it reaches the game: each event (loaded, shown,
// closed, rewarded, failed, clicked, ... with what it carries) on channel "ads", and its answers to
// the game's questions on "ads?init", "ads?initialised", "ads?interstitial" and "ads?rewarded".
// Events reach the game only from tick: one the network sends at another moment (a player's
// close in the window, between two frames) waits for the next tick, so recording and replay hand
// it over at the same point of the same frame. A recording notes them as they pass; a replay
// hands the game the recorded ones and drops what the network behind says (the game's calls
// still go to it: a window watching the replay shows the ads). With no session everything passes
// straight through, at the same moments.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk/AdsMediation.h"

namespace engine {
class World;
}

namespace sdk {

class SessionAdNetwork final : public AdsMediation {
 public:
  // `tickInner` advances the network behind by real seconds (its events come from there).
  SessionAdNetwork(engine::World& w, std::shared_ptr<AdsMediation> inner, std::function<void(double)> tickInner);
  ~SessionAdNetwork() override;  // leaves the network behind's events (it may outlive this)
  SessionAdNetwork(const SessionAdNetwork&) = delete;
  SessionAdNetwork& operator=(const SessionAdNetwork&) = delete;

  AdsMediation& inner() { return *inner_; }
  // The network behind `service` when it is one of these, else `service` itself.
  static AdsMediation* innerOf(AdsMediation* service);

  // Advances the network behind and hands its events to the game; in a replay, this frame's
  // recorded events instead.
  void tick(double realSeconds);

  // Whether `payload` is a sound answer of channel "ads" or "ads?...".
  static bool validAnswer(std::string_view channel, std::string_view payload, std::string& why);

  // AdsMediation
  bool init(const std::string& appKey) override;
  bool isInitialised() const override;
  void validateIntegration() override { inner_->validateIntegration(); }
  std::string version() const override { return inner_->version(); }
  void loadBanner(BannerPosition position) override { inner_->loadBanner(position); }
  void showBanner() override { inner_->showBanner(); }
  void hideBanner() override { inner_->hideBanner(); }
  void destroyBanner() override { inner_->destroyBanner(); }
  void loadInterstitial() override { inner_->loadInterstitial(); }
  bool isInterstitialReady() const override;
  void showInterstitial(const std::string& placementName) override { inner_->showInterstitial(placementName); }
  bool isRewardedAvailable() const override;
  void showRewarded(const std::string& placementName) override { inner_->showRewarded(placementName); }
  void onApplicationPause(bool paused) override { inner_->onApplicationPause(paused); }
  Events& events() override { return events_; }

 private:
  bool replaying() const;
  bool ask(std::string_view channel, bool live) const;
  // An event of the network behind, as its text and the call that hands it to the game.
  void arrived(std::string text, std::function<void()> hand);

  engine::World& world_;
  std::shared_ptr<AdsMediation> inner_;
  std::function<void(double)> tickInner_;
  Events events_;  // what the game subscribes to
  std::vector<int> subscriptions_;  // to the network behind's events, in their order
  bool inTick_ = false;
  std::vector<std::pair<std::string, std::function<void()>>> held_;  // sent outside a tick
};

}  // namespace sdk
