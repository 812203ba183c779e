/*
 * Draws the level buttons of one environment from the unlocked-level counts in the store and
 * writes the player's choices back there. SetCurrentEnvironment is the central step: enabling,
 * starting, picking an environment and finishing an unlock all go through it, and it closes all
 * buttons before opening the counted ones. Rewarded videos raise the stored counts from callbacks,
 * and Update reads the count again each frame, so a button opens as soon as the store allows it.
 * LevelClicked then stores the level and the mode before it shows the gun selection.
 */
#include "frontend/NewLevelSelection.h"

#include <algorithm>
#include <variant>

#include "frontend/MainMenuScreens.h"
#include "platform/engine/Input.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Button.h"
#include "progress/GameConfiguration.h"
#include "roles/MessagePopupRole.h"
#include "roles/Partner.h"
#include "progress/StoredIndex.h"
#include "progress/StoredKeys.h"
#include "services/CrossPromoClientController.h"
#include "services/RXAdsManager.h"

namespace game {

engine::WorldStatic<int> NewLevelSelection::levelSelectionCounter;

namespace {
// Gives null both for an index outside the list and for an empty reference, so callers need one
// test and a scene list shorter than the others does no harm.
template <class T>
T* at(std::vector<engine::Ref<T>>& v, int i) {
  return i >= 0 && i < int(v.size()) ? v[std::size_t(i)].get() : nullptr;
}
}  // namespace

void NewLevelSelection::playClick() {
  if (auto* menu = Partner<MainMenuScreens>::get()) menu->OnButtonClickSound();
}

// The Once flag is what the threshold rule in SetCurrentEnvironment tests, so an environment
// opened here, by progress or by video, isn't opened by that rule again.
void NewLevelSelection::openEnvironment(int e) {
  keys::UnlockedEnvironment(e).set(1);
  keys::OnceEnvironment(e).set(1);
  // An environment opened again (a second video, progress already made) keeps its open levels.
  auto count = keys::CompleteLevel(e);
  count.set(std::max(count.get(), 1));
}

void NewLevelSelection::setLevelInteractable(int i, bool on) {
  if (auto* go = at(LevelButtons, i))
    if (auto* b = go->GetComponent<engine::ui::Button>()) b->interactable = on;
}

// Keeps button, glow and lock in step, where setLevelInteractable changes the button alone.
void NewLevelSelection::setLevelPlayable(int i, bool playable) {
  setLevelInteractable(i, playable);
  if (auto* glow = at(LevelGlows, i)) glow->SetActive(playable);
  if (auto* lock = at(lockedImage, i)) lock->gameObject().SetActive(!playable);
}

void NewLevelSelection::DisableLevels() {
  for (int i = 0; i < int(LevelButtons.size()); ++i) setLevelPlayable(i, false);
}

// Both numbers are stored from zero and shown from one: with num 2 the fifth label reads "3-5".
void NewLevelSelection::SetLevelsText(int num) {
  for (int i = 0; i < int(levelsText.size()); ++i)
    if (auto* t = at(levelsText, i)) t->text = std::to_string(num + 1) + "-" + std::to_string(i + 1);
}

// All highlights go off first, so an index without an image leaves none lit.
void NewLevelSelection::EnvironmentSelectedImage(int index) {
  for (auto& h : envirnSelectedImage)
    if (h) h->SetActive(false);
  if (auto* h = at(envirnSelectedImage, index)) h->SetActive(true);
}

// Hides the locks of open levels but never shows one again and leaves the glows alone; closing
// levels fully is the work of DisableLevels. With a count of 3 the buttons 0 to 2 open. A count
// above the number of buttons is cut to that number, and a count of 0 or less opens none.
void NewLevelSelection::showPlayableCount() {
  for (int i = 0; i < int(LevelButtons.size()); ++i) setLevelInteractable(i, false);
  Completed_Level = keys::CompleteLevel(currentEnvironment).get();
  for (int i = 0; i < std::min(Completed_Level, int(LevelButtons.size())); ++i) {
    setLevelInteractable(i, true);
    if (auto* lock = at(lockedImage, i)) lock->gameObject().SetActive(false);
  }
  world().log().info("DervanLevels" + std::to_string(Completed_Level));
}

void NewLevelSelection::OnEnable() {
  GameConfiguration::SetNoScreenFlags();
  int& visits = levelSelectionCounter.get();
  // Capped before the increment, so the counter can't overflow while no popup is there to reset
  // it.
  visits = std::min(visits, 1 << 30) + 1;
  if (visits >= kOfferEveryVisits) {
    // The counter restarts only when a popup takes the offer. Without one the offer stays due and
    // is tried again at the next visit: the fifth visit finds 5 and resets to 0, or the sixth does
    // so with 6.
    if (auto* popup = Partner<MessagePopup>::get()) {
      visits = 0;
      popup->OfferPopupActive("Unlock_All_Levels");
    }
  }
  showPlayableCount();
  SetLevelsText(currentEnvironment);
  EnvironmentSelectedImage(currentEnvironment);
  SetCurrentEnvironment(currentEnvironment);
}

void NewLevelSelection::Start() {
  // Only while the current environment's Once flag is still 0 is the stored selection taken over.
  // The count of the environment it names is raised to at least 1, so its first level is open.
  if (keys::OnceEnvironment(currentEnvironment).get() == 0) {
    keys::UnlockedEnvironment(currentEnvironment).set(1);
    keys::OnceEnvironment(currentEnvironment).set(1);
    currentEnvironment = readClampedIndex(keys::SelectedEnvironment, 0, kEnvironmentCount - 1, "NewLevelSelection");
    auto count = keys::CompleteLevel(currentEnvironment);
    count.set(std::max(count.get(), 1));
    // This 0 lasts only until SetCurrentEnvironment, at the end of Start, stores the selected
    // index again.
    keys::SelectedEnvironment.set(0);
  }
  // Must come before showPlayableCount, which removes locks but never puts them back.
  DisableLevels();
  showPlayableCount();
  SetLevelsText(currentEnvironment);
  EnvironmentSelectedImage(currentEnvironment);
  SetCurrentEnvironment(currentEnvironment);
}

void NewLevelSelection::Update() {
  // GoToGunSelection doesn't hide this screen, so both can be active at once. While the item
  // selection panel is showing, Escape must not also send this screen back to the menu.
  if (engine::Input::GetKeyDown("Escape") && gameObject().activeInHierarchy()) {
    auto* menu = Partner<MainMenuScreens>::get();
    auto* items = menu ? menu->MenuPanel(MainMenuScreens::Panel::ItemSelectionPanel) : nullptr;
    if (!(items && items->activeInHierarchy())) GoToMenu();
  }
  // Polled so that a count raised elsewhere opens its buttons without a fresh selection. This pass
  // only enables; a button is closed again by DisableLevels or showPlayableCount.
  const int count = keys::CompleteLevel(currentEnvironment).get();
  int open = std::min(count, int(LevelButtons.size()));
  for (int i = 0; i < open; ++i) setLevelInteractable(i, true);
  if (levelVideoBtn) levelVideoBtn->interactable = count < kLevelCount;
  if (environmentVideoBtn) environmentVideoBtn->interactable = currentEnvironment >= 1 && count <= 0;
}

// Selects an environment, opens it if total progress allows, and redraws the screen. A bad index
// is turned away before any sound, store write or change of the current environment. The possible
// opening comes before the count is read for the buttons, so a newly opened environment shows its
// first level within the same call.
void NewLevelSelection::SetCurrentEnvironment(int num) {
  if (num < 0 || num >= kEnvironmentCount) {
    world().log().warning("NewLevelSelection: environment " + std::to_string(num) + " is outside 0.." +
                          std::to_string(kEnvironmentCount - 1) + "; ignored");
    return;
  }
  playClick();
  keys::SelectedEnvironment.set(num);
  currentEnvironment = readClampedIndex(keys::SelectedEnvironment, 0, kEnvironmentCount - 1, "NewLevelSelection");
  world().log().info("Selected Environment :  " + std::to_string(num));
  SetLevelsText(currentEnvironment);
  if (NextButton) NextButton->SetActive(false);

  // Unlocked levels summed over every environment with a threshold entry (an open environment
  // counts its first level too).
  totalPlayedLevels = 0;
  // Negative counts add nothing, so they can't lower the total. Counts of 20, 5 and 0 give 25,
  // which opens environment 2 if its threshold is 25 or less.
  for (int e = 0; e < int(levelsToPlayToUnlockNewEnvironment.size()); ++e)
    totalPlayedLevels = std::min(totalPlayedLevels + std::max(keys::CompleteLevel(e).get(), 0), 1 << 30);
  // The first environment is left out, and one without a threshold entry can't open by progress.
  // The Once test keeps this to a single opening.
  if (num != 0 && num < int(levelsToPlayToUnlockNewEnvironment.size()) &&
      totalPlayedLevels >= levelsToPlayToUnlockNewEnvironment[std::size_t(num)] &&
      keys::OnceEnvironment(num).get() == 0)
    openEnvironment(num);

  // Closes what the previous environment had open: going from 12 open levels to 3, buttons 3 to 11
  // must lock again.
  DisableLevels();
  int open = std::min(keys::CompleteLevel(currentEnvironment).get(), int(LevelButtons.size()));
  for (int i = 0; i < open; ++i) setLevelPlayable(i, true);
  EnvironmentSelectedImage(currentEnvironment);
  if (EnvironmentInfo && currentEnvironment < int(EnvironmentTexts.size()))
    EnvironmentInfo->text = EnvironmentTexts[std::size_t(currentEnvironment)];
  if (currentEnvironment < int(MapLevelBoxes.size()))
    for (auto& b : LevelButtons)
      if (b)
        if (auto* img = b->GetComponent<engine::ui::Image>()) img->sprite = MapLevelBoxes[std::size_t(currentEnvironment)];
}

// Stores the level, counted from zero, under the current environment. Level and mode are written
// before GoToGunSelection activates the next screen, so code run by that activation already finds
// the new choice.
void NewLevelSelection::LevelClicked(int Num) {
  if (Num < 0 || Num >= kLevelCount) {
    world().log().warning("NewLevelSelection: level " + std::to_string(Num) + " is outside 0.." +
                          std::to_string(kLevelCount - 1) + "; ignored");
    return;
  }
  keys::LevelNum(currentEnvironment).set(Num);
  // The start button never writes the mode: a campaign level after an endless run is campaign.
  keys::InfiniteMode.set("No");
  playClick();
  world().log().info("Current Environment: " + std::to_string(currentEnvironment) + "   Current Level: " +
                     std::to_string(Num));
  GoToGunSelection();
  GameConfiguration::SetItemSelectionScreenFlags();
}

void NewLevelSelection::GoToGunSelection() {
  if (auto* ads = RXAdsManager::Instance()) ads->ShowInterstitial(PlaceholderName::LvlSelectNext);
  if (GunSelection) GunSelection->SetActive(true);
  playClick();
}

// Opens the home panel before hiding this screen. Each partner is tested separately, so a missing
// menu or promo service doesn't keep the screen from closing.
void NewLevelSelection::GoToMenu() {
  GameConfiguration::SetMainMenuScreenFlags();
  auto* menu = Partner<MainMenuScreens>::get();
  if (menu)
    if (auto* home = menu->MenuPanel(MainMenuScreens::Panel::MainMenuPanel)) home->SetActive(true);
  if (menu) menu->TopBarBtnsStatus(true);
  if (auto* promo = CrossPromoClientController::Instance()) {
    promo->HideIcons();
    promo->ShowIcons(CrossPromoScreen::MainMenu);
  }
  gameObject().SetActive(false);
  playClick();
}

void NewLevelSelection::OnWatchVideoBtnClickLevelUnlock() {
  auto* ads = RXAdsManager::Instance();
  if (!ads) return;
  // The callback may come after this component is gone, so it holds a Ref and tests it instead of
  // keeping a bare pointer.
  engine::Ref<NewLevelSelection> self(this);
  ads->ShowRewardedVideo(PlaceholderName::LvlSelectionRewarded, [self](const std::string& state, const std::string&) {
    if (state != RXAdsManager::kRewardCompleteState || !self) return;
    NewLevelSelection& s = *self.get();
    s.world().log().info("test0 : Rewarded Video Successful");
    // The environment is read when the reward arrives, so the level goes to the one selected at
    // that moment.
    auto count = keys::CompleteLevel(s.currentEnvironment);
    // The clamp repairs a stored value outside 0 to 20 before the step: 7 becomes 8, -3 becomes 1,
    // and 20 stays 20.
    int now = std::clamp(count.get(), 0, kLevelCount);
    if (now < kLevelCount) ++now;  // an environment has twenty levels; the video opens no more
    count.set(now);
    if (s.RewardPanel) s.RewardPanel->SetActive(true);
    // Drops the timer of an earlier reward, which would otherwise close the panel before its full
    // time for this one.
    s.CancelInvoke("AwardPanelFalse");
    s.Invoke("AwardPanelFalse", kRewardPanelSeconds, [&s] { s.AwardPanelFalse(); });
    for (int i = 0; i < std::min(now, int(s.LevelButtons.size())); ++i) s.setLevelInteractable(i, true);
  });
}

void NewLevelSelection::WatchVideoToUnlockMode() {
  auto* ads = RXAdsManager::Instance();
  if (!ads) return;
  engine::Ref<NewLevelSelection> self(this);
  ads->ShowRewardedVideo(PlaceholderName::LvlSelectionRewarded, [self](const std::string& state, const std::string&) {
    if (state != RXAdsManager::kRewardCompleteState || !self) return;
    int e = self->currentEnvironment;
    // Only environments 1 to 5 can be opened by video.
    if (e < 1 || e >= kEnvironmentCount) return;
    // The opening has to be stored first, because SetCurrentEnvironment draws the buttons from the
    // stored count.
    self->SetCallAfterWatchVideo(e);
    self->SetCurrentEnvironment(e);  // the player sees the environment open at once
  });
}

// Changes only the store; currentEnvironment and the buttons stay as they are until
// SetCurrentEnvironment is called.
void NewLevelSelection::SetCallAfterWatchVideo(int index) {
  if (index < 0 || index >= kEnvironmentCount) return;
  openEnvironment(index);
  keys::SelectedEnvironment.set(index);
  world().log().info("Modes Unlock  : " + std::to_string(keys::UnlockedEnvironment(index).get()));
}

void NewLevelSelection::UnlockAllLevelSuccess() {
  GameConfiguration::UnlockAllLevelCallBack();
  // Selecting an environment redraws the buttons from the stored counts, so whatever the callback
  // changed there becomes visible.
  SetCurrentEnvironment(0);
}

void NewLevelSelection::AwardPanelFalse() {
  if (RewardPanel) RewardPanel->SetActive(false);
}

void NewLevelSelection::reflect(engine::FieldVisitor& v) {
  v.field("levelsToPlayToUnlockNewEnvironment", levelsToPlayToUnlockNewEnvironment);
  v.field("levelsText", levelsText);
  v.field("envirnSelectedImage", envirnSelectedImage);
  v.field("LevelButtons", LevelButtons);
  v.field("lockedImage", lockedImage);
  v.field("LevelGlows", LevelGlows);
  v.field("MapLevelBoxes", MapLevelBoxes);
  v.field("NextButton", NextButton);
  v.required("GunSelection", GunSelection);
  v.field("RewardPanel", RewardPanel);
  v.field("levelVideoBtn", levelVideoBtn);
  v.field("environmentVideoBtn", environmentVideoBtn);
  v.field("EnvironmentInfo", EnvironmentInfo);
  v.field("EnvironmentTexts", EnvironmentTexts);
  v.field("Completed_Level", Completed_Level);
  v.field("currentEnvironment", currentEnvironment);
  v.field("totalPlayedLevels", totalPlayedLevels);
  v.field("levelSelectionCounter", levelSelectionCounter.get());
}

void NewLevelSelection::operations(engine::OperationList& ops) {
  // An argument that isn't an int becomes -1, which the three operations using it reject in their
  // own range checks.
  auto num = [](const engine::OperationArg& a) { return std::holds_alternative<int>(a) ? std::get<int>(a) : -1; };
  ops.add("SetCurrentEnvironment", [this, num](const engine::OperationArg& a) { SetCurrentEnvironment(num(a)); });
  ops.add("LevelClicked", [this, num](const engine::OperationArg& a) { LevelClicked(num(a)); });
  ops.add("GoToMenu", [this](const engine::OperationArg&) { GoToMenu(); });
  ops.add("OnWatchVideoBtnClickLevelUnlock", [this](const engine::OperationArg&) { OnWatchVideoBtnClickLevelUnlock(); });
  ops.add("WatchVideoToUnlockMode", [this](const engine::OperationArg&) { WatchVideoToUnlockMode(); });
  ops.add("SetCallAfterWatchVideo", [this, num](const engine::OperationArg& a) { SetCallAfterWatchVideo(num(a)); });
  ops.add("UnlockAllLevelSuccess", [this](const engine::OperationArg&) { UnlockAllLevelSuccess(); });
  ops.add("AwardPanelFalse", [this](const engine::OperationArg&) { AwardPanelFalse(); });
}

}  // namespace game
