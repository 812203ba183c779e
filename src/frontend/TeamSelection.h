#pragma once
// The team screen: buy and equip the squad companion who fights beside the player. Three
// members; the one named "Phoniex" (index 0) is always owned, the others are bought once with
// cash. Exactly one is equipped (keys::TeamMember, read by the mission). One member is shown at a
// time with four stat bars that glide toward its values on every physics step.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace game {

class TeamSelection : public engine::Component {
 public:
  static constexpr int kMembers = 3;
  static constexpr float kBarGlide = 0.05f;  // share of the remaining gap a bar moves per physics step

  struct ItemsList {
    std::string memberName;                   // shown, and the member's ownership key
    engine::Ref<engine::GameObject> teamMembers;  // the 3D model
    int memberPrice = 0;                      // cash
    float healthValue = 0, damageValue = 0, fireRateValue = 0, accuracyValue = 0;  // 0..1
    engine::Ref<engine::GameObject> equippedImage;
    void reflect(engine::FieldVisitor& v);
  };

  // --- scene data ---
  std::vector<ItemsList> itemsList;  // three, in order; 0 is the default member
  engine::Ref<engine::ui::Text> memberName;
  engine::Ref<engine::ui::Text> memberPrice;
  engine::Ref<engine::ui::Image> healthFiller, damageFiller, fireRateFiller, accuracyFiller;
  std::vector<engine::Ref<engine::GameObject>> selectedIndicator;  // per member
  engine::Ref<engine::ui::Button> selectBtn;
  engine::Ref<engine::ui::Button> purchaseBtn;
  engine::Ref<engine::GameObject> PriceBar;
  // The member buttons (optional): the shown member's is not pressable, as a chosen tab.
  std::vector<engine::Ref<engine::ui::Button>> memberButtons;

  // --- runtime ---
  int selectedMember = 0;  // the equipped member as last read
  int counter = 0;         // the member shown

  void SelectTeamMember(int index);  // index outside the list is ignored
  void OnSelectBtnClick();
  void OnPurchaseBtnClick();
  void InitItem();

  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;
  void reflect(engine::FieldVisitor& v) override;
  void operations(engine::OperationList& ops) override;

 private:
  bool owned(int i) const;
  // The stored keys::TeamMember as an index of an owned member: clamped into the list, member 0 when
  // the one stored is not owned.
  int storedMember();
  void hideModelsAndHighlights();
  void setEquippedMark(int index);
  bool wired_ = false;  // the buttons are connected once, however often the screen opens
};

}  // namespace game
