/*
 * Checks game events against the applied configuration and passes their names to the world's
 * sdk::Analytics service. Awake settles which object is the instance, OnEnable subscribes to the
 * configuration-applied event, Start asks the server controller for the document, and Update polls
 * until that step has ended. The controller writes the flags and ids straight into this object and
 * then raises the event, whose handler starts the SDK. All of that happens inside the poll, so the
 * start-up events logged right after it come after the SDK start.
 */
#include "services/RXAnalyticsManager.h"

#include <cstdlib>
#include <limits>

#include "platform/engine/World.h"
#include "platform/sdk/Analytics.h"
#include "roles/Partner.h"
#include "progress/SingleInstance.h"
#include "services/RXAllPluginsDonotDestroy.h"
#include "services/RXAnalyticConstants.h"
#include "services/RXAnalyticsServerController.h"
#include "services/RXLogsManager.h"

namespace game {

engine::WorldStatic<engine::Ref<RXAnalyticsManager>> RXAnalyticsManager::_instance;

RXAnalyticsManager* RXAnalyticsManager::Instance() {
  auto& inst = _instance.get();
  if (!inst) {
    auto& w = engine::World::current();
    if (auto* found = w.FindObjectOfType<RXAnalyticsManager>()) {
      inst = found;
      if (w.app().isPlaying) w.DontDestroyOnLoad(found->gameObject());
    }
  }
  return inst.get();
}

void RXAnalyticsManager::Awake() {
  // A copy instantiated from the live manager arrives registered and holding the original's
  // subscription id; it is not the instance, so it keeps neither (its OnDestroy must not take the
  // original's handler away).
  const bool copy = isRegistered;
  if (copy) world().Destroy(&gameObject());
  // The copy test comes first, so a copy never tries to claim the instance. Clearing the three
  // fields turns the rest of the lifecycle off for the losing object: OnEnable and Start return on
  // isRegistered, Update on startupPending_, and OnDisable on a zero handlerId_.
  if (copy || !claimInstance(_instance, *this)) {
    isRegistered = false;
    handlerId_ = 0;
    startupPending_ = false;
    return;
  }
  world().DontDestroyOnLoad(gameObject());
  isRegistered = true;
  Partner<Analytics>::claim(this, this);
}

void RXAnalyticsManager::OnEnable() {
  // Subscribing again while an id is held would overwrite that id, and the first listener could
  // then no longer be removed.
  if (!isRegistered || handlerId_) return;
  engine::Ref<RXAnalyticsManager> self(this);
  handlerId_ = RXAnalyticsServerController::onPopulateRXAdsParmsCallback->AddListener([self] {
    if (self) self->RXAnalyticsServerController_onPopulateRXAdsParmsCallback();
  });
}

void RXAnalyticsManager::OnDisable() {
  if (!handlerId_) return;
  RXAnalyticsServerController::onPopulateRXAdsParmsCallback->RemoveListener(handlerId_);
  // A zero id lets OnDestroy call this again without effect and lets a later OnEnable subscribe
  // anew.
  handlerId_ = 0;
}

void RXAnalyticsManager::OnDestroy() {
  OnDisable();
  releaseInstance(_instance, *this);
  Partner<Analytics>::release(this);
}

void RXAnalyticsManager::Start() {
  if (!isRegistered) return;
  // Set before the request so that both ways out, the immediate one below and the one in Update,
  // end in logStartupEvents, which clears it.
  startupPending_ = true;
  GetAdsJson();
  if (!RXAnalyticsServerController::Instance().downloading()) logStartupEvents();
}

void RXAnalyticsManager::Update() {
  if (!startupPending_) return;
  // pollDownload also returns true when no request exists, so the pending flag is what keeps the
  // start-up events from being logged again every frame.
  if (RXAnalyticsServerController::Instance().pollDownload(*this)) logStartupEvents();
}

// Events are not queued: if the configuration step left analytics disabled, LogEvent drops all
// three and they are not sent later.
void RXAnalyticsManager::logStartupEvents() {
  startupPending_ = false;
  auto* plugins = RXAllPluginsDonotDestroy::Instance();
  const DomainName selector = plugins ? plugins->_domianNameURL : DomainName::NONE;
  LogEvent("GameLaunch_" + world().app().identifier);
  LogEvent("VersionNo_" + world().app().version);
  LogEvent("DomainName_" + DomainNameToString(selector));
}

void RXAnalyticsManager::OnApplicationQuit() { LogEvent("OnApplicationQuit"); }

void RXAnalyticsManager::GetAdsJson() { RXAnalyticsServerController::Instance().DownloadAllJsonData(*this); }

void RXAnalyticsManager::ReadJsonAdsDataFromFile() {
  auto text = engine::Resources::LoadText(RXAnalyticConstants::FILE_PATH_AnalyticData);
  // A missing resource leaves the flags and ids as they were, whereas text that does not parse
  // resets them to disabled.
  if (!text) {
    RXLogsManager::DebugLogError(*this, "ReadJsonAdsDataFromFile() Analytics Json Data Not Found");
    return;
  }
  RXLogsManager::DebugLog(*this, "jsonString: " + RXAnalyticsServerController::loggable(*text));
  RXAnalyticsServerController::Instance().populateRXAnalyticsParamsFromFile(*text, *this);
}

// --- events ---

void RXAnalyticsManager::LogEvent(const std::string& EventName) {
  // An event passes three gates: registration, the enabled flag, then a non-empty Brisko id. The
  // debug line is written before the id test, so with _DebugMode on an event can show in the log
  // without reaching the SDK.
  if (!isRegistered) {
    RXLogsManager::DebugLogError(*this, "LOAD SPLASH SCREEN ANALYTICS NOT WORKING...");
    return;
  }
  if (!ShouldProceedForAnalytics()) return;
  if (_DebugMode) RXLogsManager::DebugLog(*this, "RXAnalytics EVENT: " + EventName);
  if (ShouldProceedForBrisko()) {
    if (auto* sdk = world().service<sdk::Analytics>()) sdk->logEvent(EventName);
  }
}

void RXAnalyticsManager::LogEvent(RXAnalyticsEvent e) { LogEvent(getStringFromEventType(e, 0)); }

// Drops the sign before the name is built, so -3 and 3 give the same event name.
void RXAnalyticsManager::LogEvent(RXAnalyticsEvent e, int number) {
  // |INT_MIN| does not fit; it is as far from a valid item number as INT_MAX.
  const int magnitude = number == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : std::abs(number);
  LogEvent(getStringFromEventType(e, magnitude));
}

std::string RXAnalyticsManager::getStringFromEventType(RXAnalyticsEvent e, int number) {
  return RXAnalyticsEventName(e, number);
}

bool RXAnalyticsManager::ShouldProceedForAnalytics() {
  if (!_AnalyticsEnabled) RXLogsManager::DebugLog(*this, "Analytics are disabled From Server");
  return _AnalyticsEnabled;
}

bool RXAnalyticsManager::ShouldProceedForBrisko() {
  // Tested from the outside in, so neither optional is read while empty. The last test catches the
  // empty strings that PopulateRXAnalyticsParamsEmpty stores.
  const bool hasKey = _adAnalyticsIDS && _adAnalyticsIDS->_BriskoID && !_adAnalyticsIDS->_BriskoID->empty();
  if (!hasKey) RXLogsManager::DebugLog(*this, "Brisko Id empty");
  return _AnalyticsEnabled && hasKey;
}

void RXAnalyticsManager::IntializeBrisko() {
  if (!_adAnalyticsIDS || !_adAnalyticsIDS->_BriskoID || _adAnalyticsIDS->_BriskoID->empty()) {
    RXLogsManager::DebugLog(*this, "Brisko Id empty");
    return;
  }
  auto* sdk = world().service<sdk::Analytics>();
  // Once the SDK runs, a later configuration with another id or debug flag does not reach it; the
  // values of the first start stay in force.
  if (!sdk || sdk->isStarted()) return;
  sdk::Analytics::Options options;
  options.crashReporting = true;
  options.logging = _DebugMode;
  options.logLevel = sdk::Analytics::LogLevel::Verbose;
  sdk->start(*_adAnalyticsIDS->_BriskoID, options);
}

void RXAnalyticsManager::RXAnalyticsServerController_onPopulateRXAdsParmsCallback() {
  if (ShouldProceedForAnalytics()) IntializeBrisko();
}

void RXAnalyticsManager::reflect(engine::FieldVisitor& v) {
  v.field("isRegistered", isRegistered);
  v.field("_AnalyticsEnabled", _AnalyticsEnabled);
  v.field("_DebugMode", _DebugMode);
}

void RXAnalyticsManager::operations(engine::OperationList& ops) {
  ops.add("LogEvent", [this](const engine::OperationArg& a) {
    // An argument that holds no string is ignored.
    if (auto* s = std::get_if<std::string>(&a)) LogEvent(*s);
  });
}

}  // namespace game
