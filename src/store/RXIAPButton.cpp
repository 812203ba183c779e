/*
 * Ties a scene button to a store product. Start subscribes to price answers and asks for the price
 * after a delay; a press subscribes to results and passes the product id to StorePurchaser.
 * Answers return through RXIAPListener's events, and the per-world registered_ list settles which
 * button acts on a success. A subscription id of 0 means not subscribed.
 */
#include "store/RXIAPButton.h"

#include <algorithm>

#include "platform/engine/Routine.h"
#include "platform/engine/World.h"
#include "services/RXLogsManager.h"
#include "store/RXIAPListener.h"
#include "store/StorePurchaser.h"

namespace game {

engine::WorldStatic<std::vector<engine::Ref<RXIAPButton>>> RXIAPButton::registered_;

bool RXIAPButton::anyRegisteredFor(const std::string& id) {
  return std::any_of(registered_->begin(), registered_->end(),
                     [&](const engine::Ref<RXIAPButton>& b) { return b && b->productId == id; });
}

void RXIAPButton::Start() {
  // Subscribed before the price is requested, because StorePurchaser answers during the request
  // itself.
  priceId_.id = RXIAPListener::OnProductPriceSuccess->AddListener(
      [this](const std::string& id, const std::string& price) { RXIAPListener_OnProductPriceSuccess(id, price); });
  if (_priceTxt) _priceTxt->text = "Loading...";
  StartCoroutine(LoadItemPriceCR());
}

engine::Routine RXIAPButton::LoadItemPriceCR() {
  co_await engine::WaitForSecondsRealtime{kPriceDelaySeconds};
  StorePurchaser::getProductPrice(productId);
}

void RXIAPButton::OnDestroy() {
  if (priceId_.id) RXIAPListener::OnProductPriceSuccess->RemoveListener(priceId_.id);
  priceId_.id = 0;
  deregisterCallbacks();
}

void RXIAPButton::registerCallbacks() {
  deregisterCallbacks();  // a second press moves the button to the newest place
  successId_.id = RXIAPListener::purchaseSuccess->AddListener([this](const std::string& id) { callPurchaseSuccess(id); });
  failId_.id = RXIAPListener::purchaseFail->AddListener([this](const std::string& e) { callPurchaseFail(e); });
  registered_->push_back(engine::Ref<RXIAPButton>(this));
}

void RXIAPButton::deregisterCallbacks() {
  if (successId_.id) RXIAPListener::purchaseSuccess->RemoveListener(successId_.id);
  if (failId_.id) RXIAPListener::purchaseFail->RemoveListener(failId_.id);
  successId_.id = failId_.id = 0;
  // Also sweeps out entries whose button no longer exists, so the list does not collect dead
  // references.
  std::erase_if(*registered_, [this](const engine::Ref<RXIAPButton>& b) { return !b || b.get() == this; });
}

void RXIAPButton::purchaseProduct() {
  // Must precede the request: ProcessPurchase looks for a registered button when it decides who
  // grants the purchase.
  registerCallbacks();
  StorePurchaser::BuyProductID(productId);
}

void RXIAPButton::callPurchaseSuccess(const std::string& prodId) {
  if (prodId != productId) return;  // another product's success: stay registered
  // Only the newest registered button of this product runs its actions.
  const auto& list = *registered_;
  // Walks from newest to oldest. With A and then B registered for one product, B is met first, so
  // A returns without running its actions.
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if (*it && (*it)->productId == prodId) {
      if (it->get() != this) return;
      break;
    }
  // Done before the actions run, so an action that presses this button again keeps its new
  // registration.
  deregisterCallbacks();
  onPurchaseSuccess.Invoke();
}

// The failure event carries no product id, so a registered button reacts whichever product failed.
void RXIAPButton::callPurchaseFail(const std::string& errorMsg) {
  (void)errorMsg;
  deregisterCallbacks();
  onPurchaseFail.Invoke();
}

void RXIAPButton::RXIAPListener_OnProductPriceSuccess(const std::string& prodID, const std::string& prodPrice) {
  if (prodID != productId) return;
  RXLogsManager::DebugLog(*this, "OnProductPriceSuccess Product ID: " + prodID + " Price: " + prodPrice);
  _productPrice = prodPrice;
  isPriceLoaded = true;
  if (_priceTxt) _priceTxt->text = prodPrice;
}

void RXIAPButton::reflect(engine::FieldVisitor& v) {
  v.field("productId", productId);
  v.field("_productPrice", _productPrice);
  v.field("isPriceLoaded", isPriceLoaded);
  v.field("_priceTxt", _priceTxt);
}

void RXIAPButton::operations(engine::OperationList& ops) {
  ops.add("purchaseProduct", [this](const engine::OperationArg&) { purchaseProduct(); });
}

}  // namespace game
