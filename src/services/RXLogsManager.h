#pragma once
// The in-house services' diagnostic line, one form everywhere:
//   "RXLogsManager: " + the caller's type name + ": " + text
// at information (DebugLog) or error (DebugLogError) level in the current world's log. Both always
// write. The caller's type name comes from the calling component (its typeName(), e.g. "RXAdsManager")
// or, from static code and plain objects, from an explicit name:
//   RXLogsManager::DebugLog(*this, "NoAds IAP Purchased.");              // inside a component
//   RXLogsManager::DebugLogError("RXAnalyticsServerController", text);   // static code
// The component itself sits in the first scene; Instance() finds it on first use and marks its
// object to survive scene loads. Writing a line does not need the instance.
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/WorldStatic.h"

namespace game {

class RXLogsManager : public engine::Component {
 public:
  static engine::WorldStatic<engine::Ref<RXLogsManager>> _instance;
  // The live instance: the stored one, else the first one found in the loaded scenes; may be null.
  static RXLogsManager* Instance();

  static void DebugLog(const engine::Component& thisClass, std::string_view logstring);
  static void DebugLog(std::string_view typeName, std::string_view logstring);
  static void DebugLogError(const engine::Component& thisClass, std::string_view logsstring);
  static void DebugLogError(std::string_view typeName, std::string_view logsstring);
};

}  // namespace game
