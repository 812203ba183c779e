#pragma once
// The ids carried by the configuration document. Memory only: never stored, never logged.
#include <optional>
#include <string>

namespace game {

struct RXAdAnalyticsIDS {
  std::optional<std::string> _BriskoID;     // the analytics SDK key; absent when the document had none
  std::optional<std::string> _OneSignalID;  // push-service id; kept, not used
};

}  // namespace game
