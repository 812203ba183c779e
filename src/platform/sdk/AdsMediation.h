#pragma once
// The ads-mediation SDK as the game sees it: one application key, a banner, interstitials and rewarded
// videos shown by placement name, a pause notification, and the events the network reports back.
// Events never fire inside a call made by the game; an implementation delivers them later on the
// game's main thread (the simulated network from its tick).
#include <string>

#include "platform/sdk/AdEvent.h"

namespace sdk {

class AdsMediation {
 public:
  // Error codes carried by the failure events.
  enum ErrorCode : int {
    kErrorNotInitialised = 1,  // a load or show before a successful init
    kErrorNoFill = 2,          // the network had no ad to give
    kErrorNotReady = 3,        // show asked with nothing loaded
    kErrorShowFailed = 4,      // a loaded ad could not be displayed
  };

  struct Error {
    int code = 0;
    std::string description;
  };

  // What a rewarded placement pays, as the mediation service configures it per placement name.
  struct Placement {
    std::string name;        // the placement name passed to show
    std::string rewardName;  // e.g. "Coins"
    int rewardAmount = 0;
  };

  // Revenue report sent once per displayed ad.
  struct ImpressionData {
    std::string text;     // human-readable summary
    std::string rawData;  // the network's own record, JSON text
  };

  enum class BannerPosition { Top, Bottom };

  // One event per thing the network reports. The "Instance" variants come from networks that load
  // ads per instance id; they carry that id.
  struct Events {
    // interstitial
    AdEvent<> interstitialReady;
    AdEvent<Error> interstitialLoadFailed;
    AdEvent<> interstitialShowSucceeded;
    AdEvent<Error> interstitialShowFailed;
    AdEvent<> interstitialClicked;
    AdEvent<> interstitialOpened;
    AdEvent<> interstitialClosed;
    AdEvent<std::string> interstitialInstanceReady;
    AdEvent<std::string, Error> interstitialInstanceLoadFailed;
    AdEvent<std::string, Error> interstitialInstanceShowFailed;
    AdEvent<std::string> interstitialInstanceClicked;
    AdEvent<std::string> interstitialInstanceOpened;
    AdEvent<std::string> interstitialInstanceClosed;

    // rewarded video
    AdEvent<> rewardedOpened;
    AdEvent<> rewardedClosed;
    AdEvent<bool> rewardedAvailabilityChanged;  // true: a video can be shown now
    AdEvent<> rewardedStarted;
    AdEvent<> rewardedEnded;
    AdEvent<Placement> rewardedRewarded;  // the user earned the reward; fires before rewardedClosed
    AdEvent<Error> rewardedShowFailed;
    AdEvent<Placement> rewardedClicked;
    AdEvent<std::string> rewardedInstanceOpened;
    AdEvent<std::string> rewardedInstanceClosed;
    AdEvent<std::string> rewardedInstanceLoaded;
    AdEvent<std::string> rewardedInstanceRewarded;
    AdEvent<std::string, Error> rewardedInstanceShowFailed;
    AdEvent<std::string> rewardedInstanceClicked;
    AdEvent<std::string, Error> rewardedInstanceLoadFailed;

    // banner
    AdEvent<> bannerLoaded;
    AdEvent<Error> bannerLoadFailed;
    AdEvent<> bannerClicked;
    AdEvent<> bannerScreenPresented;  // a full-screen page opened from the banner
    AdEvent<> bannerScreenDismissed;  // that page closed, back in the game
    AdEvent<> bannerLeftApplication;  // the click left the game (store, browser)

    AdEvent<ImpressionData> impressionSucceeded;
  };

  virtual ~AdsMediation() = default;

  // Starts the SDK for every ad kind. The key comes from configuration and is never logged. Returns
  // false (and stays uninitialised) for an empty key; a second init is ignored and returns false.
  virtual bool init(const std::string& appKey) = 0;
  virtual bool isInitialised() const = 0;
  // Writes the SDK's integration check to the log; harmless at any time.
  virtual void validateIntegration() = 0;
  virtual std::string version() const = 0;

  // Banner of the standard size. A loaded banner stays hidden until showBanner.
  virtual void loadBanner(BannerPosition position) = 0;
  virtual void showBanner() = 0;
  virtual void hideBanner() = 0;
  virtual void destroyBanner() = 0;  // a later loadBanner starts over

  // Interstitial: load one, then show it once by placement name. Nothing reloads by itself.
  virtual void loadInterstitial() = 0;
  virtual bool isInterstitialReady() const = 0;
  virtual void showInterstitial(const std::string& placementName) = 0;

  // Rewarded video: the SDK loads videos by itself after init and after each show.
  virtual bool isRewardedAvailable() const = 0;
  virtual void showRewarded(const std::string& placementName) = 0;

  // The application went to the background (true) or came back (false).
  virtual void onApplicationPause(bool paused) = 0;

  // Subscribe here; the events live as long as the network.
  virtual Events& events() = 0;
};

}  // namespace sdk
