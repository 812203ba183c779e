#pragma once
// The one place the game shows ads through: a banner, interstitials at named placements and rewarded
// videos, over the world's sdk::AdsMediation service. Once the stored keys::RXNoAds_inapp is non-zero,
// banners and interstitials stop; rewarded videos keep working. A persistent service: the first
// instance wins and survives scene loads; a later copy destroys its object. While it is the
// instance it plays the Ads role for the lower folders.
//
// Rewarded-video contract: ShowRewardedVideo with no video available does nothing at all (no video,
// no callback). With one available, the callback becomes the pending one (replacing any earlier)
// and the video is shown; when the SDK reports the reward the pending callback is called once with
// ("incentivized_result_complete", "RX_rewardedReceiveReward") and stays pending. A video closed,
// skipped or failing to show calls nothing.
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WorldStatic.h"
#include "roles/AdsRole.h"
#include "progress/StoredKeys.h"
#include "services/PlaceholderName.h"

namespace sdk {
class AdsMediation;
}

namespace game {

using OnRewardedComplete = std::function<void(const std::string& adState, const std::string& adTag)>;

class RXAdsManager : public engine::Component, public Ads {
 public:
  // --- settings and state ---
  std::string _appKey;         // the mediation SDK's application key; configuration (data/services.json)
  bool isRegistered = false;   // creation has run on this object
  OnRewardedComplete tmpOnRewardedComplete;  // callback of the last rewarded video shown; empty until then

  static inline const std::string noAdsString = keys::RXNoAds_inapp.name;
  static inline const std::string kRewardCompleteState = "incentivized_result_complete";
  static inline const std::string kRewardTag = "RX_rewardedReceiveReward";

  static engine::WorldStatic<engine::Ref<RXAdsManager>> _instance;
  // The stored instance, else the first one found in the loaded scenes (then kept and marked to
  // survive scene loads while playing); may be null.
  static RXAdsManager* Instance();

  // --- operations ---
  void showBanner();     // unless remove-ads is owned
  void hideBanner();     // always
  void destroyBanner() override;  // always; no banner is loaded again this run
  void ShowInterstitial(PlaceholderName placeholderName);
  bool HasRewardedVideo();
  void ShowRewardedVideo(PlaceholderName rewardedVideoPlacement, OnRewardedComplete rewardedcallback);
  bool IsNoAdsIAPPurchased();
  bool ShouldProceedForAds();

  // --- internal steps ---
  void initializeMediationAds();
  void InitializeMediationBanner();
  void RequestMediationInterstitial();
  engine::Routine RequestInterstitialCR();  // 1 s of real time, then RequestMediationInterstitial

  // --- lifecycle ---
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void reflect(engine::FieldVisitor& v) override;
  void operations(engine::OperationList& ops) override;

 private:
  sdk::AdsMediation* sdk() const;
  void subscribeToSdkEvents();
  void log(const std::string& text) const;
  bool subscribed_ = false;  // SDK handlers added once per component, however often it is enabled
};

}  // namespace game
