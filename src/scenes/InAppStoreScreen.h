#pragma once
// The in-game store screen, made once per world with the store's persistent objects: cash boxes
// bought with real money, the three unlock buttons (everything, all levels, all weapons), the
// video rewards (a free claim, 3 videos, 6 videos, one video), the confirmation and the blocking
// overlay of a running purchase. It is the cash kit's bundles canvas: the kit's showCashBundle()
// opens it (the menu's Store button, the mission's store entries) and its close button hides it.
//
// Layout (names are the driver's addresses; the root survives scene loads):
//   InAppStoreCanvas [inactive]    Canvas (the kit's bundlesCanvas)
//     InAppStore                   IN_APP_GameCont, rewardsByVideos, userFunctionsAfterBundles
//       PanelMain
//         CashBox_<j>              children Buy (RXIAPButton, cash box j), GameCash, ActualCash
//         Unlock_<i>               RXIAPButton of unlock button i (cashPlusButton: hidden once owned)
//         Claim  Video3  Video6  WatchVideo  CloseButton
//       PanelConfirmation [inactive]   ConfirmText, OkButton
//       BlackOut [inactive]
//     StoreTopBar                  the kit's TOPBAR: CashText (cashPlusButton)
namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {
class cashBundlesManager;
}  // namespace game

namespace scenes {

class InAppStoreScreen {
 public:
  static constexpr const char* kCanvasName = "InAppStoreCanvas";
  static constexpr int kSortingOrder = 55;  // above the menus' persistent canvas and the bundles overlay

  // Builds the screen from the world's product catalogue, makes it `manager`'s store screen and
  // returns its canvas (the root to keep across scene loads).
  static engine::GameObject& build(engine::World& w, game::cashBundlesManager& manager);
};

}  // namespace scenes
