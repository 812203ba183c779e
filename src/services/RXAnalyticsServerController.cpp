/*
 * Fetches this application's configuration document and copies its settings into the analytics
 * manager. DownloadAllJsonData builds the address and starts the request, pollDownload collects
 * the answer, and applyResult chooses between that answer and the shipped resource. The fallback
 * goes through the manager, which loads the resource and hands its text back to
 * populateRXAnalyticsParamsFromFile. On either path a document that parses ends in
 * populateRXAnalyticsParamsFromResponse.
 */
#include "services/RXAnalyticsServerController.h"

#include <sstream>

#include "platform/engine/World.h"
#include "platform/sdk/UrlEncode.h"
#include "services/RXAllPluginsDonotDestroy.h"
#include "services/RXAnalyticConstants.h"
#include "services/RXAnalyticsManager.h"
#include "services/RXLogsManager.h"
#include "services/RXUtils.h"

namespace game {

engine::WorldStatic<engine::Event<>> RXAnalyticsServerController::onPopulateRXAdsParmsCallback;
engine::WorldStatic<std::shared_ptr<RXAnalyticsServerController>> RXAnalyticsServerController::_instance;

namespace {
const char* const kSelf = "RXAnalyticsServerController";
void info(const std::string& s) { RXLogsManager::DebugLog(kSelf, s); }
void error(const std::string& s) { RXLogsManager::DebugLogError(kSelf, s); }
}  // namespace

RXAnalyticsServerController& RXAnalyticsServerController::Instance() {
  auto& p = _instance.get();
  if (!p) p = std::make_shared<RXAnalyticsServerController>();
  return *p;
}

std::string RXAnalyticsServerController::loggable(const std::string& text) {
  if (auto doc = sdk::JsonNode::parse(text))
    return doc->maskedDump({RXAnalyticConstants::KEY_BriskoID, RXAnalyticConstants::KEY_OneSignalID});
  // Nothing can be masked in text that does not parse, and it might still contain an id, so only
  // its length is given.
  return "(" + std::to_string(text.size()) + " bytes, not JSON)";
}

bool RXAnalyticsServerController::DownloadAllJsonData(RXAnalyticsManager& manager) {
  (void)manager;
  // Drops a request still running from an earlier call, and makes downloading() false on the early
  // returns below.
  request_.reset();
  auto* plugins = RXAllPluginsDonotDestroy::Instance();
  baseURL = RXUtils::GetDomainStringFromEnum(plugins ? plugins->_domianNameURL : DomainName::NONE);
  // Also reached when a server is selected but its address has not been loaded yet, since those
  // settings are empty until then.
  if (baseURL.empty()) {
    error("Dear Developer Select Domain Name");
    return false;
  }
  if (!baseURLOverride.empty()) baseURL = baseURLOverride;
  // Checked after the override is taken, so an override has to meet the same rule as a configured
  // address.
  if (!RXUtils::IsAcceptableServerAddress(baseURL, allowLoopbackHttp)) {
    // Never send the request in the clear to an outside host.
    error("Configuration server address refused (https required): " + baseURL);
    return false;
  }
  auto& w = engine::World::current();
  // No slash is added here, so the base address must already end in one. Appending does not pile
  // up over repeated calls because baseURL is assigned afresh above.
  baseURL += RXAnalyticsURL;
  packagesURL = sdk::UrlEncode(w.app().identifier) + ".json";
  std::ostringstream number;
  number << w.random().Range(0.0f, 100.0f);
  lastRequestURL = baseURL + packagesURL + "?random=" + number.str();
  sdk::HttpClient client;
  if (auto* configured = w.service<sdk::HttpClient>()) client = *configured;
  request_ = std::make_unique<sdk::AsyncHttpRequest>(client, lastRequestURL, requestTimeoutSeconds);
  return true;
}

bool RXAnalyticsServerController::pollDownload(RXAnalyticsManager& manager) {
  if (!request_) return true;
  auto result = request_->poll();
  if (!result) return false;
  auto r = std::move(*result);
  // Released before the result is applied, so listeners called from there already see
  // downloading() as false, and the same answer cannot be applied twice.
  request_.reset();
  applyResult(r, manager);
  return true;
}

void RXAnalyticsServerController::applyResult(const sdk::HttpClient::Result& result, RXAnalyticsManager& manager) {
  // A non-zero status means the server did answer, for example with 404. Both failure branches
  // read the shipped resource; they differ in the level and text of the log lines.
  if (!result.ok && result.status != 0) {
    error(result.error);
    error("Package Name: " + packagesURL + " not Found On Server");
    manager.ReadJsonAdsDataFromFile();
    return;
  }
  if (!result.ok) {
    // No answer at all (offline, no such host, timed out) is the ordinary case of a game without
    // a network: the shipped configuration is read, and that is information, not an error.
    info(result.error + "; reading the shipped configuration");
    manager.ReadJsonAdsDataFromFile();
    return;
  }
  info("AllJsonData: " + loggable(result.body));
  // An answer that arrived but does not parse is only reported: the shipped resource is not read
  // and the manager keeps its settings.
  if (auto doc = sdk::JsonNode::parse(result.body)) {
    populateRXAnalyticsParamsFromResponse(*doc, manager);
  } else {
    error("Error in json response format");
  }
}

void RXAnalyticsServerController::populateRXAnalyticsParamsFromResponse(const sdk::JsonNode& json,
                                                                        RXAnalyticsManager& manager) {
  auto enabled = json[RXAnalyticConstants::KEY_AnalyticsEnabled].asBool();
  // A flag that yields no boolean counts as disabled. This returns before the manager is changed
  // or the event raised, so the SDK is not started from here.
  if (!enabled.value_or(false)) {
    info("Analytics are Disabled From Server Side");
    return;
  }
  manager._AnalyticsEnabled = true;
  info("Analytics are enabled From Server Side");
  // Without a boolean here the manager keeps its current debug setting.
  if (auto debug = json[RXAnalyticConstants::KEY_DebugMode].asBool()) manager._DebugMode = *debug;
  if (json.hasKey(RXAnalyticConstants::KEY_AnalyticsIDs)) {
    sdk::JsonNode ids = json[RXAnalyticConstants::KEY_AnalyticsIDs];
    RXAdAnalyticsIDS parsed;
    parsed._BriskoID = ids[RXAnalyticConstants::KEY_BriskoID].asString();
    parsed._OneSignalID = ids[RXAnalyticConstants::KEY_OneSignalID].asString();
    manager._adAnalyticsIDS = std::move(parsed);
  } else {
    error("Error in json response format");
    // Analytics stays enabled and the event is still raised, but without ids the manager neither
    // starts the SDK nor forwards events to it.
    manager._adAnalyticsIDS.reset();
  }
  // Raised last, because the manager's handler reads the enabled flag, the debug flag and the
  // Brisko id set above.
  auto& callback = onPopulateRXAdsParmsCallback.get();
  if (callback.listenerCount() > 0) callback.Invoke();
}

void RXAnalyticsServerController::populateRXAnalyticsParamsFromFile(const std::string& jsonAdsDataString,
                                                                    RXAnalyticsManager& manager) {
  if (auto doc = sdk::JsonNode::parse(jsonAdsDataString)) populateRXAnalyticsParamsFromResponse(*doc, manager);
  else PopulateRXAnalyticsParamsEmpty(manager);
}

// Stores ids that are present but empty, which the manager treats as having no id, and raises no
// event.
void RXAnalyticsServerController::PopulateRXAnalyticsParamsEmpty(RXAnalyticsManager& manager) {
  manager._AnalyticsEnabled = false;
  manager._DebugMode = false;
  manager._adAnalyticsIDS = RXAdAnalyticsIDS{std::string(), std::string()};
}

}  // namespace game
