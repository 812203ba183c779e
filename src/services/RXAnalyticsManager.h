#pragma once
// Turns game events into analytics event names and forwards them to the analytics SDK (the world's
// sdk::Analytics service). Until a configuration with analytics enabled has been applied every event
// is dropped. A persistent service: the first instance wins and survives scene loads; a later copy
// destroys its object. While it is the instance it plays the Analytics role for the lower folders.
//
// Start-up: when it first runs it starts the configuration step (RXAnalyticsServerController); the
// request runs off the frame thread, and in the first frame after its result is applied the three
// start-up events are logged ("GameLaunch_<id>", "VersionNo_<version>", "DomainName_<selector>").
// When the step ends at once (no server selected) they are logged in that same Start.
#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/WorldStatic.h"
#include "roles/AnalyticsRole.h"
#include "services/RXAdAnalyticsIDS.h"
#include "services/RXAnalyticsEvent.h"

namespace game {

class RXAnalyticsManager : public engine::Component, public Analytics {
 public:
  // --- state ---
  bool isRegistered = false;     // creation has run on this object; events before that are refused
  bool _AnalyticsEnabled = false;
  bool _DebugMode = false;
  std::optional<RXAdAnalyticsIDS> _adAnalyticsIDS;  // from the configuration; memory only

  static engine::WorldStatic<engine::Ref<RXAnalyticsManager>> _instance;
  // The stored instance, else the first one found in the loaded scenes (then kept and marked to
  // survive scene loads while playing); may be null.
  static RXAnalyticsManager* Instance();

  // --- events ---
  void LogEvent(const std::string& EventName) override;
  void LogEvent(RXAnalyticsEvent e);              // number 0
  void LogEvent(RXAnalyticsEvent e, int number);  // |number|
  static std::string getStringFromEventType(RXAnalyticsEvent e, int number);

  bool ShouldProceedForAnalytics();
  bool ShouldProceedForBrisko();
  void IntializeBrisko();  // starts the SDK at most once per run
  void RXAnalyticsServerController_onPopulateRXAdsParmsCallback();

  // --- configuration step (see RXAnalyticsServerController) ---
  // Starts the request for the document; the result is applied from Update.
  void GetAdsJson();
  void ReadJsonAdsDataFromFile();
  bool startupPending() const { return startupPending_; }  // the start-up events are still to come

  // --- lifecycle ---
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  void OnApplicationQuit() override;
  void OnDestroy() override;
  void reflect(engine::FieldVisitor& v) override;
  void operations(engine::OperationList& ops) override;

 private:
  void logStartupEvents();
  engine::Event<>::Id handlerId_ = 0;  // subscription to the configuration-applied event
  bool startupPending_ = false;
};

}  // namespace game
