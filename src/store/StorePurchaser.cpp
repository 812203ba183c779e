/*
 * Passes requests to buy, price and restore on to the in-app store, and turns the store's answers
 * into hub events or grants. The static entry points forward to the one live instance, which
 * refuses work until OnInitialized has set the two shared handles. A paid purchase enters at
 * ProcessPurchase, where it is granted, marked by its token and queued. consumeCommitted then
 * confirms the queued tokens to the store, but only after the preferences have been written, and
 * Update keeps trying until that has happened.
 */
#include "store/StorePurchaser.h"

#include "platform/engine/Application.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/World.h"
#include "progress/SingleInstance.h"
#include "progress/StoredKeys.h"
#include "store/ProductCatalogue.h"
#include "store/RXIAPButton.h"
#include "store/RXIAPListener.h"

namespace game {

engine::WorldStatic<sdk::InAppStore*> StorePurchaser::m_StoreController{nullptr};
engine::WorldStatic<sdk::InAppStore*> StorePurchaser::m_StoreExtensionProvider{nullptr};
engine::WorldStatic<engine::Ref<StorePurchaser>> StorePurchaser::_instance;

// The search serves calls made before Awake has claimed the instance. If it finds nothing, the
// reference stays empty and the next call searches again.
StorePurchaser* StorePurchaser::Instance() {
  if (!_instance.get()) {
    auto* w = engine::World::currentOrNull();
    if (w) _instance = w->FindObjectOfType<StorePurchaser>();
  }
  return _instance.get().get();
}

bool StorePurchaser::IsInitialized() { return m_StoreController.get() && m_StoreExtensionProvider.get(); }

void StorePurchaser::info(const std::string& text) { world().log().info(text); }

void StorePurchaser::Awake() {
  // A component that fails to claim the instance stops here and is not made persistent.
  if (!claimInstance(_instance, *this)) return;
  if (!gameObject().transform().parent()) world().DontDestroyOnLoad(gameObject());
}

void StorePurchaser::Start() {
  // Start runs on a duplicate too; only the instance may go on, or the duplicate would register
  // itself as the store's listener.
  if (_instance.get().get() != this) return;
  if (!m_StoreController.get()) InitializePurchasing();
}

void StorePurchaser::InitializePurchasing() {
  if (IsInitialized()) return;
  auto* store = world().service<sdk::InAppStore>();
  // A missing store takes the same path as a failed start: the handles stay null, so later
  // requests are logged and refused.
  if (!store) {
    OnInitializeFailed(sdk::InitializationFailureReason::PurchasingUnavailable);
    return;
  }
  // Unlocks are registered as consumable too, because every granted purchase is finished through
  // confirmPendingPurchase. The store is given this object as its listener, which is why OnDestroy
  // has to detach it.
  store->initialize(IAP_SKUS, sdk::ProductKind::Consumable, this);
}

void StorePurchaser::OnDestroy() {
  // The handles are shared statics, so a duplicate being destroyed must not clear them for the
  // live instance.
  if (_instance.get().get() != this) return;
  // Detaching comes first, so that the store does not call back into an object that is going away.
  if (auto* store = world().service<sdk::InAppStore>()) store->setListener(nullptr);
  m_StoreController = nullptr;
  m_StoreExtensionProvider = nullptr;
  releaseInstance(_instance, *this);
}

void StorePurchaser::OnInitialized() {
  info("OnInitialized: PASS");
  // Both handles are set together and to the same store; from here on IsInitialized is true.
  m_StoreController = world().service<sdk::InAppStore>();
  m_StoreExtensionProvider = m_StoreController.get();
}

void StorePurchaser::OnInitializeFailed(sdk::InitializationFailureReason reason) {
  info(std::string("OnInitializeFailed InitializationFailureReason:") + sdk::toString(reason));
}

void StorePurchaser::BuyProductID(const std::string& productId) {
  if (auto* self = Instance()) return self->buy(productId);
  engine::World::current().log().info("BuyProductID FAIL. Not initialized.");
}

void StorePurchaser::buy(const std::string& productId) {
  if (!IsInitialized()) return info("BuyProductID FAIL. Not initialized.");
  // Stored before the purchase starts, because ProcessPurchase compares it with the delivered id
  // to tell whether the result answers this request.
  _currentProductID = productId;
  const sdk::StoreProduct* product = m_StoreController.get()->product(productId);
  if (product && product->availableToPurchase) {
    info("Purchasing product asychronously: '" + product->id + "'");
    m_StoreController.get()->initiatePurchase(product->id);
  } else {
    info("BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase");
  }
}

void StorePurchaser::getProductPrice(const std::string& productId) {
  if (auto* self = Instance()) return self->price(productId);
  engine::World::current().log().info("getProductPrice: Fail...");
}

void StorePurchaser::price(const std::string& productId) {
  // An uninitialised store and an unknown id both give null here, so the one test below covers
  // them.
  const sdk::StoreProduct* product = IsInitialized() ? m_StoreController.get()->product(productId) : nullptr;
  // A product whose price has not arrived has nothing to show yet.
  if (!product || product->localizedPriceString.empty()) return info("getProductPrice: Fail...");
  RXIAPListener::productPriceSuccessFull(product->id, product->localizedPriceString);
}

void StorePurchaser::RestorePurchases() {
  if (auto* self = Instance()) return self->restore();
  engine::World::current().log().info("RestorePurchases FAIL. Not initialized.");
}

void StorePurchaser::restore() {
  if (!IsInitialized()) return info("RestorePurchases FAIL. Not initialized.");
  const std::string& platform = engine::Application::platform();
  if (platform == "IPhonePlayer" || platform == "OSXPlayer") {
    info("RestorePurchases started ...");
    // The answer may come after this component has been destroyed; the Ref can be tested then,
    // whereas a captured raw pointer could not.
    engine::Ref<StorePurchaser> self(this);
    m_StoreExtensionProvider.get()->restoreTransactions([self](bool ok) {
      if (self)
        self->info(std::string("RestorePurchases continuing: ") + (ok ? "True" : "False") +
                   ". If no further messages, no purchases available to restore.");
    });
    return;
  }
  info("RestorePurchases FAIL. Not supported on this platform. Current = " + platform);
}

void StorePurchaser::ProcessPurchase(const sdk::StorePurchase& purchase) {
  const std::string& id = purchase.productId;
  // The marker belongs to the token, not the product, so buying the same cash box twice gives two
  // tokens and two grants, while a second delivery of one token grants nothing.
  const keys::IntKey granted = keys::IapGranted(purchase.token);
  if (granted.get() != 0) {
    // Granted in an earlier run that died before consuming it.
    info("ProcessPurchase: PASS. Product: '" + id + "' was granted before; consumed");
    toConsume_.push_back(purchase.token);
    consumeCommitted();
    return;
  }
  const ProductCatalogue::Product* known = ProductCatalogue::find(id);
  // Both tests are needed. _currentProductID is not cleared when a purchase ends, so a match alone
  // does not prove that a button is waiting; and a button waiting for one product must not take
  // the delivery of another.
  if (id == _currentProductID && RXIAPButton::anyRegisteredFor(id)) {
    info("ProcessPurchase: PASS. Product: '" + id + "'");
    RXIAPListener::purchaseSuccessfull(id);  // the waiting button's success actions grant it
  } else if (known) {
    // Delivered at start from an earlier run, paid outside the game, or its button is gone.
    info("ProcessPurchase: PASS. Product: '" + id + "' granted from the catalogue");
    ProductCatalogue::grant(id);
  } else {
    // Paid for, but nothing here can grant it (a product since taken out of the catalogue):
    // neither marked granted nor consumed, so the store keeps it for a build that knows it.
    info("ProcessPurchase: FAIL. Unrecognized product: '" + id + "'");
    RXIAPListener::purchaseFailed("");
    return;
  }
  // Set after the grant has run, so that the flush below writes the marker along with whatever the
  // grant left unwritten. Marking first could leave a purchase recorded as granted with nothing
  // given.
  granted.set(1);
  toConsume_.push_back(purchase.token);
  world().prefs().flush();
  consumeCommitted();
}

void StorePurchaser::consumeCommitted() {
  if (toConsume_.empty()) return;
  auto& prefs = world().prefs();
  // A store standing in memory for a file it could not use commits nothing that lasts: its
  // purchases stay unfinished, delivered again at the next start that can commit them.
  if (prefs.standIn()) return;
  // A flush can fail and leave the preferences dirty, so the state is tested again below instead
  // of taking the call as success.
  if (prefs.dirty()) prefs.flush();
  if (prefs.dirty()) return;  // not committed yet: retried every frame, never consumed before
  // A purchase can be processed while the handle is still null, so the world's store is the
  // fallback. If there is none either, the tokens stay queued.
  auto* store = m_StoreController.get() ? m_StoreController.get() : world().service<sdk::InAppStore>();
  if (!store) return;
  for (const auto& token : toConsume_) store->confirmPendingPurchase(token);
  toConsume_.clear();
}

// Retries a commit that failed earlier; with an empty queue the call returns at once.
void StorePurchaser::Update() { consumeCommitted(); }

void StorePurchaser::OnPurchaseFailed(const sdk::StoreProduct& product, sdk::PurchaseFailureReason reason) {
  info("OnPurchaseFailed: FAIL. Product: '" + product.storeSpecificId +
       "', PurchaseFailureReason: " + sdk::toString(reason));
  // The failure event carries only the reason's text, so its subscribers cannot tell from it which
  // product failed.
  RXIAPListener::purchaseFailed(sdk::toString(reason));
}

void StorePurchaser::OnPurchasePending(const sdk::StorePurchase& purchase) {
  // Nothing is owed until the store reports it paid; the pressed button stays registered.
  info("ProcessPurchase: PENDING. Product: '" + purchase.productId + "'");
}

void StorePurchaser::reflect(engine::FieldVisitor& v) {
  v.field("IAP_SKUS", IAP_SKUS);
  v.field("_currentProductID", _currentProductID);
  v.field("listener", listener);
}

void StorePurchaser::operations(engine::OperationList& ops) {
  auto text = [](const engine::OperationArg& a) {
    // An argument of another type gives null and becomes an empty id instead of throwing.
    auto* s = std::get_if<std::string>(&a);
    return s ? *s : std::string();
  };
  ops.add("BuyProductID", [text](const engine::OperationArg& a) { BuyProductID(text(a)); });
  ops.add("getProductPrice", [text](const engine::OperationArg& a) { getProductPrice(text(a)); });
  ops.add("RestorePurchases", [](const engine::OperationArg&) { RestorePurchases(); });
}

}  // namespace game
