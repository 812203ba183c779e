#pragma once
// The remote services configuration: builds the request for this application's document on the
// selected configuration server, reads the answer (or the shipped "AnalyticsData" fallback) and
// applies it to the analytics manager.
//
// The request runs on a worker thread (sdk::AsyncHttpRequest) so the frame loop never waits for the
// network; the manager polls it every frame and the result is applied on the main thread in the
// first frame after it arrives. Total timeout: requestTimeoutSeconds (10 s; tests shorten it).
// Only https addresses are requested (http only to a loopback test server); a certificate that does
// not verify is a network failure, so the shipped resource decides.
// Documents are logged with the two ids masked; the ids live in memory only.
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Event.h"
#include "platform/engine/WorldStatic.h"
#include "platform/sdk/AsyncHttpRequest.h"
#include "platform/sdk/JsonNode.h"

namespace game {

class RXAnalyticsManager;

class RXAnalyticsServerController {
 public:
  std::string baseURL;                        // the base address, then with RXAnalyticsURL appended
  std::string packagesURL;                    // the document's file name: identifier + ".json"
  std::string RXAnalyticsURL = "RXAnalytics/";
  double requestTimeoutSeconds = 10.0;        // total, connection and TLS included
  // Also accept http://127.0.0.1 addresses (tests, the scenario driver's local server).
  bool allowLoopbackHttp = false;
  std::string lastRequestURL;                 // the address of the last request made
  // Non-empty: used instead of the selected server's base address (FPSGAME_CONFIG_BASE_URL, the
  // driver's local server). A selector of NONE still makes no request.
  std::string baseURLOverride;

  // Raised after a document with analytics enabled has been applied. Main thread only.
  static engine::WorldStatic<engine::Event<>> onPopulateRXAdsParmsCallback;

  static engine::WorldStatic<std::shared_ptr<RXAnalyticsServerController>> _instance;
  static RXAnalyticsServerController& Instance();  // created on first use, one per world

  // Starts the fetch-and-apply step. Returns true when a request is now running (poll it with
  // pollDownload); false when the step already ended (no server selected, bad address).
  bool DownloadAllJsonData(RXAnalyticsManager& manager);
  // Non-blocking. Returns true once the running request has ended and its result was applied
  // (or when no request runs).
  bool pollDownload(RXAnalyticsManager& manager);
  bool downloading() const { return request_ != nullptr; }

  void populateRXAnalyticsParamsFromResponse(const sdk::JsonNode& json, RXAnalyticsManager& manager);
  void populateRXAnalyticsParamsFromFile(const std::string& jsonAdsDataString, RXAnalyticsManager& manager);
  void PopulateRXAnalyticsParamsEmpty(RXAnalyticsManager& manager);

  // The document as it may be logged: compact JSON with "BriskoID" and "OneSignalID" masked, or a
  // length note for text that is not JSON.
  static std::string loggable(const std::string& text);

 private:
  void applyResult(const sdk::HttpClient::Result& result, RXAnalyticsManager& manager);
  std::unique_ptr<sdk::AsyncHttpRequest> request_;
};

}  // namespace game
