#pragma once
// The platform's in-app purchase service as the game sees it: a catalogue of products registered at
// initialisation, localised price strings, purchases that each carry a unique token, and the rule
// of every real store: a purchase stays unfinished (and is delivered again at every initialisation)
// until the game consumes it. Answers never arrive inside a call made by the game; an
// implementation delivers them later on the main thread (the sandbox from its tick).
#include <functional>
#include <string>
#include <vector>

namespace sdk {

enum class ProductKind { Consumable, NonConsumable, Subscription };

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
enum class PurchaseFailureReason {
  PurchasingUnavailable,
  ExistingPurchasePending,
  ProductUnavailable,
  SignatureInvalid,
  UserCancelled,
  PaymentDeclined,
  DuplicateTransaction,
  Unknown,
};
const char* toString(InitializationFailureReason r);
const char* toString(PurchaseFailureReason r);
// "UserCancelled" -> UserCancelled; false for a name that is none of the reasons.
bool parsePurchaseFailureReason(const std::string& name, PurchaseFailureReason& out);

struct StoreProduct {
  std::string id;               // the id the game registered
  std::string storeSpecificId;  // the platform's own id (the same text here)
  ProductKind kind = ProductKind::Consumable;
  bool availableToPurchase = false;
  std::string localizedPriceString;  // empty until the store has sent its prices
};

struct StorePurchase {
  std::string productId;
  std::string token;  // unique to this purchase, never reused
};

class InAppStore {
 public:
  // One listener per store, set at initialisation; every callback runs on the main thread.
  class Listener {
   public:
    virtual ~Listener() = default;
    virtual void OnInitialized() = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    // A purchase that is paid and not yet consumed: after a purchase, or redelivered at
    // initialisation when an earlier run did not consume it. Pending purchases come here only
    // once they are paid.
    virtual void ProcessPurchase(const StorePurchase& purchase) = 0;
    virtual void OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) = 0;
    // The payment is deferred (for example waiting for a parent's approval): nothing is owed yet.
    virtual void OnPurchasePending(const StorePurchase& purchase) { (void)purchase; }
  };

  virtual ~InAppStore() = default;

  // Registers the products (each as `kind`) and starts initialisation; the answer comes later.
  // A second call while initialising or initialised is ignored. `listener` must outlive the store's
  // deliveries or be detached with setListener(nullptr).
  virtual void initialize(const std::vector<std::string>& productIds, ProductKind kind, Listener* listener) = 0;
  virtual void setListener(Listener* listener) = 0;
  virtual bool isInitialized() const = 0;
  // A registered product, or null (unknown id, or before initialisation).
  virtual const StoreProduct* product(const std::string& productId) const = 0;
  // Starts the purchase of a registered, available product; the answer comes later.
  virtual void initiatePurchase(const std::string& productId) = 0;
  // Finishes a delivered purchase: the store forgets it, later (the answer is asynchronous).
  // Unknown or already consumed tokens do nothing.
  virtual void confirmPendingPurchase(const std::string& token) = 0;
  // Apple platforms only: asks the store to deliver past purchases again (as purchases to process),
  // then `done(ok)`. Elsewhere nothing happens and `done` is never called.
  virtual void restoreTransactions(std::function<void(bool ok)> done) = 0;
};

}  // namespace sdk
