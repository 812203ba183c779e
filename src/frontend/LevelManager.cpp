/*
 * Draws the level buttons from the stored count of open levels and stores the player's choice.
 * Start calls Initialize, which reads the count, resets the buttons and hands over to
 * UnlockCompletedLevels for the final state. Level numbers are 1-based while Levels is 0-based, so
 * highlights go to number minus one. A finished rewarded video raises the stored count and runs
 * Initialize again.
 */
#include "frontend/LevelManager.h"

#include <cstdint>
#include <limits>

#include "frontend/MainMenuScreens.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Image.h"
#include "roles/Partner.h"
#include "progress/SingleInstance.h"
#include "progress/StoredKeys.h"
#include "services/PlaceholderName.h"
#include "services/RXAdsManager.h"

namespace game {

engine::WorldStatic<engine::Ref<LevelManager>> LevelManager::instance;

namespace {
void clickSound() {
  if (auto* menu = Partner<MainMenuScreens>::get()) menu->OnButtonClickSound();
}
// Returns null for a missing button or too few children, so a button without a label or highlight
// is simply skipped by the callers.
engine::GameObject* child(engine::GameObject* button, int i) {
  if (!button || button->transform().childCount() <= i) return nullptr;
  return &button->transform().GetChild(i)->gameObject();
}
}  // namespace

void LevelManager::Awake() {
  if (!claimInstance(instance, *this)) return;
  engine::Ref<LevelManager> self(this);
  // Each listener keeps its own Ref copy and tests it, so a click after this component is gone
  // does nothing. The reference to the local self is used only while Awake runs.
  auto bind = [&self](engine::Ref<engine::ui::Button>& b, void (LevelManager::*fn)()) {
    if (!b) return;
    b->onClick.AddListener([self, fn] {
      if (self) (self.get()->*fn)();
    });
  };
  bind(backBtn, &LevelManager::OnBackBtnCLick);
  bind(selectBtn, &LevelManager::OnSelectBtnCLick);
  bind(unlockLevelBtn, &LevelManager::UnlockNextLevel);
}

void LevelManager::Start() {
  // A duplicate that did not claim the instance must not go on, as Initialize writes
  // SelectedLevel.
  if (instance.get().get() != this) return;
  Initialize();
}

void LevelManager::OnDestroy() { releaseInstance(instance, *this); }

void LevelManager::showHighlight(int index, bool on) {
  // Index -1 can arrive here, for example from an empty Levels list, and is ignored.
  if (index < 0 || std::size_t(index) >= Levels.size()) return;
  if (engine::GameObject* h = child(Levels[std::size_t(index)].get(), 1)) h->SetActive(on);
}

void LevelManager::Initialize() {
  currLevelsCompleted = keys::CompletedLevels.get();
  world().log().info("thse are completed levels sor far : " + std::to_string(currLevelsCompleted));
  keys::SelectedLevel.set(currLevelsCompleted);
  if (CashTxt) CashTxt->text = std::to_string(keys::Cash.get());
  // Clears old images and highlights first; UnlockCompletedLevels then paints over them and stores
  // SelectedLevel again, this time at least 1.
  for (std::size_t k = 0; k < Levels.size(); ++k) {
    if (!Levels[k]) continue;
    if (auto* img = Levels[k]->GetComponent<engine::ui::Image>()) img->sprite = LockedImage;
    showHighlight(int(k), false);
  }
  UnlockCompletedLevels();
}

void LevelManager::UnlockCompletedLevels() {
  // Raises only the member, so the first level is open for a new player while the stored
  // CompletedLevels stays 0.
  if (currLevelsCompleted <= 0) currLevelsCompleted = 1;
  for (std::size_t k = 0; k < Levels.size(); ++k) {
    engine::GameObject* button = Levels[k].get();
    if (!button) continue;
    if (auto* img = button->GetComponent<engine::ui::Image>())
      img->sprite = int64_t(k) < int64_t(currLevelsCompleted) ? UnlockedImage : LockedImage;
    if (engine::GameObject* label = child(button, 0))
      if (auto* t = label->GetComponent<engine::ui::Text>()) t->text = std::to_string(k + 1);
    showHighlight(int(k), false);
  }
  // More open levels than buttons: every button is open and the last one is highlighted.
  const int last = int(Levels.size());
  // With 5 buttons, 3 open levels highlight index 2, and 8 open levels highlight index 4.
  showHighlight((currLevelsCompleted < last ? currLevelsCompleted : last) - 1, true);
  keys::SelectedLevel.set(currLevelsCompleted);
}

// With 3 levels open, clicking 2 stores 2 and highlights index 1; clicking 4 only plays the sound.
void LevelManager::LevelClicked(int val) {
  if (val <= currLevelsCompleted) {
    keys::SelectedLevel.set(val);
    unSelectAll(val);
  }
  clickSound();
}

// Clears all highlights and then sets the one for val, so at most one is lit.
void LevelManager::unSelectAll(int val) {
  for (std::size_t k = 0; k < Levels.size(); ++k) showHighlight(int(k), false);
  showHighlight(val - 1, true);
}

void LevelManager::OnSelectBtnCLick() {
  clickSound();
  if (auto* menu = Partner<MainMenuScreens>::get())
    if (auto* panel = menu->MenuPanel(MainMenuScreens::Panel::ItemSelectionPanel)) panel->SetActive(true);
}

// Only closes the panel; SelectedLevel keeps the last choice.
void LevelManager::OnBackBtnCLick() {
  clickSound();
  if (auto* menu = Partner<MainMenuScreens>::get())
    if (auto* panel = menu->MenuPanel(MainMenuScreens::Panel::LevelSelectionPanel)) panel->SetActive(false);
}

void LevelManager::UnlockNextLevel() {
  clickSound();
  auto* ads = RXAdsManager::Instance();
  if (!ads) return;
  engine::Ref<LevelManager> self(this);
  ads->ShowRewardedVideo(PlaceholderName::RewardedLocation1, [self](const std::string& adState, const std::string&) {
    if (!self || adState != RXAdsManager::kRewardCompleteState) return;
    self->world().log().info("test0 : Rewarded Video Successful");
    // Counts from the member, which is at least 1 after Initialize. A stored 0 therefore becomes
    // 2, which opens the second level, where adding to the key would give 1 and open nothing new.
    // At the 32-bit maximum the value stays, avoiding signed overflow.
    const int32_t n = self->currLevelsCompleted;
    keys::CompletedLevels.set(n == std::numeric_limits<int32_t>::max() ? n : n + 1);
    // Reads the new count back, so the newly opened level also becomes the selected one.
    self->Initialize();
  });
}

void LevelManager::reflect(engine::FieldVisitor& v) {
  v.field("Levels", Levels);
  v.field("backBtn", backBtn);
  v.field("selectBtn", selectBtn);
  v.field("unlockLevelBtn", unlockLevelBtn);
  v.field("CashTxt", CashTxt);
  v.field("currLevelsCompleted", currLevelsCompleted);
}

void LevelManager::operations(engine::OperationList& ops) {
  ops.add("LevelClicked", [this](const engine::OperationArg& a) {
    // An argument that is not an integer is ignored, without even the click sound.
    if (auto* i = std::get_if<int>(&a)) LevelClicked(*i);
  });
  ops.add("UnlockNextLevel", [this](const engine::OperationArg&) { UnlockNextLevel(); });
  ops.add("Initialize", [this](const engine::OperationArg&) { Initialize(); });
}

}  // namespace game
