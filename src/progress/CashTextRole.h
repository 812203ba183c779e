#pragma once
// The cash display that purchases, rewards and the menu refresh after changing "Cash": the
// persistent top bar's total. Reached through Partner<CashTextRole>; skipped when no bar lives.
namespace game {

class CashTextRole {
 public:
  virtual ~CashTextRole() = default;
  // Shows the stored cash now.
  virtual void RefreshTotalCoinsTxt() = 0;
};

}  // namespace game
