/*
 * Builds the analytics name of a game event from a table indexed by the enum's value. Entries are
 * either a complete name or a prefix and suffix placed around a number.
 */
#include "services/RXAnalyticsEvent.h"

#include <array>

namespace game {

namespace {
// Prefix and suffix around N; events without a number have an empty suffix and no N.
struct Name {
  const char* prefix;
  const char* suffix;  // null: the name has no number
};
// Positions must follow RXAnalyticsEvent exactly; an entry inserted in the middle would shift the
// names of all later events.
const std::array<Name, 33> kNames{{
    {"DomainName", nullptr},
    {"VersionNo", nullptr},
    {"GameLaunch", nullptr},
    {"play_btn_click", nullptr},
    {"settings_btn_click", nullptr},
    {"rateus_btn_click", nullptr},
    {"rateus_in_game", nullptr},
    {"rateus_yes", nullptr},
    {"rateus_no", nullptr},
    {"moregames_btn_click", nullptr},
    {"exit_btn_click", nullptr},
    {"help_ban_click", nullptr},
    {"shop_open", nullptr},
    {"watch_video_UnlcokLVL", nullptr},
    {"watch_video_EarnCoins", nullptr},
    {"player_", "_purchased"},
    {"player_", "_selected"},
    {"vehicle_", "_purchased"},
    {"vehicle_", "_selected"},
    {"weapon_", "_purchased"},
    {"weapon_", "_selected"},
    {"tool_", "_purchased"},
    {"tool_", "_selected"},
    {"item_", "_purchased"},
    {"item_", "_selected"},
    {"iap_bundle_", "_purchased"},
    {"level_", "_play"},
    {"level_", "_failed"},
    {"level_", "_complete"},
    {"gamemode_", "_selected"},
    {"OnApplicationPause", nullptr},
    {"OnApplicationResume", nullptr},
    {"OnApplicationQuit", nullptr},
}};
}  // namespace

// WeaponPurchased is 19, so with number 7 it gives "weapon_7_purchased". For entries without a
// suffix the number is ignored. A negative number would keep its sign here; RXAnalyticsManager
// removes it beforehand.
std::string RXAnalyticsEventName(RXAnalyticsEvent e, int number) {
  const int i = int(e);
  if (i < 0 || i >= int(kNames.size())) return "unrecognized";
  const Name& n = kNames[std::size_t(i)];
  if (!n.suffix) return n.prefix;
  return std::string(n.prefix) + std::to_string(number) + n.suffix;
}

}  // namespace game
