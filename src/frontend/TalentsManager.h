#pragma once
// The talents screen: permanent upgrades bought with cash. Six talents of four levels each; one
// upgrade button with one rising price ladder shared by all of them starts a short roulette that
// highlights talents at random (19 ticks of 0.1 s, game time) and upgrades the one it stops on.
// Each upgrade also adds to one combat value. Everything owned is in the store ("PriceIndex",
// "CombatValue", each talent's flag and level); the counters here are copies reloaded whenever
// the screen opens.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WorldStatic.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/Text.h"

namespace game {

class TalentsManager : public engine::Component {
 public:
  static constexpr int kTalents = 6;
  static constexpr int kMaxLevel = 4;
  static constexpr int kLevelEntries = kMaxLevel + 1;  // per-level arrays cover levels 0..4
  static constexpr int kRouletteTicks = 19;
  static constexpr float kTickSeconds = 0.1f;  // game time
  static constexpr float kPopupImageSize = 345;  // canvas units

  struct ItemsList {
    std::string itemsUnlockedNames;  // tile name once unlocked; popup title
    std::string itemsPopupName;      // popup's name line
    std::string itemsUnlockedMsg;    // popup's message
    engine::Ref<engine::ui::Text> itemsUnlockedText;  // tile name label
    engine::Ref<engine::ui::Text> itemsLvlText;       // tile level label
    std::vector<int> itemsLvlValue;   // bonus in percent at levels 0..4
    std::vector<int> itemsCombatLvl;  // combat value added when leaving levels 0..4
    engine::Ref<engine::ui::Image> highlightImages;   // roulette highlight
    engine::Ref<engine::ui::Image> itemsLockedImages; // the tile's lock
    engine::ui::Sprite itemsUnlockedSprite;           // popup picture
    void reflect(engine::FieldVisitor& v);
  };

  // --- scene data ---
  engine::Ref<engine::GameObject> SorryPanel;
  std::vector<ItemsList> itemsList;  // six, in talent order
  std::vector<int> upgradePrices;    // price of the 1st, 2nd, ... upgrade
  engine::Ref<engine::ui::Text> upgradePriceText;
  engine::Ref<engine::ui::Button> upgradeBtn;
  engine::Ref<engine::ui::Text> mainCombatValue;
  engine::Ref<engine::ui::Text> upgradeValue;
  engine::Ref<engine::GameObject> unlockedPopup;
  engine::Ref<engine::ui::Text> popupTitle, popupMsg, popupItem;
  engine::Ref<engine::ui::Text> popupItemCuurentValue, popupItemNextValue;
  engine::Ref<engine::ui::Text> popupCurrentCombatValue, popupNextCombatValue;
  engine::Ref<engine::ui::Text> popupCurrentLvl, popupNextLvl;
  engine::Ref<engine::ui::Image> popupUnlock;
  engine::Ref<engine::AudioSource> audioSource;
  engine::AudioClip audioClip;

  // --- runtime ---
  int randomNumber = 0;  // the talent the roulette stopped on
  int currentCash = 0;
  // Copies for the run, reloaded from the store on every opening.
  static engine::WorldStatic<int> upgradePriceIndex;
  static engine::WorldStatic<int> healtheCounter, coinsCounter, bulletsCounter, reloadCounter, fireCounter, powerCounter;
  static engine::WorldStatic<int> combatValue;

  // The level copy of talent `t` (0..5).
  static int& counterOf(int t);

  // --- operations ---
  void UpgradeBtnClick();
  void Close();
  void UnlockedPopupDisable();
  void BackToMainMenu();
  void CheckIntialInfo();
  void CheckUnlockItems(int index);
  void UnlockedPopupEnable();
  engine::Routine UnlockOrUpgradeItems();
  bool ladderFull() const;  // every price bought

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void reflect(engine::FieldVisitor& v) override;
  void operations(engine::OperationList& ops) override;

 private:
  int nextPrice() const;  // the price of the next upgrade; the ladder is not full
  void showLadder();      // price text and the button's state for the current step
  engine::RoutineHandle roulette_;
};

}  // namespace game
