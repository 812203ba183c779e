/*
 * Bounds stored numbers before they serve as indices, logging a warning only when the value
 * changes.
 */
#include "progress/StoredIndex.h"

#include "platform/engine/Log.h"

namespace game {

int clampIndex(int value, int lo, int hi, const std::string& who, const std::string& what) {
  // With lo 0 and hi -1 the result is 0, which is still no valid index into an empty array.
  if (hi < lo) hi = lo;
  const int used = value < lo ? lo : (value > hi ? hi : value);
  if (used != value)
    engine::Log::current().warning(who + ": " + what + " " + std::to_string(value) + " is outside " +
                                   std::to_string(lo) + ".." + std::to_string(hi) + "; using " +
                                   std::to_string(used));
  return used;
}

int readClampedIndex(const keys::IntKey& key, int lo, int hi, const std::string& who) {
  return clampIndex(key.get(), lo, hi, who, key.name);
}

}  // namespace game
