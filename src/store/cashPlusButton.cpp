/*
 * Shows the stored cash on screen and wires the cash kit's buttons to the manager. Live counters
 * sit in one shared list; Update rewrites their labels from the store, while refreshSt(true)
 * starts a count-up on each. A button with an unlock type sets its own visibility when enabled and
 * again after a purchase. A rewarded video leads from zWatchVideo through the ad's callback to
 * giveReward, which pays through the manager and shows a message.
 */
#include "store/cashPlusButton.h"

#include <algorithm>
#include <charconv>

#include "platform/engine/Routine.h"
#include "platform/engine/World.h"
#include "progress/Economy.h"
#include "progress/StoredKeys.h"
#include "services/PlaceholderName.h"
#include "services/RXAdsManager.h"
#include "store/cashBundlesManager.h"

namespace game {

engine::WorldStatic<std::vector<engine::Ref<cashPlusButton>>> cashPlusButton::instances;

namespace {
std::string cashLabel(long long v) { return std::to_string(v) + " "; }

// The label's number (spaces trimmed); 0 when it holds none.
long long parseLabel(const std::string& text) {
  auto b = text.find_first_not_of(' ');
  auto e = text.find_last_not_of(' ');
  if (b == std::string::npos) return 0;
  long long v = 0;
  const char* first = text.data() + b;
  const char* last = text.data() + e + 1;
  auto [ptr, ec] = std::from_chars(first, last, v);
  // The whole trimmed text must be a number: "1250 " gives 1250, while "12a" stops early and gives
  // 0.
  return ec == std::errc() && ptr == last ? v : 0;
}
}  // namespace

void cashPlusButton::Awake() {
  auto& list = *instances;
  // The list is shared and outlives its counters, so references to destroyed ones are dropped
  // before adding this one.
  std::erase_if(list, [](const engine::Ref<cashPlusButton>& r) { return !r; });
  if (std::none_of(list.begin(), list.end(), [this](const engine::Ref<cashPlusButton>& r) { return r.get() == this; }))
    list.push_back(engine::Ref<cashPlusButton>(this));
  refreshSt(false);
}

void cashPlusButton::OnEnable() { showOwnedState(); }

void cashPlusButton::showOwnedState() {
  int index = -1;
  switch (buttonType) {
    case type_::IAP_UNLOCK_ALL: index = 0; break;
    case type_::IAP_UNLOCK_LEVELS: index = 1; break;
    case type_::IAP_UNLOCK_ITEMS: index = 2; break;
    case type_::none: return;
  }
  // True means not owned, so an owned unlock hides the whole object.
  gameObject().SetActive(cashBundlesManager::enableDisable_NON_CONS_BUTTON(index));
}

void cashPlusButton::Update() { refreshSt(false); }

void cashPlusButton::OnApplicationQuit() { instances->clear(); }

void cashPlusButton::refreshSt(bool val) {
  const auto list = instances.get();  // a refresh may create or destroy counters
  for (const auto& r : list)
    if (r && r->cashText) r->refreshCash(val);
}

void cashPlusButton::refreshCash(bool val) {
  if (!cashText) return;
  const long long stored = keys::Cash.get();
  if (!val) {
    cashText->text = cashLabel(stored);
    return;
  }
  // Both ends are fixed here, before the delay, so a later change of cash does not alter this run.
  StartCoroutine(countUp(parseLabel(cashText->text), stored));
}

engine::Routine cashPlusButton::countUp(long long from, long long to) {
  co_await engine::WaitForSeconds{kCountUpDelay};
  for (int k = 0; k < kCountUpSteps; ++k) {
    // Multiplying before the integer division keeps the steps: from 100 to 200 gives 100, 105 and
    // so on to 195, and the line after the loop writes the exact 200.
    if (cashText) cashText->text = cashLabel(from + (to - from) * k / kCountUpSteps);
    co_await engine::WaitForSeconds{kCountUpStep};
  }
  if (cashText) cashText->text = cashLabel(to);
  co_await engine::WaitForSeconds{kCountUpHold};
}

void cashPlusButton::refresh_IAP_afterSuccess() {
  const auto list = instances.get();
  for (const auto& r : list)
    if (r && r->buttonType != type_::none) r->showOwnedState();
}

void cashPlusButton::zCashBundles() { cashBundlesManager::showCashBundle(); }

void cashPlusButton::zIAP_Unlock_button(int i) { cashBundlesManager::IAP_BUTTON(i); }

void cashPlusButton::zWatchVideo() {
  auto* ads = RXAdsManager::Instance();
  if (!ads) return;
  engine::Ref<cashPlusButton> self(this);
  // The ad may end after this button is destroyed, so the callback holds a reference and tests it
  // before paying.
  ads->ShowRewardedVideo(PlaceholderName::RewardedLocation2, [self](const std::string& state, const std::string&) {
    if (self && state == RXAdsManager::kRewardCompleteState) self->giveReward();
  });
}

void cashPlusButton::giveReward() {
  const int cash = Economy::current().cashPlusVideoCash;
  cashBundlesManager::addCash(cash);
  if (message_to_show.empty()) message_to_show = std::to_string(cash) + " cash!";
  cashBundlesManager::popub_message(message_to_show);
}

void cashPlusButton::panelOff() {
  if (popup_confirmation) popup_confirmation->SetActive(false);
}

void cashPlusButton::reflect(engine::FieldVisitor& v) {
  v.field("cashText", cashText);
  v.field("message_to_show", message_to_show);
  v.field("popup_confirmation", popup_confirmation);
  v.field("buttonType", buttonType);
}

void cashPlusButton::operations(engine::OperationList& ops) {
  // An argument that is not an int counts as 0, the first unlock.
  auto intArg = [](const engine::OperationArg& a) { return std::holds_alternative<int>(a) ? std::get<int>(a) : 0; };
  ops.add("zCashBundles", [this](const engine::OperationArg&) { zCashBundles(); });
  ops.add("zIAP_Unlock_button", [this, intArg](const engine::OperationArg& a) { zIAP_Unlock_button(intArg(a)); });
  ops.add("zWatchVideo", [this](const engine::OperationArg&) { zWatchVideo(); });
  ops.add("panelOff", [this](const engine::OperationArg&) { panelOff(); });
}

}  // namespace game
