#pragma once
// Every credit and debit the selection screens make to the stored keys::Cash: one read-modify-write
// that stops at the 32-bit limits instead of wrapping, followed by a refresh of the top bar's
// cash text (when the top bar exists), so the bar never shows a stale balance.
#include <cstdint>

namespace game {

class CashLedger {
 public:
  // a + b, held within the 32-bit signed range.
  static int32_t SaturatingAdd(int32_t a, int64_t b);
  // Adds `amount` (may be negative) to the stored cash read now; returns the new balance.
  static int32_t Credit(int64_t amount);
  // Takes `price` from the stored cash; the caller has checked that the cash covers it.
  static int32_t Debit(int32_t price);
  // The top bar shows the stored cash again; skipped when there is no top bar.
  static void RefreshTopBar();
};

}  // namespace game
