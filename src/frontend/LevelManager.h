#pragma once
// The single-list level screen of the level-list mission: one button per level (its label text is
// the button's first child, its selection highlight the second), the levels up to the stored
// "CompletedLevels" open (at least the first), the chosen one stored as "SelectedLevel"
// (1-based), and a rewarded video that opens one more level.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/WorldStatic.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/Text.h"

namespace game {

class LevelManager : public engine::Component {
 public:
  static engine::WorldStatic<engine::Ref<LevelManager>> instance;

  std::vector<engine::Ref<engine::GameObject>> Levels;  // one button per level
  engine::Ref<engine::ui::Button> backBtn, selectBtn, unlockLevelBtn;
  engine::ui::Sprite LockedImage, UnlockedImage;
  engine::Ref<engine::ui::Text> CashTxt;
  int currLevelsCompleted = 0;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void Initialize();
  void UnlockCompletedLevels();
  void LevelClicked(int val);  // 1-based level number
  void unSelectAll(int val);
  void OnSelectBtnCLick();
  void OnBackBtnCLick();
  void UnlockNextLevel();

  void reflect(engine::FieldVisitor& v) override;
  void operations(engine::OperationList& ops) override;

 private:
  void showHighlight(int index, bool on);
};

}  // namespace game
