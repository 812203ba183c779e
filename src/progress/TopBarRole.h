#pragma once
// The persistent top bar as the screens below the HUD folder switch it (the mission's objectives
// and panels, the menu's screens). Reached through Partner<TopBarRole>; its cash text is
// CashTextRole.
namespace game {

class TopBarRole {
 public:
  virtual ~TopBarRole() = default;
  virtual void ShowTopBar() = 0;
  virtual void HideTopBar() = 0;
  virtual void MoreGameBtnStatus(bool state) = 0;
  virtual void SettingBtnStatus(bool state) = 0;
  virtual void WatchVideoBtnStatus(bool state) = 0;
  // Opens the cash bundles screen (the bar's "+"); also called by the selection screens' buy actions.
  virtual void CashPlusBtnClick() = 0;
};

}  // namespace game
