#include "frontend/CashLedger.h"

#include <limits>

#include "frontend/MainMenuScreens.h"

#include "progress/Partner.h"
#include "progress/StoredKeys.h"
#include "progress/TopBarRole.h"

namespace game {

int32_t CashLedger::SaturatingAdd(int32_t a, int64_t b) {
  const int64_t lo = std::numeric_limits<int32_t>::min();
  const int64_t hi = std::numeric_limits<int32_t>::max();
  // b itself may be far outside the 32-bit range; clamp it first so the sum cannot overflow.
  if (b > hi - lo) b = hi - lo;
  if (b < lo - hi) b = lo - hi;
  int64_t sum = int64_t(a) + b;
  if (sum > hi) return int32_t(hi);
  if (sum < lo) return int32_t(lo);
  return int32_t(sum);
}

int32_t CashLedger::Credit(int64_t amount) {
  int32_t now = SaturatingAdd(keys::Cash.get(), amount);
  keys::Cash.set(now);
  RefreshTopBar();
  return now;
}

int32_t CashLedger::Debit(int32_t price) { return Credit(-int64_t(price)); }

void CashLedger::RefreshTopBar() {
  if (auto* bar = Partner<TopBar>::get()) bar->RefreshCashText();
}

}  // namespace game
