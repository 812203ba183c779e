#pragma once
// The in-game store screen: cash boxes bought with real money, a rewarded-video offer, three unlock
// buttons (0 everything, 1 all levels, 2 all weapons), a confirmation panel and a blocking overlay
// shown while a purchase runs. Its operations are the actions of the screen's buttons and of its
// purchase buttons' success events.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Text.h"
#include "store/IAPRestoreIDs.h"

namespace game {

class RXIAPButton;

class IN_APP_GameCont : public engine::Component {
 public:
  struct cashD {
    int gameCashToGive = 0;       // cash granted
    std::string gameCashText;     // shown, and used in the confirmation
    std::string actualCashText;   // the second label
    void reflect(engine::FieldVisitor& v) {
      v.field("gameCashToGive", gameCashToGive);
      v.field("gameCashText", gameCashText);
      v.field("actualCashText", actualCashText);
    }
  };

  // --- scene data ---
  std::vector<cashD> listCashes;
  int indexGameCashText = 1;    // child index of a box's first label
  int indexActualCashText = 2;  // child index of its second label
  std::vector<engine::Ref<engine::GameObject>> pCashesBoxes;  // in listCashes order
  engine::Ref<engine::GameObject> panelMain;
  engine::Ref<engine::GameObject> panelConfirmation;
  engine::Ref<engine::GameObject> blackOut;  // blocks the screen while a purchase runs
  engine::Ref<engine::ui::Text> confirmCash;
  std::vector<engine::Ref<RXIAPButton>> IAP_nonConsumableButtons;


  // The first live screen in the loaded scenes, or null.
  static IN_APP_GameCont* Instance();

  void plus_button();
  void ButtonCashIAP(int val);
  void giveReward_ofIAP(int v);
  void giveReward_VIDEOS(int v);
  void giveReward_UNLOCKS(int i);
  void popup_dg(const std::string& msg);
  void unlockButtonCall(int i);
  void watchVideo();
  void IAP_restoreButton_success(const IAPRestoreIDs& obj);
  void zClixk_noAds();
  void zClixk_restore();
  // The failure action of the screen's purchase buttons: the overlay goes, nothing is granted.
  void purchaseFailed();

  void Start() override;
  void reflect(engine::FieldVisitor& v) override;
  void operations(engine::OperationList& ops) override;

 private:
  void showConfirmation(const std::string& text);
};

}  // namespace game
