/*
 * Turns purchase results into events for the buttons and restore components that subscribe.
 * Results arrive as direct static calls from StorePurchaser or as named operations on the
 * component. The hub stores no results itself, so a listener has to be subscribed before the
 * result is raised.
 */
#include "store/RXIAPListener.h"

#include "platform/engine/World.h"

namespace game {

engine::WorldStatic<engine::Event<const std::string&>> RXIAPListener::purchaseSuccess;
engine::WorldStatic<engine::Event<const std::string&>> RXIAPListener::purchaseFail;
engine::WorldStatic<engine::Event<const IAPRestoreIDs&>> RXIAPListener::purchaseRestore;
engine::WorldStatic<engine::Event<const std::string&, const std::string&>> RXIAPListener::OnProductPriceSuccess;

void RXIAPListener::Awake() {
  // An object with a parent is skipped, so its survival depends on that parent.
  if (!gameObject().transform().parent()) world().DontDestroyOnLoad(gameObject());
}

// ProcessPurchase records the purchase as granted right after this returns, so a listener that
// grants must do it during the call.
void RXIAPListener::purchaseSuccessfull(const std::string& productId) {
  if (purchaseSuccess->listenerCount()) purchaseSuccess->Invoke(productId);
}

void RXIAPListener::purchaseFailed(const std::string& error) {
  if (purchaseFail->listenerCount()) purchaseFail->Invoke(error);
}

void RXIAPListener::purchaseRestored(const std::string& jsonData) {
  IAPRestoreIDs ids;
  if (!IAPRestoreIDs::fromJson(jsonData, ids)) {
    engine::World::current().log().warning("purchaseRestored: ignored a restore document that does not parse");
    return;
  }
  // The ids are a local object passed by reference; a listener that needs them later must copy
  // them.
  if (purchaseRestore->listenerCount()) purchaseRestore->Invoke(ids);
}

void RXIAPListener::productPriceSuccessFull(const std::string& productID, const std::string& localizedPrice) {
  auto& log = engine::World::current().log();
  log.info("ProductPriceInfoClassData: " + productID);
  log.info("ProductPriceInfoClassData: " + localizedPrice);
  if (OnProductPriceSuccess->listenerCount()) OnProductPriceSuccess->Invoke(productID, localizedPrice);
}

void RXIAPListener::operations(engine::OperationList& ops) {
  // An argument that is not a string is passed on as an empty string.
  auto text = [](const engine::OperationArg& a) {
    auto* s = std::get_if<std::string>(&a);
    return s ? *s : std::string();
  };
  ops.add("purchaseSuccessfull", [text](const engine::OperationArg& a) { purchaseSuccessfull(text(a)); });
  ops.add("purchaseFailed", [text](const engine::OperationArg& a) { purchaseFailed(text(a)); });
  ops.add("purchaseRestored", [text](const engine::OperationArg& a) { purchaseRestored(text(a)); });
}

}  // namespace game
