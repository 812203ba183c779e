/*
 * Stands between the game and an in-app store so that callbacks and answers can be recorded and
 * replayed. The store behind calls the private listener methods; each turns its callback into text
 * and passes it to arrived, which records it and calls deliver. In a replay arrived drops the live
 * text, and tick feeds deliver from the session's tap instead. Live and recorded callbacks thus
 * share one parser and one dispatch. Questions go through ask, which swaps the live answer for the
 * tap's.
 */
#include "platform/sdk/SessionInAppStore.h"

#include "platform/engine/World.h"
#include "platform/sdk/AnswerText.h"

namespace sdk {

namespace {

constexpr std::string_view kCallbacks = "iap", kProduct = "iap?product", kInitialized = "iap?initialized";

void addProduct(AnswerText& a, const StoreProduct& p) {
  a.add(p.id).add(p.storeSpecificId).add((long long)p.kind).add(p.availableToPurchase).add(p.localizedPriceString);
}

bool readProduct(AnswerText::Reader& r, StoreProduct& p) {
  long long kind = 0;
  // Reads the fields in the order addProduct writes them. The kind is checked against Subscription
  // as the highest value, so a kind added after it needs a new bound here or its products are
  // refused.
  if (!r.field(p.id) || !r.field(p.storeSpecificId) || !r.number(kind, 0, (long long)ProductKind::Subscription) ||
      !r.flag(p.availableToPurchase) || !r.field(p.localizedPriceString))
    return false;
  p.kind = ProductKind(kind);
  return true;
}

// What one callback says, read from its text.
struct Callback {
  std::string what;
  StorePurchase purchase;
  StoreProduct product;
  long long reason = 0;
  bool ok = false;
};

bool readCallback(std::string_view text, Callback& c, std::string& why) {
  AnswerText::Reader r(text);
  if (!r.field(c.what)) return why = "no callback name", false;
  bool sound = false;
  // These names and field orders must match what the listener methods and restoreTransactions
  // write. The upper bounds on the reasons keep the later casts to the enums within known values.
  if (c.what == "initialized") sound = true;
  else if (c.what == "initfailed") sound = r.number(c.reason, 0, (long long)InitializationFailureReason::AppNotKnown);
  else if (c.what == "process" || c.what == "pending") sound = r.field(c.purchase.productId) && r.field(c.purchase.token);
  else if (c.what == "failed") sound = readProduct(r, c.product) && r.number(c.reason, 0, (long long)PurchaseFailureReason::Unknown);
  else if (c.what == "restored") sound = r.flag(c.ok);
  else return why = "no callback \"" + c.what + "\"", false;
  if (!sound || !r.atEnd()) return why = "the " + c.what + " callback's fields", false;
  return true;
}

}  // namespace

SessionInAppStore::SessionInAppStore(engine::World& w, std::shared_ptr<InAppStore> inner, std::function<void(double)> tickInner)
    : world_(w), inner_(std::move(inner)), tickInner_(std::move(tickInner)) {}

// The store behind holds a raw pointer to this object since initialize, so it must be cleared
// here.
SessionInAppStore::~SessionInAppStore() { inner_->setListener(nullptr); }

InAppStore* SessionInAppStore::innerOf(InAppStore* service) {
  auto* session = dynamic_cast<SessionInAppStore*>(service);
  return session ? session->inner_.get() : service;
}

bool SessionInAppStore::replaying() const {
  const engine::SessionTap* tap = world_.sessionTap();
  return tap && tap->replaying();
}

std::string SessionInAppStore::ask(std::string_view channel, std::string live) const {
  engine::SessionTap* tap = world_.sessionTap();
  if (!tap) return live;
  // A tap without an answer gives an empty text, which isInitialized reads as no and product, in a
  // replay, as an unknown product.
  return tap->answer(world_, channel, std::move(live)).value_or(std::string());
}

void SessionInAppStore::tick(double realSeconds) {
  if (tickInner_) tickInner_(realSeconds);
  if (!replaying()) return;
  while (auto recorded = world_.sessionTap()->answer(world_, kCallbacks, std::nullopt)) deliver(*recorded);
}

void SessionInAppStore::initialize(const std::vector<std::string>& productIds, ProductKind kind, InAppStore::Listener* listener) {
  // The game's listener is set first, so a callback that comes during the call below already finds
  // it.
  game_ = listener;
  inner_->initialize(productIds, kind, this);
}

bool SessionInAppStore::isInitialized() const {
  const std::string a = ask(kInitialized, AnswerText().add(inner_->isInitialized()).text());
  bool initialized = false;
  AnswerText::Reader r(a);
  return r.flag(initialized) && initialized;
}

const StoreProduct* SessionInAppStore::product(const std::string& productId) const {
  const StoreProduct* live = inner_->product(productId);
  if (!world_.sessionTap()) return live;
  AnswerText text;
  // A product the store does not know is recorded as an empty text, which validAnswer accepts on
  // this channel.
  if (live) addProduct(text, *live);
  const std::string a = ask(kProduct, text.text());
  // While recording, the answer is noted but the game still gets the store's own object.
  if (!replaying()) return live;
  if (a.empty()) return nullptr;  // the store knew no such product then
  StoreProduct p;
  AnswerText::Reader r(a);
  if (!readProduct(r, p)) return nullptr;  // checked when the file was read
  // The caller keeps a pointer, so the product must live here. Map entries do not move when others
  // are added; a later answer for the same id overwrites this one in place, and earlier pointers
  // then show the new values.
  StoreProduct& kept = answered_[productId];
  kept = std::move(p);
  return &kept;
}

void SessionInAppStore::restoreTransactions(std::function<void(bool ok)> done) {
  // Queued before the call, so an immediate reply finds its callback. Replies carry no id and are
  // matched by order: with restores A and B waiting, the first "restored" ends A and the second
  // ends B.
  restores_.push_back(std::move(done));
  inner_->restoreTransactions([this](bool ok) { arrived(AnswerText().add("restored").add(ok).text()); });
}

void SessionInAppStore::arrived(const std::string& text) {
  if (replaying()) return;
  // Recorded before delivery, so what the game asks from inside its callback comes later in the
  // recording.
  if (engine::SessionTap* tap = world_.sessionTap()) tap->answer(world_, kCallbacks, text);
  deliver(text);
}

void SessionInAppStore::deliver(const std::string& text) {
  Callback c;
  std::string why;
  if (!readCallback(text, c, why)) return;  // a replay's answers were checked when the file was read
  // Handled before the listener check, since a restore reports to its own callback and needs no
  // listener.
  if (c.what == "restored") {
    if (restores_.empty()) return;
    auto done = std::move(restores_.front());
    // Removed before the call, so a callback that starts another restore finds the queue already
    // in order.
    restores_.pop_front();
    if (done) done(c.ok);
    return;
  }
  // With no listener the callback is lost to the game, though a recording has already noted it.
  if (!game_) return;
  if (c.what == "initialized") game_->OnInitialized();
  else if (c.what == "initfailed") game_->OnInitializeFailed(InitializationFailureReason(c.reason));
  else if (c.what == "process") game_->ProcessPurchase(c.purchase);
  else if (c.what == "pending") game_->OnPurchasePending(c.purchase);
  else if (c.what == "failed") game_->OnPurchaseFailed(c.product, PurchaseFailureReason(c.reason));
}

void SessionInAppStore::OnInitialized() { arrived(AnswerText().add("initialized").text()); }

void SessionInAppStore::OnInitializeFailed(InitializationFailureReason reason) {
  arrived(AnswerText().add("initfailed").add((long long)reason).text());
}

void SessionInAppStore::ProcessPurchase(const StorePurchase& purchase) {
  arrived(AnswerText().add("process").add(purchase.productId).add(purchase.token).text());
}

void SessionInAppStore::OnPurchasePending(const StorePurchase& purchase) {
  arrived(AnswerText().add("pending").add(purchase.productId).add(purchase.token).text());
}

void SessionInAppStore::OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) {
  AnswerText a;
  a.add("failed");
  // The product's fields go between the name and the reason, the order in which readCallback takes
  // them.
  addProduct(a, product);
  arrived(a.add((long long)reason).text());
}

bool SessionInAppStore::validAnswer(std::string_view channel, std::string_view payload, std::string& why) {
  if (channel == kCallbacks) {
    Callback c;
    return readCallback(payload, c, why);
  }
  AnswerText::Reader r(payload);
  bool sound = false;
  if (channel == kInitialized) {
    bool flag = false;
    sound = r.flag(flag);
  } else if (channel == kProduct) {
    StoreProduct p;
    sound = payload.empty() || readProduct(r, p);
  } else {
    return why = "no such answer", false;
  }
  // Trailing text is refused too, so an empty product answer passes but a full one with an extra
  // field does not.
  if (!sound || !r.atEnd()) return why = "its fields", false;
  return true;
}

}  // namespace sdk
