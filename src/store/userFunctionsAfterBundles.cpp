/*
 * Writes the stored keys that an unlock grants, then tells the rest of the store about it.
 * callback_ marks the unlock as owned, opens the levels or weapons it covers, refreshes the cash
 * kit's buttons and last runs the slot registered for that index. The slots are a shared list that
 * Start builds anew, so setRefreshDelegate has to come after Start.
 */
#include "store/userFunctionsAfterBundles.h"

#include <exception>

#include "platform/engine/World.h"
#include "progress/StoredIndex.h"
#include "progress/StoredKeys.h"
#include "services/RXAdsManager.h"
#include "store/cashPlusButton.h"

namespace game {

engine::WorldStatic<engine::Ref<userFunctionsAfterBundles>> userFunctionsAfterBundles::instance;
engine::WorldStatic<std::vector<std::function<void()>>> userFunctionsAfterBundles::AfterSuccessDelegate;

void userFunctionsAfterBundles::Awake() { instance = this; }

void userFunctionsAfterBundles::Start() { AfterSuccessDelegate.get() = std::vector<std::function<void()>>(std::size_t(std::max(0, number))); }

void userFunctionsAfterBundles::OnDestroy() {
  // A newer component may have taken over instance by now; only the current holder clears it.
  if (instance.get().get() == this) instance = nullptr;
}

void userFunctionsAfterBundles::callback_(int i) {
  try {
    keys::NonConsButton(i).set(10);
    // Unlock 0 includes the other two, so all three count as owned.
    if (i == 0)
      for (int k = 0; k < 3; ++k) keys::NonConsButton(k).set(10);

    auto openEnvironments = [this](const char* line) {
      for (int e = 0; e < kEnvironmentCount; ++e) {  // every environment of the campaign opens
        keys::CompleteLevel(e).set(20);
        keys::UnlockedEnvironment(e).set(1);
        keys::OnceEnvironment(e).set(1);
        world().log().info(line);
      }
    };
    auto allWeapons = [] {
      for (int n = 1; n <= 17; ++n) keys::WeaponOwned(n).set(1);
    };
    if (i == 0) {
      keys::RXNoAds_inapp.set(10);
      if (auto* ads = RXAdsManager::Instance()) ads->destroyBanner();
      openEnvironments("Unlock All Environment Calling 1");
      allWeapons();
      // The purchase keys the other sellers test, so nothing sells this again.
      keys::UNLOCK_ALL.set(1);
      keys::UNLOCK_LEVELS.set(1);
      keys::UNLOCK_WEAPONS.set(1);
    } else if (i == 1) {
      keys::Complete_Level.set(20);
      openEnvironments("Unlock All Environment Calling 2");
      keys::UNLOCK_LEVELS.set(1);
    } else if (i == 2) {
      allWeapons();
      keys::UNLOCK_WEAPONS.set(1);
    }

    // Comes after the key writes, because the buttons decide from stored ownership whether to
    // show.
    cashPlusButton::refresh_IAP_afterSuccess();
    auto& slots = *AfterSuccessDelegate;
    if (i >= 0 && i < int(slots.size()) && slots[std::size_t(i)]) {
      // Runs a copy, so a callback that replaces its own slot does not destroy itself while
      // running.
      auto cb = slots[std::size_t(i)];
      cb();
    }
  } catch (const std::exception& e) {
    // Keys written before the exception stay set; only the remaining steps are lost.
    world().log().warning(std::string("userFunctionsAfterBundles: unlock ") + std::to_string(i) + " stopped: " + e.what());
  }
}

void userFunctionsAfterBundles::setRefreshDelegate(std::function<void()> callback, int num) {
  auto& slots = *AfterSuccessDelegate;
  if (num < 0 || num >= int(slots.size())) {
    world().log().warning("userFunctionsAfterBundles: no delegate slot " + std::to_string(num));
    return;
  }
  slots[std::size_t(num)] = std::move(callback);
}

void userFunctionsAfterBundles::reflect(engine::FieldVisitor& v) { v.field("number", number); }

void userFunctionsAfterBundles::operations(engine::OperationList& ops) {
  ops.add("callback_", [this](const engine::OperationArg& a) { callback_(std::holds_alternative<int>(a) ? std::get<int>(a) : -1); });
}

}  // namespace game
