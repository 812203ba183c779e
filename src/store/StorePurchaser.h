#pragma once
// The persistent store adapter (one per process): registers IAP_SKUS with the platform's in-app
// store, starts purchases, asks prices, and reports results through the RXIAPListener hub.
//
// No paid purchase is lost or granted twice. When the store delivers a purchase, the grant runs
// (the registered button's success actions, or the product catalogue's grant when no button of
// that product waits), the purchase's token is stored as granted beside it, the progress store is
// committed (grant and token in one transaction), and only then is the purchase consumed. A token
// already stored as granted is consumed without a second grant. A kill at any moment therefore
// leaves either nothing committed (the store delivers the purchase again at the next start) or
// grant and token committed together (the next start only consumes it). "Committed" means to the
// store file: while the progress store stands in memory for a file it could not use, purchases
// are granted for the run but stay unfinished. A purchase of a product no catalogue knows is
// reported as failed and left unfinished.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/WorldStatic.h"
#include "platform/sdk/InAppStore.h"

namespace game {

class RXIAPListener;

class StorePurchaser : public engine::Component, public sdk::InAppStore::Listener {
 public:
  // --- scene data ---
  std::vector<std::string> IAP_SKUS;     // every product id registered with the store
  engine::Ref<RXIAPListener> listener;   // the hub component results are reported to

  // --- state ---
  std::string _currentProductID;  // the product whose purchase was started last, for the whole run

  // The store handles received at initialisation (both the world's in-app store once it is up).
  static engine::WorldStatic<sdk::InAppStore*> m_StoreController;
  static engine::WorldStatic<sdk::InAppStore*> m_StoreExtensionProvider;
  static engine::WorldStatic<engine::Ref<StorePurchaser>> _instance;
  static StorePurchaser* Instance();  // the live instance, searched for on first use; may be null

  // The operations callers use; each goes to the instance (and fails as uninitialised without one).
  static void BuyProductID(const std::string& productId);
  static void getProductPrice(const std::string& productId);
  static void RestorePurchases();
  static bool IsInitialized();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void reflect(engine::FieldVisitor& v) override;
  void operations(engine::OperationList& ops) override;

  // sdk::InAppStore::Listener
  void OnInitialized() override;
  void OnInitializeFailed(sdk::InitializationFailureReason reason) override;
  void ProcessPurchase(const sdk::StorePurchase& purchase) override;
  void OnPurchaseFailed(const sdk::StoreProduct& product, sdk::PurchaseFailureReason reason) override;
  void OnPurchasePending(const sdk::StorePurchase& purchase) override;

  // Purchases granted whose commit has not yet succeeded (consumed once it has).
  std::size_t awaitingConsumption() const { return toConsume_.size(); }

 private:
  void InitializePurchasing();
  void buy(const std::string& productId);
  void price(const std::string& productId);
  void restore();
  void consumeCommitted();
  void info(const std::string& text);

  std::vector<std::string> toConsume_;  // tokens granted in memory, consumed after the commit
};

}  // namespace game
