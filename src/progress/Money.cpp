#include "progress/Money.h"

#include <limits>

#include "progress/StoredKeys.h"

namespace game {

namespace {
int32_t clamp32(int64_t v) {
  if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}
}  // namespace

int32_t saturatingAdd(int64_t a, int64_t b) {
  // Callers pass 32-bit values or sums of a few of them; clamp first so the sum cannot overflow.
  const int64_t lim = int64_t(1) << 40;
  a = a > lim ? lim : (a < -lim ? -lim : a);
  b = b > lim ? lim : (b < -lim ? -lim : b);
  return clamp32(a + b);
}

int32_t saturatingMul(int32_t a, int32_t b) { return clamp32(int64_t(a) * int64_t(b)); }

int32_t addCash(int64_t delta) {
  const int32_t balance = saturatingAdd(keys::Cash.get(), delta);
  keys::Cash.set(balance);
  return balance;
}

}  // namespace game
