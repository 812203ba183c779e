#include "store/RXIAPRestore.h"

#include "store/RXIAPListener.h"
#include "store/StorePurchaser.h"

namespace game {

void RXIAPRestore::OnEnable() {
  if (!restoreId_)
    restoreId_ = RXIAPListener::purchaseRestore->AddListener([this](const IAPRestoreIDs& ids) { callOnRestoreFetch(ids); });
}

void RXIAPRestore::OnDisable() {
  if (restoreId_) RXIAPListener::purchaseRestore->RemoveListener(restoreId_);
  restoreId_ = 0;
}

void RXIAPRestore::fetchRestoreIds() { StorePurchaser::RestorePurchases(); }

void RXIAPRestore::callOnRestoreFetch(const IAPRestoreIDs& ids) { onRestoreFetch.Invoke(ids); }

void RXIAPRestore::operations(engine::OperationList& ops) {
  ops.add("fetchRestoreIds", [this](const engine::OperationArg&) { fetchRestoreIds(); });
}

}  // namespace game
