#pragma once
// Role: the persistent top bar of the menus and missions (the player's cash, the cash-plus,
// settings and video buttons). Purchase grants refresh its cash text; panels that close hide it.
// Reached with game::Partner<TopBar>::get(); absent: the call is skipped.
namespace game {

class TopBar {
 public:
  virtual ~TopBar() = default;
  virtual void HideTopBar() = 0;
  virtual void RefreshCashText() = 0;  // shows the stored keys::Cash again
};

}  // namespace game
