/*
 * Changes the player's cash and then refreshes the top bar, if one is registered.
 */
#include "frontend/CashLedger.h"

#include "frontend/MainMenuScreens.h"

#include "progress/Money.h"
#include "roles/Partner.h"
#include "progress/StoredKeys.h"
#include "roles/TopBarRole.h"

namespace game {

int32_t CashLedger::SaturatingAdd(int32_t a, int64_t b) { return saturatingAdd(a, b); }

int32_t CashLedger::Credit(int64_t amount) {
  const int32_t now = addCash(amount);
  RefreshTopBar();
  return now;
}

// Widened before negating, because the lowest int32_t has no positive counterpart in 32 bits.
int32_t CashLedger::Debit(int32_t price) { return Credit(-int64_t(price)); }

void CashLedger::RefreshTopBar() {
  if (auto* bar = Partner<TopBar>::get()) bar->RefreshCashText();
}

}  // namespace game
