/*
 * Shows short result messages that hide themselves, and the upgrade offers with their buy step. An
 * offer opens only while its stored flag is unset; buying it goes to the CashBundles role, or
 * straight to GameConfiguration when nobody plays that role, and then PanelActive decides whether
 * the level-complete panel returns. IsFromPauseOrFail carries the offer's origin from opening to
 * that decision. The three offer names are plain strings that have to match across these methods
 * and the CashBundles role.
 */
#include "store/GenericPopup.h"

#include "platform/engine/Prefs.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "roles/CashBundlesRole.h"
#include "progress/GameConfiguration.h"
#include "roles/MissionOutcomeRole.h"
#include "roles/Partner.h"
#include "progress/SingleInstance.h"
#include "progress/StoredKeys.h"
#include "services/CrossPromoClientController.h"
#include "services/RXSoundManager.h"

namespace game {

engine::WorldStatic<engine::Ref<GenericPopup>> GenericPopup::_instance;

namespace {
// Run on each message and offer so the icons do not sit over the panel; ShowIcon is the way back.
void hideCrossPromoIcons() {
  if (auto* icons = CrossPromoClientController::Instance()) icons->HideIcons();
}
}  // namespace

GenericPopup* GenericPopup::Instance() { return _instance.get().get(); }

void GenericPopup::Awake() {
  // A later copy stops here, before it can become persistent or take over the MessagePopup role.
  if (!claimInstance(_instance, *this)) return;
  world().DontDestroyOnLoad(gameObject());
  // Remembered before any message is shown: a failure turns the label red, and the next success
  // needs the scene's colour back.
  if (messageText) normalColor_ = messageText->color;
  Partner<MessagePopup>::claim(this, this);
}

void GenericPopup::OnDestroy() {
  releaseInstance(_instance, *this);
  Partner<MessagePopup>::release(this);
}

// Any type but "Success" is shown as a failure. With "Success" and " 500 Coins" the label reads
// "You Have Been Awarded With", then " 500 Coins" on the next line.
void GenericPopup::SetMessageText(const std::string& type, const std::string& msg) {
  hideCrossPromoIcons();
  if (genericPopup) genericPopup->SetActive(true);
  if (type == "Success") {
    if (messageText) {
      messageText->text = "You Have Been Awarded With \n" + msg;
      messageText->color = normalColor_;
    }
    if (auto* sound = RXSoundManager::Instance()) sound->PlaySound("InappSuccess");
  } else {
    if (messageText) {
      messageText->text = "Failed \n" + msg;
      messageText->color = kFailedColor;
    }
  }
  // The hide below counts game time, so in a mission paused at scale 0 it would never come due.
  // Setting 1 also lets the mission run on behind the message.
  if (world().activeSceneName() == "GamePlay") engine::Time::SetTimeScale(1);
  // Each message schedules its own hide; the first one due closes the panel.
  Invoke("DisablePopup", kHideSeconds, [this] {
    // With messages at 0 s and 2 s, the first hide closes the panel at 3 s, one second into the
    // second message; the hide at 5 s then finds it closed already.
    if (genericPopup) genericPopup->SetActive(false);
    world().log().info("Pop up Disable");
  });
}

// An unknown type gives a null Ref, which callers test before use.
engine::Ref<engine::GameObject> GenericPopup::offerPanel(const std::string& type) const {
  if (type == "Unlock_All_Game") return unlockAllGamePopup;
  if (type == "Unlock_All_Weapons") return unlockAllWeaponsPopup;
  if (type == "Unlock_All_Levels") return unlockAllLevelsPopup;
  return nullptr;
}

void GenericPopup::OfferPopupActive(const std::string& type) {
  hideCrossPromoIcons();
  // Starts as true so that an unknown type counts as owned and opens nothing.
  bool owned = true;
  if (type == "Unlock_All_Game") owned = keys::UNLOCK_ALL.get() != 0;
  else if (type == "Unlock_All_Weapons") owned = keys::UNLOCK_WEAPONS.get() != 0;
  else if (type == "Unlock_All_Levels") owned = keys::UNLOCK_LEVELS.get() != 0;
  if (owned) return;
  if (auto panel = offerPanel(type)) panel->SetActive(true);
}

void GenericPopup::OfferPopupFromPauseOrFail(const std::string& type) {
  // Set before opening and kept until PanelActive, which is how the buy step learns where the
  // offer came from.
  IsFromPauseOrFail = true;
  OfferPopupActive(type);
}

void GenericPopup::OfferBuyBtnClick(const std::string& type) {
  hideCrossPromoIcons();
  if (type == "Unlock_All_Game" || type == "Unlock_All_Weapons" || type == "Unlock_All_Levels") {
    // The role's screen also updates its own buttons. The direct calls make the same
    // GameConfiguration grants, so an offer works in a scene without that screen.
    if (auto* bundles = Partner<CashBundles>::get()) bundles->UnlockThroughCashBundles(type);
    else if (type == "Unlock_All_Game") GameConfiguration::SetUnlockALLinPlayerPref();
    else if (type == "Unlock_All_Weapons") GameConfiguration::UnlockAllGunsCallBack();
    else GameConfiguration::UnlockAllLevelCallBack();
    // Needed for the direct grant, which touches no panel; after the role's grant the panel may
    // already be closed, and closing it again is harmless.
    if (auto panel = offerPanel(type)) panel->SetActive(false);
  }
  PanelActive();
}

// The flag serves one offer. Opened from pause, the level-complete panel is skipped and the flag
// cleared, so the next offer from the mission outcome brings that panel back.
void GenericPopup::PanelActive() {
  if (!IsFromPauseOrFail)
    if (auto* outcome = Partner<MissionOutcome>::get()) outcome->LevelCompletePanelActive();
  IsFromPauseOrFail = false;
}

void GenericPopup::ShowIcon() {
  if (auto* bundles = Partner<CashBundles>::get()) bundles->ShowIcon();
}

void GenericPopup::reflect(engine::FieldVisitor& v) {
  v.required("messageText", messageText);
  v.required("genericPopup", genericPopup);
  v.field("unlockAllWeaponsPopup", unlockAllWeaponsPopup);
  v.field("unlockAllLevelsPopup", unlockAllLevelsPopup);
  v.field("unlockAllGamePopup", unlockAllGamePopup);
  v.field("IsFromPauseOrFail", IsFromPauseOrFail);
}

// SetMessageText and OfferPopupFromPauseOrFail are not offered as operations; they are reached
// from code, for example through the MessagePopup role.
void GenericPopup::operations(engine::OperationList& ops) {
  auto text = [](const engine::OperationArg& a) {
    auto* s = std::get_if<std::string>(&a);
    return s ? *s : std::string();
  };
  ops.add("OfferPopupActive", [this, text](const engine::OperationArg& a) { OfferPopupActive(text(a)); });
  ops.add("OfferBuyBtnClick", [this, text](const engine::OperationArg& a) { OfferBuyBtnClick(text(a)); });
  ops.add("PanelActive", [this](const engine::OperationArg&) { PanelActive(); });
  ops.add("ShowIcon", [this](const engine::OperationArg&) { ShowIcon(); });
}

}  // namespace game
