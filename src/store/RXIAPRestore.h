#pragma once
// Restore button support: while enabled it listens for restored purchases and runs its actions
// with them; fetchRestoreIds asks the store adapter to restore.
#include "platform/engine/Component.h"
#include "store/RXIAPCustomEventRestore.h"

namespace game {

class RXIAPRestore : public engine::Component {
 public:
  RXIAPCustomEventRestore onRestoreFetch;  // scene-wired actions

  void fetchRestoreIds();
  void callOnRestoreFetch(const IAPRestoreIDs& ids);

  void OnEnable() override;
  void OnDisable() override;
  void operations(engine::OperationList& ops) override;

 private:
  // The hub subscription while enabled; a copy (Instantiate) starts without one.
  struct Subscription {
    uint64_t id = 0;
    Subscription() = default;
    Subscription(const Subscription&) {}
    Subscription& operator=(const Subscription&) { return *this; }
  };
  Subscription restoreId_;
};

}  // namespace game
