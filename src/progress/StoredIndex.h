#pragma once
// Indices read from the store (an environment, a level, a team member, a price step) reach arrays:
// a stored value outside the range is never used as it is. It is clamped into [lo, hi] and one
// warning names the key (or what the caller passes as `what`), the value found and the value used.
#include <string>

#include "progress/StoredKeys.h"

namespace game {

// `value` clamped into [lo, hi] (hi < lo is treated as hi = lo); warns "<who>: <what> <value> is
// outside <lo>..<hi>; using <used>" when it had to clamp.
int clampIndex(int value, int lo, int hi, const std::string& who, const std::string& what);
// The key read with its default, then clamped as above (what = the key's name).
int readClampedIndex(const keys::IntKey& key, int lo, int hi, const std::string& who);

// Campaign addressing: six environments of twenty levels, both 0-based.
inline constexpr int kEnvironmentCount = 6;
inline constexpr int kLevelCount = 20;
// The mission reads the environment and level once, in MissionRequest::fromStore.

}  // namespace game
