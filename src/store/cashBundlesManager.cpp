/*
 * Keeps the cash balance under a stored key and tells the displays when it changes. Adding and
 * setting cash are static: they write the key first and then, if a manager is live, have it play
 * the sound and refresh the buttons, the top bar and the registered callback. They also work with
 * no manager in the scene, whereas showing the bundles panel and forwarding unlock presses or
 * messages to the store screen then do nothing.
 */
#include "store/cashBundlesManager.h"

#include <exception>
#include <limits>

#include "platform/engine/World.h"
#include "roles/Partner.h"
#include "roles/TopBarRole.h"
#include "progress/Economy.h"
#include "progress/StoredKeys.h"
#include "store/IN_APP_GameCont.h"
#include "store/RXIAPButton.h"
#include "store/cashPlusButton.h"

namespace game {

engine::WorldStatic<engine::Ref<cashBundlesManager>> cashBundlesManager::instance;
// Starts with the standard cash key, so the balance can be read and changed before a manager's
// Start has run, or without any manager.
engine::WorldStatic<std::string> cashBundlesManager::CASH_STR{keys::Cash.name};
engine::WorldStatic<std::vector<std::function<void()>>> cashBundlesManager::refreshDelegate;

void cashBundlesManager::Awake() {
  if (!instance.get()) {
    instance = this;
    if (!gameObject().transform().parent()) world().DontDestroyOnLoad(gameObject());
  } else if (instance.get().get() != this) {
    // The extra manager is only logged: it is not destroyed, and the first one remains the
    // instance.
    world().log().error("Violation of Singelton pattern " + name());
  }
  // Only direct children of iapButtons are changed; a purchase button nested deeper keeps its own
  // product id.
  if (testingIAPS && iapButtons)
    for (auto* child : iapButtons->transform().children())
      if (auto* b = child->gameObject().GetComponent<RXIAPButton>()) b->productId = "android.test.purchased";
}

void cashBundlesManager::Start() { CASH_STR = CASH_STR_ASSIGN; }

void cashBundlesManager::OnDestroy() {
  // A duplicate that is destroyed must leave the live manager's reference alone.
  if (instance.get().get() == this) instance = nullptr;
}

int cashBundlesManager::getCash() { return keys::Named(CASH_STR.get()).get(); }

void cashBundlesManager::addCash(int cashi) {
  // Added in a wider type because the int sum could overflow. A balance of 2147483000 plus 1000
  // makes 2147484000, which is stored as 2147483647. A negative amount lowers the balance: 100 and
  // -300 give -200.
  const long long sum = static_cast<long long>(getCash()) + cashi;
  const int clamped = sum > std::numeric_limits<int>::max()   ? std::numeric_limits<int>::max()
                      : sum < std::numeric_limits<int>::min() ? std::numeric_limits<int>::min()
                                                              : int(sum);
  keys::Named(CASH_STR.get()).set(clamped);
  // The new balance is stored before this call, so a display that reads getCash while refreshing
  // sees it.
  if (auto* m = instance.get().get()) m->allRefreshes();
}

void cashBundlesManager::setCash(int cashi) {
  engine::World::current().log().info("prefs   " + std::to_string(cashi));
  keys::Named(CASH_STR.get()).set(cashi);
  if (auto* m = instance.get().get()) m->allRefreshes();
}

void cashBundlesManager::allRefreshes() {
  if (coinRefreshSound) coinRefreshSound->Play();
  cashPlusButton::refreshSt(true);
  if (auto* bar = Partner<TopBar>::get()) bar->RefreshCashText();
  const auto callbacks = refreshDelegate.get();  // a callback may replace the list
  for (const auto& cb : callbacks) {
    // An empty function is passed over, since calling it would throw.
    if (!cb) continue;
    // Caught for each callback separately, so that one failure neither stops the rest nor reaches
    // the code that changed the cash.
    try {
      cb();
    } catch (const std::exception& e) {
      world().log().warning(std::string("cash refresh callback failed: ") + e.what());
    }
  }
}

void cashBundlesManager::showCashBundle() {
  auto* m = instance.get().get();
  if (!m || !m->bundlesCanvas) return;
  m->bundlesCanvas->SetActive(true);
  // Activating the canvas does not change a child's own active flag, so the first child is
  // switched on as well in case it had been hidden by itself.
  if (auto& children = m->bundlesCanvas->transform().children(); !children.empty())
    children.front()->gameObject().SetActive(true);
  if (m->TOPBAR) m->TOPBAR->SetActive(true);
}

void cashBundlesManager::hideCashBundleS() {
  if (auto* m = instance.get().get()) m->hideCashBundle();
}

void cashBundlesManager::hideCashBundle() {
  if (TOPBAR) TOPBAR->SetActive(false);
  if (bundlesCanvas) bundlesCanvas->SetActive(false);
}

void cashBundlesManager::setRefreshDelegate(std::function<void()> callback) {
  // Replaces the whole list, so only the callback set last is run. An empty callback leaves one
  // entry that allRefreshes skips, which amounts to clearing it.
  refreshDelegate.get() = std::vector<std::function<void()>>{std::move(callback)};
}

void cashBundlesManager::unlockAll_Button(int i) {
  if (InAppScript) InAppScript->unlockButtonCall(i);
}

void cashBundlesManager::IAP_BUTTON(int i) {
  if (auto* m = instance.get().get()) m->unlockAll_Button(i);
}

void cashBundlesManager::popub_message(const std::string& msg) {
  auto* m = instance.get().get();
  if (m && m->InAppScript) m->InAppScript->popup_dg(msg);
}

// True means that the button can still be offered. With only UNLOCK_LEVELS set, button 1 gives
// false while 0 and 2 give true; with UNLOCK_ALL set, every index gives false.
bool cashBundlesManager::enableDisable_NON_CONS_BUTTON(int i) {
  if (keys::NonConsButton(i).get() != 0) return false;
  // Bought through another path (the offers, the cash-bundles screen): owned here too.
  if (keys::UNLOCK_ALL.get() != 0) return false;
  if (i == 1) return keys::UNLOCK_LEVELS.get() == 0;
  if (i == 2) return keys::UNLOCK_WEAPONS.get() == 0;
  return true;
}

int cashBundlesManager::videoReward(int i) {
  auto* m = instance.get().get();
  const auto& list = m ? m->cashRewards_Videos : Economy::current().cashKitVideoCash;
  // An index outside the list gives -1, which callers can tell from a reward: with three entries,
  // 2 is the last valid index and 3 gives -1.
  return i >= 0 && i < int(list.size()) ? list[std::size_t(i)] : -1;
}

void cashBundlesManager::reflect(engine::FieldVisitor& v) {
  v.field("CASH_STR_ASSIGN", CASH_STR_ASSIGN);
  v.field("cashRewards_Videos", cashRewards_Videos);
  v.field("bundlesCanvas", bundlesCanvas);
  v.field("TOPBAR", TOPBAR);
  v.field("coinRefreshSound", coinRefreshSound);
  v.field("InAppScript", InAppScript);
  v.field("testingIAPS", testingIAPS);
  v.field("iapButtons", iapButtons);
}

void cashBundlesManager::operations(engine::OperationList& ops) {
  // An argument that is not an int counts as 0: addCash then adds nothing, setCash empties the
  // balance and IAP_BUTTON presses button 0.
  auto intArg = [](const engine::OperationArg& a) { return std::holds_alternative<int>(a) ? std::get<int>(a) : 0; };
  ops.add("addCash", [intArg](const engine::OperationArg& a) { addCash(intArg(a)); });
  ops.add("setCash", [intArg](const engine::OperationArg& a) { setCash(intArg(a)); });
  ops.add("showCashBundle", [](const engine::OperationArg&) { showCashBundle(); });
  ops.add("hideCashBundleS", [](const engine::OperationArg&) { hideCashBundleS(); });
  ops.add("IAP_BUTTON", [intArg](const engine::OperationArg& a) { IAP_BUTTON(intArg(a)); });
}

}  // namespace game
