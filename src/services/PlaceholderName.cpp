/*
 * Converts ad placements to and from their names through one table shared by both directions. The
 * table is ordered by enum value shifted up by one, so a new placement needs its name at the
 * matching position here.
 */
#include "services/PlaceholderName.h"

#include <array>

namespace game {

namespace {
const std::array<const char*, 21> kNames{
    "NONE", "MainMenuPlay", "LvlSelectNext", "ItemSelectNext", "GamePlayComplete", "GamePlayFail",
    "SettingsBtn", "HomeBtn", "RetryBtn", "PauseBtn", "Location1", "Location2", "Location3",
    "Location4", "MainMenuRewarded", "LvlSelectionRewarded", "ItemSelectionRewarded",
    "LvlRetryRewarded", "RewardedLocation1", "RewardedLocation2", "RewardedLocation3"};
}  // namespace

// GamePlayComplete is 3, so i is 4 and kNames[4] is returned; the last entry, index 20, belongs to
// RewardedLocation3.
std::string PlaceholderNameToString(PlaceholderName p) {
  const int i = int(p) + 1;  // NONE is -1
  if (i < 0 || i >= int(kNames.size())) return std::to_string(int(p));
  return kNames[std::size_t(i)];
}

bool PlaceholderNameFromString(const std::string& name, PlaceholderName& out) {
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (name == kNames[i]) {
      // Undoes the shift: index 0 becomes NONE (-1). Without a match, out keeps the caller's
      // value.
      out = PlaceholderName(int(i) - 1);
      return true;
    }
  return false;
}

}  // namespace game
