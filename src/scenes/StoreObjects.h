#pragma once
// The persistent objects of the store, made once per world by the scenes that start the services:
// the store adapter and its result hub, the cash kit's manager, the in-game store screen, and the cash-bundles overlay with
// one purchase button per product it sells. Also installs an in-memory sandbox in-app store when
// the world has no in-app store yet (the app installs the one with a ledger file first).
//
// Layout (names are the driver's addresses; every root survives scene loads):
//   StorePurchaser               StorePurchaser (IAP_SKUS: every catalogue product)
//   RXIAPListener                RXIAPListener
//   cashBundlesManager           cashBundlesManager
//   CashBundlesCanvas            Canvas, CashBundlesScreen
//     StoreRoot [inactive]       the overlay (_UIRoot)
//       ClaimFreeBtn  ThreeVideosBtn  WatchVideoBtn  CloseBtn
//       Product_<id>             RXIAPButton for <id>; child Price (Text); success -> InAppBtnClick(<id>),
//                                failure -> InAppFailedCallback
//   InAppStoreCanvas [inactive]  the in-game store screen (InAppStoreScreen.h), the kit's bundles canvas
#include <string>

namespace engine {
class GameObject;
class World;
}

namespace scenes {

class StoreObjects {
 public:
  // Idempotent per world. False with `error` when the products file does not load.
  static bool ensure(engine::World& w, std::string& error);
  // Moves the overlay's root (StoreRoot) under `canvas`, the menus' persistent canvas, as its last
  // child: the overlay then shares a parent with the top bar and is drawn just below it when shown.
  // No-op when the store objects were not made.
  static void attachOverlay(engine::World& w, engine::GameObject& canvas);
};

}  // namespace scenes
