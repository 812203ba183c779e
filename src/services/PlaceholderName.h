#pragma once
// Ad placements. The name of each value is the placement name handed to the ads SDK.
#include <cstdint>
#include <string>

namespace game {

enum class PlaceholderName : std::int32_t {
  NONE = -1,
  MainMenuPlay = 0,
  LvlSelectNext = 1,
  ItemSelectNext = 2,
  GamePlayComplete = 3,
  GamePlayFail = 4,
  SettingsBtn = 5,
  HomeBtn = 6,
  RetryBtn = 7,
  PauseBtn = 8,
  Location1 = 9,
  Location2 = 10,
  Location3 = 11,
  Location4 = 12,
  MainMenuRewarded = 13,
  LvlSelectionRewarded = 14,
  ItemSelectionRewarded = 15,
  LvlRetryRewarded = 16,
  RewardedLocation1 = 17,
  RewardedLocation2 = 18,
  RewardedLocation3 = 19,
};

// "GamePlayComplete" for GamePlayComplete; a value outside the enumeration gives its decimal number.
std::string PlaceholderNameToString(PlaceholderName p);
// The value whose name is `name`; false when no value has it.
bool PlaceholderNameFromString(const std::string& name, PlaceholderName& out);

}  // namespace game
