#pragma once
// Names used by the remote services configuration: the shipped fallback resource and the JSON keys.
#include <string>

namespace game {

struct RXAnalyticConstants {
  static inline const std::string FILE_PATH_AnalyticData = "AnalyticsData";
  static inline const std::string KEY_AnalyticsEnabled = "AnalyticsEnabled";
  static inline const std::string KEY_DebugMode = "DebugMode";
  static inline const std::string KEY_AnalyticsIDs = "AnalyticsIDs";
  static inline const std::string KEY_BriskoID = "BriskoID";
  static inline const std::string KEY_OneSignalID = "OneSignalID";
  static inline const std::string KEY_Brisko = "Brisko";  // not read
};

}  // namespace game
