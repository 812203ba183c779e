#pragma once
// Role: the cash-bundles screen, a persistent overlay. The offer popup and the menu's dialogs show
// its icon; the top bar's "+" and the menu's store button open it; offers bought from the popup,
// the menu or the mission outcome go through its unlock operation (the grant and its own button
// state). Reached with game::Partner<CashBundles>::get(); absent: the caller grants directly or skips.
#include <string>

namespace game {

class CashBundles {
 public:
  virtual ~CashBundles() = default;
  // The cross-promotion icons for the main menu when the stored "IsMainMenu" is 1.
  virtual void ShowIcon() = 0;
  virtual void ShowCashBundleScreen() = 0;
  // `type` "Unlock_All_Game", "Unlock_All_Weapons" or "Unlock_All_Levels".
  virtual void UnlockThroughCashBundles(const std::string& type) = 0;
};

}  // namespace game
