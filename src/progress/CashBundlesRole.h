#pragma once
// Role: the cash-bundles screen. The offer popup shows its icon; offers bought from the popup or
// the mission outcome go through its unlock operation (the grant and its own button state).
// Reached with game::Partner<CashBundles>::get(); absent: the caller grants directly or skips.
#include <string>

namespace game {

class CashBundles {
 public:
  virtual ~CashBundles() = default;
  virtual void ShowIcon() = 0;
  // `type` "Unlock_All_Game", "Unlock_All_Weapons" or "Unlock_All_Levels".
  virtual void UnlockThroughCashBundles(const std::string& type) = 0;
};

}  // namespace game
