/*
 * Drives the ads mediation SDK and holds banners and interstitials back once the stored remove-ads
 * key is set. Awake settles which copy is the instance; OnEnable then subscribes to the SDK's
 * events and Start initialises it and requests the first ads, both only where isRegistered is set.
 * Subscribing ahead of Start lets the handlers hear what initialisation reports. An interstitial
 * request may fall back to the cross-promotion one and queues a reload, while a rewarded video
 * parks its callback in tmpOnRewardedComplete until the reward event runs it. The SDK is looked up
 * at each use, as the world may have none.
 */
#include "services/RXAdsManager.h"

#include "platform/engine/Prefs.h"
#include "platform/engine/World.h"
#include "platform/sdk/AdsMediation.h"
#include "roles/Partner.h"
#include "progress/SingleInstance.h"
#include "progress/StoredKeys.h"
#include "services/CrossPromoInterstitial.h"
#include "services/RXLogsManager.h"

namespace game {

engine::WorldStatic<engine::Ref<RXAdsManager>> RXAdsManager::_instance;

namespace {
std::string describe(const sdk::AdsMediation::Error& e) {
  return "code " + std::to_string(e.code) + ", description: " + e.description;
}
std::string describe(const sdk::AdsMediation::Placement& p) {
  return "placement " + p.name + ", reward name " + p.rewardName + ", reward amount " + std::to_string(p.rewardAmount);
}
}  // namespace

RXAdsManager* RXAdsManager::Instance() {
  auto& inst = _instance.get();
  // The object found is cached, so later calls skip the scene search; when none is found the
  // reference stays empty and the next call searches again.
  if (!inst) {
    auto& w = engine::World::current();
    if (auto* found = w.FindObjectOfType<RXAdsManager>()) {
      inst = found;
      if (w.app().isPlaying) w.DontDestroyOnLoad(found->gameObject());
    }
  }
  return inst.get();
}

sdk::AdsMediation* RXAdsManager::sdk() const { return world().service<sdk::AdsMediation>(); }
void RXAdsManager::log(const std::string& text) const { RXLogsManager::DebugLog(*this, text); }

void RXAdsManager::Awake() {
  // A copy instantiated from the live manager arrives registered; it goes without starting the SDK
  // or subscribing again.
  const bool copy = isRegistered;
  if (copy) world().Destroy(&gameObject());
  // The flag is tested first, so a copy that arrives registered never reaches claimInstance and
  // cannot compete for the instance slot.
  if (copy || !claimInstance(_instance, *this)) {
    // With the flag cleared, OnEnable and Start do nothing should they still run on this rejected
    // object.
    isRegistered = false;
    tmpOnRewardedComplete = nullptr;
    return;
  }
  world().DontDestroyOnLoad(gameObject());
  isRegistered = true;
  // Only the accepted instance gets this far, so a rejected copy cannot take the Ads role from it.
  Partner<Ads>::claim(this, this);
}

void RXAdsManager::OnEnable() {
  if (isRegistered) subscribeToSdkEvents();
}

void RXAdsManager::Start() {
  if (isRegistered) initializeMediationAds();
}

bool RXAdsManager::IsNoAdsIAPPurchased() {
  // The stored key is read at each call, so a purchase counts from the next request on, without a
  // restart.
  const bool owned = keys::RXNoAds_inapp.get() != 0;
  if (owned) log("NoAds IAP Purchased.");
  return owned;
}

bool RXAdsManager::ShouldProceedForAds() { return !IsNoAdsIAPPurchased(); }

// _appKey must be set before Start leads here, since init takes it and both load requests come
// after. The SDK is initialised even when remove-ads is owned, because rewarded videos still need
// it; the two load steps check ownership themselves.
void RXAdsManager::initializeMediationAds() {
  auto* ads = sdk();
  log("initializeMediationAds");
  log("Validating the mediation integration");
  log("Initialising the mediation SDK for banner, interstitial and rewarded video");
  if (!ads) {
    RXLogsManager::DebugLogError(*this, "No ads mediation SDK installed");
    return;
  }
  ads->validateIntegration();
  log("Mediation SDK version: " + ads->version());
  ads->init(_appKey);
  InitializeMediationBanner();
  RequestMediationInterstitial();
}

void RXAdsManager::InitializeMediationBanner() {
  if (!ShouldProceedForAds()) return;
  if (auto* ads = sdk()) ads->loadBanner(sdk::AdsMediation::BannerPosition::Top);
}

void RXAdsManager::RequestMediationInterstitial() {
  // Checked here as well as in ShowInterstitial, because the delayed reload arrives a second later
  // and remove-ads may have been bought in between.
  if (!ShouldProceedForAds()) return;
  if (auto* ads = sdk()) ads->loadInterstitial();
}

void RXAdsManager::showBanner() {
  if (!ShouldProceedForAds()) return;
  if (auto* ads = sdk()) ads->showBanner();
}

void RXAdsManager::hideBanner() {
  // There is no ownership check, so a banner already showing can still be taken down after
  // remove-ads is bought.
  if (auto* ads = sdk()) ads->hideBanner();
}

void RXAdsManager::destroyBanner() {
  if (auto* ads = sdk()) ads->destroyBanner();
}

void RXAdsManager::ShowInterstitial(PlaceholderName placeholderName) {
  if (IsNoAdsIAPPurchased()) return;
  const std::string placement = PlaceholderNameToString(placeholderName);
  log("ShowInterstitial requested: " + placement);
  auto* ads = sdk();
  // A world with no SDK takes the same path as an interstitial that is not ready, so the
  // cross-promotion one can stand in for both.
  if (ads && ads->isInterstitialReady()) {
    ads->showInterstitial(placement);
  } else {
    log("No interstitial ready: " + placement);
    if (auto* cross = CrossPromoInterstitial::Instance(); cross && cross->isInterstitialLoaded())
      cross->showInterstitial();
  }
  // Queued whether or not an ad was shown, so a request that found nothing ready also asks for the
  // next one. Only the remove-ads return above skips it.
  StartCoroutine(RequestInterstitialCR());
}

engine::Routine RXAdsManager::RequestInterstitialCR() {
  // Real time keeps the reload coming even while game time is stopped.
  co_await engine::WaitForSecondsRealtime{1.0f};
  RequestMediationInterstitial();
}

bool RXAdsManager::HasRewardedVideo() {
  auto* ads = sdk();
  return ads && ads->isRewardedAvailable();
}

void RXAdsManager::ShowRewardedVideo(PlaceholderName rewardedVideoPlacement, OnRewardedComplete rewardedcallback) {
  // Passing this check also means the SDK exists, which is why the show call below uses the
  // pointer without testing it.
  if (!HasRewardedVideo()) return;
  // Stored before the video is shown, so a reward reported from within showRewarded already finds
  // the new callback.
  tmpOnRewardedComplete = std::move(rewardedcallback);
  sdk()->showRewarded(PlaceholderNameToString(rewardedVideoPlacement));
}

void RXAdsManager::OnApplicationPause(bool paused) {
  log(std::string("OnApplicationPause: ") + (paused ? "paused" : "resumed"));
  if (auto* ads = sdk()) ads->onApplicationPause(paused);
}

void RXAdsManager::subscribeToSdkEvents() {
  auto* ads = sdk();
  // Without an SDK the flag stays false, so a later OnEnable tries again; once it is set, enabling
  // again cannot double the handlers.
  if (!ads || subscribed_) return;
  subscribed_ = true;
  auto& ev = ads->events();
  // Handlers outlive nothing: the SDK may outlast this component, so each checks it is still alive.
  engine::Ref<RXAdsManager> self(this);
  // These helpers each build a handler that holds its own copy of the text and of the reference,
  // so it stays usable after this method has returned and its locals are gone.
  auto say = [self](std::string text) {
    return [self, text] { if (self) self->log(text); };
  };
  auto sayError = [self](std::string text) {
    return [self, text](const sdk::AdsMediation::Error& e) { if (self) self->log(text + ": " + describe(e)); };
  };
  auto sayId = [self](std::string text) {
    return [self, text](const std::string& id) { if (self) self->log(text + ": instance " + id); };
  };
  auto sayIdError = [self](std::string text) {
    return [self, text](const std::string& id, const sdk::AdsMediation::Error& e) {
      if (self) self->log(text + ": instance " + id + ", " + describe(e));
    };
  };

  // rewarded video
  ev.rewardedOpened.subscribe(say("rewarded video opened"));
  ev.rewardedClosed.subscribe(say("rewarded video closed"));
  ev.rewardedAvailabilityChanged.subscribe([self](bool available) {
    if (self) self->log(std::string("rewarded video availability changed: ") + (available ? "true" : "false"));
  });
  ev.rewardedStarted.subscribe(say("rewarded video started"));
  ev.rewardedEnded.subscribe(say("rewarded video ended"));
  ev.rewardedRewarded.subscribe([self](const sdk::AdsMediation::Placement& p) {
    if (!self) return;
    // Copy first: the callback may show another video and replace the pending one.
    if (OnRewardedComplete cb = self->tmpOnRewardedComplete) cb(kRewardCompleteState, kRewardTag);
    // Tested a second time because the callback may have destroyed this component. With no
    // callback pending, the reward is still logged.
    if (self) self->log("rewarded video rewarded: " + describe(p));
  });
  ev.rewardedShowFailed.subscribe(sayError("rewarded video show failed"));
  ev.rewardedClicked.subscribe([self](const sdk::AdsMediation::Placement& p) {
    if (self) self->log("rewarded video clicked: " + describe(p));
  });
  ev.rewardedInstanceOpened.subscribe(sayId("rewarded video instance opened"));
  ev.rewardedInstanceClosed.subscribe(sayId("rewarded video instance closed"));
  ev.rewardedInstanceLoaded.subscribe(sayId("rewarded video instance loaded"));
  ev.rewardedInstanceRewarded.subscribe(sayId("rewarded video instance rewarded"));
  ev.rewardedInstanceShowFailed.subscribe(sayIdError("rewarded video instance show failed"));
  ev.rewardedInstanceClicked.subscribe(sayId("rewarded video instance clicked"));
  ev.rewardedInstanceLoadFailed.subscribe(sayIdError("rewarded video instance load failed"));

  // interstitial
  ev.interstitialReady.subscribe(say("interstitial ready"));
  ev.interstitialLoadFailed.subscribe(sayError("interstitial load failed"));
  ev.interstitialShowSucceeded.subscribe(say("interstitial show succeeded"));
  ev.interstitialShowFailed.subscribe(sayError("interstitial show failed"));
  ev.interstitialClicked.subscribe(say("interstitial clicked"));
  ev.interstitialOpened.subscribe(say("interstitial opened"));
  ev.interstitialClosed.subscribe(say("interstitial closed"));
  ev.interstitialInstanceReady.subscribe(sayId("interstitial instance ready"));
  ev.interstitialInstanceLoadFailed.subscribe(sayIdError("interstitial instance load failed"));
  ev.interstitialInstanceShowFailed.subscribe(sayIdError("interstitial instance show failed"));
  ev.interstitialInstanceClicked.subscribe(sayId("interstitial instance clicked"));
  ev.interstitialInstanceOpened.subscribe(sayId("interstitial instance opened"));
  ev.interstitialInstanceClosed.subscribe(sayId("interstitial instance closed"));

  // banner
  ev.bannerLoaded.subscribe(say("banner loaded"));
  ev.bannerLoadFailed.subscribe(sayError("banner load failed"));
  ev.bannerClicked.subscribe(say("banner clicked"));
  ev.bannerScreenPresented.subscribe(say("banner screen presented"));
  ev.bannerScreenDismissed.subscribe(say("banner screen dismissed"));
  ev.bannerLeftApplication.subscribe(say("banner left application"));

  ev.impressionSucceeded.subscribe([self](const sdk::AdsMediation::ImpressionData& d) {
    if (self) self->log("impression succeeded: " + d.text + ", raw data: " + d.rawData);
  });
}

void RXAdsManager::reflect(engine::FieldVisitor& v) {
  // This is the flag Awake reads to recognise a copy of the live manager; the key and the pending
  // callback are not listed.
  v.field("isRegistered", isRegistered);
}

void RXAdsManager::operations(engine::OperationList& ops) {
  // Takes a placement by name or by number: "RetryBtn" and 7 give the same value. A number outside
  // the enumeration is passed on as it is, so 50 reaches the SDK as "50"; an argument of any other
  // type gives NONE.
  auto placement = [](const engine::OperationArg& a) {
    PlaceholderName p = PlaceholderName::NONE;
    if (auto* s = std::get_if<std::string>(&a)) PlaceholderNameFromString(*s, p);
    else if (auto* i = std::get_if<int>(&a)) p = PlaceholderName(*i);
    return p;
  };
  ops.add("showBanner", [this](const engine::OperationArg&) { showBanner(); });
  ops.add("hideBanner", [this](const engine::OperationArg&) { hideBanner(); });
  ops.add("destroyBanner", [this](const engine::OperationArg&) { destroyBanner(); });
  // Goes through the public method, so the remove-ads check, the fallback and the queued reload
  // apply to a driver's request too.
  ops.add("ShowInterstitial", [this, placement](const engine::OperationArg& a) { ShowInterstitial(placement(a)); });
  // A driver-started video pays nothing: the callback only logs what it was handed.
  ops.add("ShowRewardedVideo", [this, placement](const engine::OperationArg& a) {
    engine::Ref<RXAdsManager> self(this);
    ShowRewardedVideo(placement(a), [self](const std::string& state, const std::string& tag) {
      if (self) self->log("Rewarded callback: " + state + ", " + tag);
    });
  });
}

}  // namespace game
