#pragma once
// Role: the persistent top bar as the cash-bundles screen needs it (the store overlay is drawn just
// below it, and it hides its watch-video button while the store is open). The top bar's single
// instance claims it: game::Partner<CashBundlesTopBar>::claim(this, this).
namespace engine {
class GameObject;
}

namespace game {

class CashBundlesTopBar {
 public:
  virtual ~CashBundlesTopBar() = default;
  virtual engine::GameObject& topBarObject() = 0;
  virtual void SetWatchVideoButtonShown(bool shown) = 0;
};

}  // namespace game
