#pragma once
// The cash-bundles store screen, a persistent overlay: the menus, the top bar's "+" and the
// dialogs reach it through Partner<CashBundlesRole> and skip the call when it is absent.
namespace game {

class CashBundlesRole {
 public:
  virtual ~CashBundlesRole() = default;
  virtual void ShowCashBundleScreen() = 0;
  // Shows the cross-promotion icons for the main menu when the stored "IsMainMenu" is 1.
  virtual void ShowIcon() = 0;
  virtual void UnlockALLSuccess() = 0;
  virtual void UnlockAllWeaponsSuccess() = 0;
};

}  // namespace game
