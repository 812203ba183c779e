/*
 * Links a restore button to the store adapter: the request goes out through StorePurchaser, and
 * restored ids come back through the hub's event.
 */
#include "store/RXIAPRestore.h"

#include "store/RXIAPListener.h"
#include "store/StorePurchaser.h"

namespace game {

void RXIAPRestore::OnEnable() {
  // A repeated enable must not subscribe twice, or one restore would run the actions twice.
  if (!restoreId_.id)
    restoreId_.id = RXIAPListener::purchaseRestore->AddListener([this](const IAPRestoreIDs& ids) { callOnRestoreFetch(ids); });
}

void RXIAPRestore::OnDisable() {
  if (restoreId_.id) RXIAPListener::purchaseRestore->RemoveListener(restoreId_.id);
  restoreId_.id = 0;
}

void RXIAPRestore::fetchRestoreIds() { StorePurchaser::RestorePurchases(); }

void RXIAPRestore::callOnRestoreFetch(const IAPRestoreIDs& ids) { onRestoreFetch.Invoke(ids); }

void RXIAPRestore::operations(engine::OperationList& ops) {
  ops.add("fetchRestoreIds", [this](const engine::OperationArg&) { fetchRestoreIds(); });
}

}  // namespace game
