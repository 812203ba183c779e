#pragma once
// The static hub through which purchase results reach the purchase buttons and screens. Its
// component sits on an object that survives scene loads so a native plug-in can call its methods
// by name (the driver's operations); the store adapter calls the static methods directly. Each
// method raises its event only when the event has subscribers. The events live per world.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/WorldStatic.h"
#include "store/IAPRestoreIDs.h"

namespace game {

class RXIAPListener : public engine::Component {
 public:
  struct ProductPriceInfo {
    std::string productID;
    std::string productPrice;
  };

  static engine::WorldStatic<engine::Event<const std::string&>> purchaseSuccess;  // product id
  static engine::WorldStatic<engine::Event<const std::string&>> purchaseFail;     // error text
  static engine::WorldStatic<engine::Event<const IAPRestoreIDs&>> purchaseRestore;
  static engine::WorldStatic<engine::Event<const std::string&, const std::string&>> OnProductPriceSuccess;

  static void purchaseSuccessfull(const std::string& productId);
  static void purchaseFailed(const std::string& error);
  // A document that does not parse is logged and raises nothing.
  static void purchaseRestored(const std::string& jsonData);
  static void productPriceSuccessFull(const std::string& productID, const std::string& localizedPrice);

  void Awake() override;
  void operations(engine::OperationList& ops) override;
};

}  // namespace game
