#pragma once
// The weapon selection, the last screen before a mission: browse the weapons, buy the ones not
// owned with cash, and select one, which stores the weapon the mission arms ("SelectedItem",
// keys::Selected_Gun) and starts the menu's loading screen. A weapon is owned when the stored integer
// under its name is 1 (5 also counts as owned). Every fourth visit in a run asks the offer popup
// for "Unlock_All_Weapons". Lives in the menu scene; reached by the menu through `instance`.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/WorldStatic.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace game {

struct ItemStats {  // descriptive only; the screen does not use them
  std::string statName;
  float statValue = 0;
  engine::Ref<engine::ui::Text> statHeadingTxt;
  engine::Ref<engine::ui::Image> statFillerImage;
  void reflect(engine::FieldVisitor& v);
};

struct ItemAttributes {
  std::string itemName;   // shown, and the ownership key ("SMG3" ...)
  int itemIndex = 0;      // stored as "SelectedItem" when bought or selected
  int gunNumber = 1;      // the in-mission weapon number 1..17, stored as keys::Selected_Gun on select
  engine::Ref<engine::GameObject> itemObject;  // the 3D model
  std::vector<ItemStats> itemsstats;
  int itemPrice = 0;      // cash
  void reflect(engine::FieldVisitor& v);
};

class ItemSelectionManager : public engine::Component {
 public:
  static constexpr int kOfferEveryVisits = 4;
  static constexpr float kBarGlide = 0.05f;            // share of the gap per physics step
  static constexpr float kRewardPanelSeconds = 2.5f;   // game time

  static engine::WorldStatic<engine::Ref<ItemSelectionManager>> instance;
  static engine::WorldStatic<int> weaponSelectionCounter;  // visits in this run

  // --- scene data ---
  std::vector<ItemAttributes> itemsList;  // display order; 0 is the free starting weapon
  std::vector<std::string> ItemDescriptions;
  std::vector<engine::Ref<engine::GameObject>> Guns;
  std::vector<engine::Ref<engine::GameObject>> selectedIndicator, newGunSpecs, lockImages;
  int counter = 1;      // the weapon shown
  int selectedGun = 0;  // the weapon shown at start
  engine::Ref<engine::GameObject> itemViewCamera;
  engine::Ref<engine::GameObject> hideShowPanel;
  engine::Ref<engine::ui::Text> hideShowTxt;
  engine::Ref<engine::ui::Button> selectBtn, purchaseBtn, backBtn;
  engine::Ref<engine::GameObject> coinsBtn;
  engine::Ref<engine::ui::Text> itemNameTxt, itemDescriptionTxt, itemPriceTxt;
  engine::Ref<engine::AudioSource> UnlockedSOund;
  engine::Ref<engine::ui::Image> damageFiller, accurracyFiller, rangeFiller, fireRateFiller, mobilityFiller;
  std::vector<float> damageValue, accuracyValue, rangeValue, fireRateValue, mobilityValue;  // per weapon, 0..1
  engine::Ref<engine::ui::Text> damage, accurracy, range, fireRate, mobility;

  // --- operations ---
  void NewGunSelectON(int num);
  void SetGunNumbersAccordingToKit(int num);
  void OnNextItemClick();
  void OnPrevItemClick();
  void OnPurchaseBtnClick();
  void OnSelectBtnClick();
  void OnBackBtnCLick();
  void OnWatchVideoBtnClick2();
  void AwardPanelFalse2();
  void HideAndShowBtnClick();
  void ShowSorryPanel();
  void CloseSorryPanel();
  void UnlockAllGunsSuccess();
  void InitItem();
  void playBtnSound();
  void PlayGunUnclockSound();

  bool isOwned(int i) const;  // stored value 1 or 5

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;
  void reflect(engine::FieldVisitor& v) override;
  void operations(engine::OperationList& ops) override;

 private:
  void hideAllLocks();
};

}  // namespace game
