#pragma once
// A purchase button: one product id, that product's store price, and the actions to run when its
// purchase succeeds or fails. Pressing registers the button for results and starts the purchase;
// it stays registered until a success for its product or any failure. When several buttons of
// one product are registered, a success runs the most recently registered one only. A destroyed
// button leaves the hub.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/WorldStatic.h"
#include "platform/engine/ui/Text.h"
#include "store/ProductType.h"
#include "store/RXIAPCustomEventButton.h"

namespace game {

class RXIAPButton : public engine::Component {
 public:
  // --- scene data ---
  std::string productId = "Product ID";
  ProductType _productType = ProductType::CONSUMEABLE;
  engine::Ref<engine::ui::Text> _priceTxt;  // optional
  RXIAPCustomEventButton onPurchaseSuccess;
  RXIAPCustomEventButton onPurchaseFail;

  // --- state ---
  std::string _productPrice = "Loading...";  // the last price received
  bool isPriceLoaded = false;

  static inline const float kPriceDelaySeconds = 5.0f;  // real time before the price is asked

  void purchaseProduct();
  void callPurchaseSuccess(const std::string& prodId);
  void callPurchaseFail(const std::string& errorMsg);
  void RXIAPListener_OnProductPriceSuccess(const std::string& prodID, const std::string& prodPrice);

  bool isRegistered() const { return successId_.id != 0; }
  // A live button of `productId` waits for a result.
  static bool anyRegisteredFor(const std::string& productId);

  void Start() override;
  void OnDestroy() override;
  void reflect(engine::FieldVisitor& v) override;
  void operations(engine::OperationList& ops) override;

 private:
  void registerCallbacks();
  void deregisterCallbacks();
  engine::Routine LoadItemPriceCR();

  // A subscription to one of the hub's events. A copy (Instantiate) starts unsubscribed: the ids
  // belong to the original.
  struct Subscription {
    uint64_t id = 0;
    Subscription() = default;
    Subscription(const Subscription&) {}
    Subscription& operator=(const Subscription&) { return *this; }
  };
  Subscription successId_, failId_, priceId_;
  // Registered buttons, oldest first (the newest of a product takes its success).
  static engine::WorldStatic<std::vector<engine::Ref<RXIAPButton>>> registered_;
};

}  // namespace game
