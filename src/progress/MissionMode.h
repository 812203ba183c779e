#pragma once
// The mode a mission plays in, settled once at mission start. keys::InfiniteMode is "No" for the
// campaign and "Yes" for the endless mode; a store that holds neither (a new player who started
// from the menu's start button never had it written) is read as the campaign and "No" is stored,
// so every later step of the mission (the fail step, the counters) knows which way to go.
#include <string>

namespace game {

// "No" or "Yes"; stores "No" (with one info line naming `who`) when the stored mode is neither.
std::string settleMissionMode(const std::string& who);

}  // namespace game
