#pragma once
// The shop for the two consumables, grenades and medical kits, bought one at a time with cash.
// Serves in the menu (its next button starts the mission) and as an overlay in a mission (its
// back button returns to the mission's screens). Shows one item at a time with its price, its
// description and the stock held. The first opening ever gives one of each ("FirstTime").
// Purchases go through the consumable grants, so every stock display (the mission's counters
// included) reloads from the store. A consumer of the grant signal while enabled.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Text.h"

namespace game {

class GernadeMedicSelection : public engine::Component {
 public:
  // --- scene data ---
  engine::Ref<engine::GameObject> gernadeModel, medicKitModel;
  engine::Ref<engine::GameObject> gernadeSpecs, medicKitSpecs;
  engine::Ref<engine::GameObject> rightArrow, leftArrow;
  int gernadePrice = 0, medicKitPrice = 0;  // cash
  int gernadePack = 1, medicKitPack = 1;     // items one purchase gives
  std::string gernadeDescriptionString, medicDescriptionString;
  engine::Ref<engine::ui::Text> itemPriceText, descriptionText;
  engine::Ref<engine::ui::Text> totalGernadeText, totalMedicKitsText;  // each text's parent is its stock display

  // --- runtime ---
  int totalGernade = 0, totalMedic = 0;  // stocks as last read
  int currentItemIndex = 0;              // 0 grenade shown, 1 medical kit shown

  void RightArrow();
  void LeftArrow();
  void BuyItem();
  void Back();
  void Next();
  void Initialization();
  void UpdateGrenadeMediKitUI();

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  void reflect(engine::FieldVisitor& v) override;
  void operations(engine::OperationList& ops) override;

 private:
  void showStocks();
  void showStockDisplay(const engine::Ref<engine::ui::Text>& t, bool on);
};

}  // namespace game
