#pragma once
// A driver scene for focused store checks: a stand-in top bar (cash counter, "+" opening the
// cash-bundles overlay, a watch-video button) and the store's persistent in-game store screen
// (scenes/InAppStoreScreen.h), shown from the start. Layout (names are the driver's addresses):
//   TopBarCanvas
//     TopBar                     StoreTestTopBar; children CashText (cashPlusButton), PlusButton,
//                                WatchVideoButton
//   InAppStoreCanvas             the in-game store screen (InAppStore/PanelMain/CashBox_<j>/Buy, ...)
namespace engine {
class World;
}

namespace driver {

class StoreTestScene {
 public:
  static void build(engine::World& w);
};

}  // namespace driver
