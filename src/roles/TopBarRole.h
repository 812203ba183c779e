#pragma once
// Role: the persistent top bar of the menus and missions (the player's cash, the cash-plus,
// settings and video buttons). Purchase grants refresh its cash text; panels that close hide it;
// the menu's screens and the store screen switch its buttons.
// Reached with game::Partner<TopBar>::get(); absent: the call is skipped.
namespace engine { class GameObject; }

namespace game {

class TopBar {
 public:
  virtual ~TopBar() = default;
  virtual void ShowTopBar() = 0;
  virtual void HideTopBar() = 0;
  virtual void RefreshCashText() = 0;  // shows the stored keys::Cash again
  virtual void MoreGameBtnStatus(bool state) = 0;
  virtual void SettingBtnStatus(bool state) = 0;
  virtual void WatchVideoBtnStatus(bool state) = 0;
  // Opens the cash bundles screen (the bar's "+"); also the selection screens' buy actions.
  virtual void CashPlusBtnClick() = 0;
  // The bar's own object: overlays that hang beside it (the store screen) are drawn just below it.
  virtual engine::GameObject& topBarObject() = 0;
};

}  // namespace game
