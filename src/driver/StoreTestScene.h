#pragma once
// A driver scene for the store until the menu scene carries it: a stand-in top bar (cash counter,
// "+" opening the cash-bundles overlay, a watch-video button) and the in-game store screen with its
// cash boxes, unlock buttons and video rewards. Layout (names are the driver's addresses):
//   TopBarCanvas
//     TopBar                     StoreTestTopBar; children CashText (cashPlusButton), PlusButton,
//                                WatchVideoButton
//   InAppStore                   IN_APP_GameCont, rewardsByVideos, userFunctionsAfterBundles
//     PanelMain
//       CashBox_<j>              children Buy (RXIAPButton, cash box j), GameCash, ActualCash
//       Unlock_<i>               RXIAPButton of unlock button i
//       Claim  Video3  Video6  WatchVideo
//     PanelConfirmation [inactive]   child ConfirmText
//     BlackOut [inactive]
namespace engine {
class World;
}

namespace driver {

class StoreTestScene {
 public:
  static void build(engine::World& w);
};

}  // namespace driver
