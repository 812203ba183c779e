/*
 * Runs the store overlay and turns bought product ids, free claims and watched videos into stored
 * unlocks and cash. A purchase enters through InAppBtnClick or UnlockThroughCashBundles and ends
 * in GameConfiguration, which writes the grant; the screen then closes the matching GenericPopup
 * offer and disables the buttons that have nothing left to sell. Cash from the free claim and the
 * videos goes through cashBundlesManager, followed by a refresh of the top bar's text. What is
 * owned lives in the stored keys, which Start reads back, so only the video count is held in the
 * object. The top bar, popup, ads and cross-promotion objects are looked up at each use and may be
 * absent.
 */
#include "store/CashBundlesScreen.h"

#include <array>

#include "platform/engine/World.h"
#include "progress/Economy.h"
#include "progress/GameConfiguration.h"
#include "roles/Partner.h"
#include "progress/SingleInstance.h"
#include "progress/StoredKeys.h"
#include "roles/TopBarRole.h"
#include "services/CrossPromoClientController.h"
#include "services/PlaceholderName.h"
#include "services/RXAdsManager.h"
#include "store/GenericPopup.h"
#include "store/cashBundlesManager.h"

namespace game {

// Set by claimInstance in Awake and given up in OnDestroy, so Instance() can return null before
// and after the screen's life.
engine::WorldStatic<engine::Ref<CashBundlesScreen>> CashBundlesScreen::_instance;

namespace {

// The dispatch table: the packs, which pay what the economy's `purchases` says, then the unlocks.
constexpr std::array<const char*, 10> kPacks{"coins_pack1",   "coins_pack2",   "coins_pack3",   "grenade_pack1", "grenade_pack2",
                                             "grenade_pack3", "medikit_pack1", "medikit_pack2", "medikit_pack3", "starter_pack"};
// dispatch compares against its own literals, not these tables: a new product needs a branch there
// and an entry here, or isDispatched and dispatch disagree about it.
constexpr std::array<const char*, 3> kUnlocks{"all_weapons", "unlock_all", "remove_ads"};

void disable(engine::Ref<engine::ui::Button>& b) {
  if (b) b->interactable = false;
}

// Takes a pointer to member so each unlock can name its own panel. The offer may be open in the
// popup while the product is bought elsewhere, and an owned offer must not stay on screen.
void closeOffer(engine::Ref<engine::GameObject> GenericPopup::*panel) {
  if (auto* popup = GenericPopup::Instance())
    if (auto& p = popup->*panel) p->SetActive(false);
}

// The bar does not follow the balance by itself here, so each path that adds cash calls this
// afterwards.
void refreshTopBarCash() {
  if (auto* bar = Partner<TopBar>::get()) bar->RefreshCashText();
}

}  // namespace

CashBundlesScreen* CashBundlesScreen::Instance() { return _instance.get().get(); }

void CashBundlesScreen::Awake() {
  // The claim comes first: a later copy must leave before it can take the CashBundles role from
  // the live instance.
  if (!claimInstance(_instance, *this)) return;
  // Only a root object is made persistent; a screen placed under a parent is left to that parent's
  // lifetime.
  if (!gameObject().transform().parent()) world().DontDestroyOnLoad(gameObject());
  Partner<CashBundles>::claim(this, this);
}

// These are the popup's offer names, not catalogue ids such as "unlock_all", so they cannot go
// through dispatch. An unknown name grants nothing.
void CashBundlesScreen::UnlockThroughCashBundles(const std::string& type) {
  if (type == "Unlock_All_Game") UnlockALLSuccess();
  else if (type == "Unlock_All_Weapons") UnlockAllWeaponsSuccess();
  else if (type == "Unlock_All_Levels") UnlockAllLevelSuccess();
}

void CashBundlesScreen::OnDestroy() {
  // A rejected copy is destroyed too, and must not release the role or the instance that the first
  // screen holds.
  if (_instance.get().get() != this) return;
  Partner<CashBundles>::release(this);
  releaseInstance(_instance, *this);
}

void CashBundlesScreen::Start() {
  // Each button follows its own stored flag, so what was bought or claimed in an earlier run
  // cannot be pressed again.
  if (keys::UNLOCK_WEAPONS.get() == 1) disable(_UnlockAllWeaponsBtn);
  if (keys::STARTER_PACK.get() == 1) disable(_UnlockStarterBtn);
  if (keys::RXNoAds_inapp.get() == 1) disable(_RemoveAdsBtn);
  if (keys::FREE_CLAIM_1000.get() == 1 || keys::claimer1.exists()) disable(_ClaimFreeBtn);
  if (keys::UNLOCK_ALL.get() == 1) disable(_UnlockAllBtn);
}

void CashBundlesScreen::ShowCashBundleScreen() {
  if (auto* icons = CrossPromoClientController::Instance()) icons->HideIcons();
  if (_UIRoot) _UIRoot->SetActive(true);
  if (auto* bar = Partner<TopBar>::get()) {
    // Sibling indices can only be compared under one parent; under different parents the drawing
    // order is left alone.
    auto& barT = bar->topBarObject().transform();
    if (_UIRoot && _UIRoot->transform().parent() == barT.parent()) {
      // Just below the top bar in drawing order: the bar's cash and buttons stay on top.
      auto& mine = _UIRoot->transform();
      // Moving the screen up first takes it out of the list, which shifts the bar down by one.
      // With the screen at 1 and the bar at 4, the bar drops to 3, and inserting at 3 puts it back
      // at 4, just above. From 6 nothing shifts beforehand: inserting at 4 pushes the bar to 5.
      if (mine.GetSiblingIndex() < barT.GetSiblingIndex()) mine.SetSiblingIndex(barT.GetSiblingIndex() - 1);
      else mine.SetSiblingIndex(barT.GetSiblingIndex());
    }
    bar->WatchVideoBtnStatus(false);
  }
}

void CashBundlesScreen::HideCashBundleScreen() {
  if (_UIRoot) _UIRoot->SetActive(false);
  // The store also opens outside the main menu, where the bar's video button must stay hidden
  // after closing. ShowIcon makes the same test for the icons.
  if (auto* bar = Partner<TopBar>::get(); bar && keys::IsMainMenu.get() == 1) bar->WatchVideoBtnStatus(true);
  ShowIcon();
}

void CashBundlesScreen::ShowIcon() {
  if (auto* icons = CrossPromoClientController::Instance(); icons && keys::IsMainMenu.get() == 1)
    icons->ShowIcons(CrossPromoScreen::MainMenu);
}

// Unlike ShowIcon, this goes by the active scene's name and not by the stored IsMainMenu flag.
void CashBundlesScreen::CheckScene() {
  if (auto* icons = CrossPromoClientController::Instance(); icons && world().activeSceneName() == "MainMenu")
    icons->ShowIcons(CrossPromoScreen::MainMenu);
}

void CashBundlesScreen::ClaimFreeBtnClick() {
  // One free claim per install, shared with the in-game store screen's claim.
  if (keys::FREE_CLAIM_1000.get() != 0 || keys::claimer1.exists()) return;
  // Both marks are written before the cash is added, so a repeated click stops at the test above.
  // For claimer1 only its existence is tested here, not the value 10.
  keys::FREE_CLAIM_1000.set(1);
  keys::claimer1.set(10);
  cashBundlesManager::addCash(Economy::current().freeClaimCash);
  refreshTopBarCash();
  disable(_ClaimFreeBtn);
}

void CashBundlesScreen::ThreeVideosBtnClick() {
  auto* ads = RXAdsManager::Instance();
  if (!ads) return;
  // The answer arrives later, when the screen may be gone; the callback tests this Ref before it
  // touches any member.
  engine::Ref<CashBundlesScreen> self(this);
  ads->ShowRewardedVideo(PlaceholderName::RewardedLocation2, [self](const std::string& state, const std::string&) {
    if (!self || state != RXAdsManager::kRewardCompleteState) return;
    // The count goes up before the comparison: 0 becomes 1 and shows "VIDEOS 1/3", while 2 becomes
    // 3, pays and returns to 0. The reset precedes the label update, so the label goes straight
    // back to the plain offer.
    const bool pays = ++self->videosCount >= kThreeVideos;
    if (pays) self->videosCount = 0;
    if (self->_3VideosText) self->_3VideosText->text = threeVideosLabel(self->videosCount);
    if (!pays) return;
    const int cash = Economy::current().bundlesThreeVideosCash;
    cashBundlesManager::addCash(cash);
    refreshTopBarCash();
    if (auto* popup = GenericPopup::Instance()) popup->SetMessageText("Success", " " + std::to_string(cash) + " Coins");
  });
}

// With 0 watched the text is "3 VIDEOS: " and the cash; with 2 it is "VIDEOS 2/3: " and the cash.
// The amount is read from the economy, the same value the offer pays.
std::string CashBundlesScreen::threeVideosLabel(int watched) {
  const std::string cash = std::to_string(Economy::current().bundlesThreeVideosCash);
  if (watched <= 0) return std::to_string(kThreeVideos) + " VIDEOS: " + cash;
  return "VIDEOS " + std::to_string(watched) + "/" + std::to_string(kThreeVideos) + ": " + cash;
}

void CashBundlesScreen::WatchVideoCoinsBtnClick() {
  auto* ads = RXAdsManager::Instance();
  if (!ads) return;
  // Captures nothing from the screen, so a completed video still pays if the screen has been
  // destroyed meanwhile.
  ads->ShowRewardedVideo(PlaceholderName::RewardedLocation2, [](const std::string& state, const std::string&) {
    if (state != RXAdsManager::kRewardCompleteState) return;
    const int cash = Economy::current().bundlesVideoCash;
    cashBundlesManager::addCash(cash);
    refreshTopBarCash();
    if (auto* popup = GenericPopup::Instance()) popup->SetMessageText("Success", " " + std::to_string(cash) + " Coins");
  });
}

bool CashBundlesScreen::isDispatched(const std::string& id) {
  if (paysFromEconomy(id)) return true;
  for (const char* known : kUnlocks)
    if (id == known) return true;
  return false;
}

bool CashBundlesScreen::paysFromEconomy(const std::string& id) {
  for (const char* known : kPacks)
    if (id == known) return true;
  return false;
}

void CashBundlesScreen::InAppBtnClick(const std::string& id) { dispatch(id, this); }

// Packs pay amounts on each call, while the three unlocks return early when their flag is already
// set. An unlock with a screen goes through its success method, which also updates popup and
// buttons; without one only the GameConfiguration grant runs.
void CashBundlesScreen::dispatch(const std::string& id, CashBundlesScreen* screen) {
  if (id == "coins_pack1" || id == "coins_pack2" || id == "coins_pack3") {
    GameConfiguration::InAppCashPurchases(id);
  } else if (id == "grenade_pack1" || id == "grenade_pack2" || id == "grenade_pack3") {
    GameConfiguration::setGrenade(Economy::current().purchase(id).grenades);
  } else if (id == "medikit_pack1" || id == "medikit_pack2" || id == "medikit_pack3") {
    GameConfiguration::setMediKit(Economy::current().purchase(id).medicKits);
  } else if (id == "starter_pack") {
    GameConfiguration::StarterPackCallBack();
  } else if (id == "all_weapons") {
    if (keys::UNLOCK_WEAPONS.get() == 1) return;
    if (screen) screen->UnlockAllWeaponsSuccess();
    else GameConfiguration::UnlockAllGunsCallBack();
  } else if (id == "unlock_all") {
    if (keys::UNLOCK_ALL.get() == 1) return;
    if (screen) screen->UnlockALLSuccess();
    else GameConfiguration::SetUnlockALLinPlayerPref();
  } else if (id == "remove_ads") {
    if (keys::RXNoAds_inapp.get() == 1) return;
    GameConfiguration::setRemoveAds();
    // The banner shown now goes too, not only the next ones.
    if (auto* ads = RXAdsManager::Instance()) {
      ads->hideBanner();
      ads->destroyBanner();
    }
    if (screen) disable(screen->_RemoveAdsBtn);
  } else {
    // An unknown id leaves before the top bar refresh, as nothing was granted.
    return;
  }
  refreshTopBarCash();
}

void CashBundlesScreen::UnlockALLSuccess() {
  GameConfiguration::SetUnlockALLinPlayerPref();
  closeOffer(&GenericPopup::unlockAllGamePopup);
  disable(_UnlockAllBtn);
  // Everything includes ads removed and all weapons: those buttons sell nothing any more.
  disable(_RemoveAdsBtn);
  disable(_UnlockAllWeaponsBtn);
}

void CashBundlesScreen::UnlockAllWeaponsSuccess() {
  GameConfiguration::UnlockAllGunsCallBack();
  closeOffer(&GenericPopup::unlockAllWeaponsPopup);
  disable(_UnlockAllWeaponsBtn);
}

// This screen has no button for the levels offer, so only the popup's panel needs closing.
void CashBundlesScreen::UnlockAllLevelSuccess() {
  GameConfiguration::UnlockAllLevelCallBack();
  closeOffer(&GenericPopup::unlockAllLevelsPopup);
}

// SetMessageText treats a type other than "Success" as a failure, so an empty message leaves just
// the "Failed" line.
void CashBundlesScreen::InAppFailedCallback() {
  if (auto* popup = GenericPopup::Instance()) popup->SetMessageText("Failed", "");
}

// Only _UIRoot is registered as required, so the code tests the other references for null before
// using them.
void CashBundlesScreen::reflect(engine::FieldVisitor& v) {
  v.required("_UIRoot", _UIRoot);
  v.field("_UnlockAllWeaponsBtn", _UnlockAllWeaponsBtn);
  v.field("_UnlockStarterBtn", _UnlockStarterBtn);
  v.field("_RemoveAdsBtn", _RemoveAdsBtn);
  v.field("_ClaimFreeBtn", _ClaimFreeBtn);
  v.field("_3VideosBtn", _3VideosBtn);
  v.field("_UnlockAllBtn", _UnlockAllBtn);
  v.field("_3VideosText", _3VideosText);
  v.field("videosCount", videosCount);
}

void CashBundlesScreen::operations(engine::OperationList& ops) {
  // An argument that is not text becomes an empty id, which matches no branch of dispatch and so
  // grants nothing.
  auto text = [](const engine::OperationArg& a) {
    auto* s = std::get_if<std::string>(&a);
    return s ? *s : std::string();
  };
  ops.add("ShowCashBundleScreen", [this](const engine::OperationArg&) { ShowCashBundleScreen(); });
  ops.add("HideCashBundleScreen", [this](const engine::OperationArg&) { HideCashBundleScreen(); });
  ops.add("ClaimFreeBtnClick", [this](const engine::OperationArg&) { ClaimFreeBtnClick(); });
  ops.add("ThreeVideosBtnClick", [this](const engine::OperationArg&) { ThreeVideosBtnClick(); });
  ops.add("WatchVideoCoinsBtnClick", [this](const engine::OperationArg&) { WatchVideoCoinsBtnClick(); });
  ops.add("InAppBtnClick", [this, text](const engine::OperationArg& a) { InAppBtnClick(text(a)); });
  ops.add("InAppFailedCallback", [this](const engine::OperationArg&) { InAppFailedCallback(); });
}

}  // namespace game
