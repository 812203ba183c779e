/*
 * Simulates a platform purchase service with a SQLite ledger and a queue of timed callbacks.
 * Requests only put work on the queue; tick moves the clock and runs what is due, which calls the
 * listener. A paid purchase is written as a "purchased" row before delivery and becomes "consumed"
 * after the game confirms its token. Rows still "purchased" are delivered when initialisation
 * succeeds, so the ledger, not memory, decides what the player is owed. Until a ledger is opened
 * db_ is null, and statements on it simply yield no rows.
 */
#include "platform/sdk/SandboxInAppStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>

#include <nlohmann/json.hpp>

#include "platform/engine/JsonFile.h"
#include "platform/engine/Log.h"

namespace sdk {

namespace {

// The text is fetched before its byte count, so the count refers to the UTF-8 form. SQL NULL gives
// an empty string.
std::string columnText(sqlite3_stmt* s, int col) {
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
  return p ? std::string(p, std::size_t(sqlite3_column_bytes(s, col))) : std::string();
}

// A prepared statement finalized on every path.
class Stmt {
 public:
  // A null database or a failed prepare leaves ok_ false: bind then does nothing and step reports
  // SQLITE_ERROR, so callers need only check the step result.
  Stmt(sqlite3* db, const char* sql) { ok_ = db && sqlite3_prepare_v2(db, sql, -1, &s_, nullptr) == SQLITE_OK; }
  ~Stmt() { sqlite3_finalize(s_); }
  Stmt(const Stmt&) = delete;
  Stmt& operator=(const Stmt&) = delete;
  // Parameter numbers start at 1. SQLITE_TRANSIENT makes SQLite copy the bytes, so v may be a
  // temporary.
  Stmt& bind(int i, const std::string& v) {
    if (ok_) sqlite3_bind_text(s_, i, v.data(), int(v.size()), SQLITE_TRANSIENT);
    return *this;
  }
  int step() { return ok_ ? sqlite3_step(s_) : SQLITE_ERROR; }
  sqlite3_stmt* get() const { return s_; }

 private:
  sqlite3_stmt* s_ = nullptr;
  bool ok_ = false;
};

}  // namespace

std::string SandboxInAppStore::defaultCataloguePath() {
  // A variable that is set but empty counts as unset.
  const char* dir = std::getenv("FPS_DATA_DIR");
  return std::string(dir && *dir ? dir : FPS_DATA_DIR) + "/products.json";
}

std::string SandboxInAppStore::ledgerPathFor(const std::string& prefsPath) {
  std::string base = prefsPath;
  const std::string ext = ".sqlite";
  const auto slash = base.find_last_of('/');
  // The extension is cut only when a file name remains before it. For "dir/.sqlite" the length
  // without it is 4, not above slash + 1 = 4, so the result is "dir/.sqlite.iap.sqlite".
  if (base.size() > ext.size() && base.compare(base.size() - ext.size(), ext.size(), ext) == 0 &&
      (slash == std::string::npos || base.size() - ext.size() > slash + 1))
    base.resize(base.size() - ext.size());
  return base + ".iap.sqlite";
}

bool SandboxInAppStore::loadCatalogue(const std::string& path, std::vector<CatalogueEntry>& out, std::string& error) {
  std::optional<nlohmann::json> file = engine::JsonFile::readObject(path, error);
  if (!file) return false;
  nlohmann::json& doc = *file;
  if (!doc.contains("products") || !doc["products"].is_array() || doc["products"].empty()) {
    error = path + ": field \"products\" must be a non-empty array";
    return false;
  }
  // Entries gather in a local list, so `out` is untouched when any product is refused.
  std::vector<CatalogueEntry> list;
  const auto& products = doc["products"];
  for (std::size_t i = 0; i < products.size(); ++i) {
    const auto& p = products[i];
    const std::string at = path + ": field \"products\"[" + std::to_string(i) + "]";
    if (!p.is_object()) {
      error = at + " must be an object";
      return false;
    }
    for (const char* key : {"id", "price"})
      if (!p.contains(key) || !p[key].is_string() || p[key].get<std::string>().empty()) {
        error = at + ".\"" + key + "\" must be a non-empty text";
        return false;
      }
    CatalogueEntry e{p["id"].get<std::string>(), p["price"].get<std::string>()};
    // Ids must be unique because products and prices are matched by id alone.
    if (std::any_of(list.begin(), list.end(), [&](const CatalogueEntry& o) { return o.id == e.id; })) {
      error = at + ".\"id\" repeats \"" + e.id + "\"";
      return false;
    }
    list.push_back(std::move(e));
  }
  out = std::move(list);
  return true;
}

SandboxInAppStore::SandboxInAppStore(engine::Log& log, std::vector<CatalogueEntry> catalogue, const std::string& ledgerPath)
    : log_(log), catalogue_(std::move(catalogue)) {
  // A ledger on file is opened now (its unfinished purchases are delivered at initialisation);
  // one in memory starts empty, so it is made at the first purchase: reads before that find no
  // row, as they would in an empty table.
  if (!ledgerPath.empty()) openLedger(ledgerPath);
}

sqlite3* SandboxInAppStore::writableLedger() {
  if (!db_) openLedger("");
  return db_;
}

SandboxInAppStore::~SandboxInAppStore() { sqlite3_close(db_); }

bool SandboxInAppStore::exec(const char* sql) {
  char* msg = nullptr;
  // On failure SQLite allocates the message, and it has to be released with sqlite3_free.
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &msg) == SQLITE_OK) return true;
  log_.error(std::string("In-app store ledger: ") + (msg ? msg : "error"));
  sqlite3_free(msg);
  return false;
}

void SandboxInAppStore::openLedger(const std::string& path) {
  auto tryOpen = [this](const std::string& p) {
    if (sqlite3_open_v2(p.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
      // sqlite3_open_v2 can hand back a handle even when it fails, so it is closed before db_ is
      // reset.
      sqlite3_close(db_);
      db_ = nullptr;
      return false;
    }
    // Waits up to 1000 ms for a lock held by another connection before a statement fails.
    sqlite3_busy_timeout(db_, 1000);
    // The ledger stands for the store's servers: a row once written survives any kill.
    if (!exec("PRAGMA journal_mode=WAL") || !exec("PRAGMA synchronous=FULL") ||
        !exec("CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)") ||
        !exec("CREATE TABLE IF NOT EXISTS purchases (seq INTEGER PRIMARY KEY AUTOINCREMENT, token TEXT UNIQUE NOT NULL, "
              "product TEXT NOT NULL, state TEXT NOT NULL)")) {
      sqlite3_close(db_);
      db_ = nullptr;
      return false;
    }
    return true;
  };
  if (!path.empty()) {
    onFile_ = tryOpen(path);
    if (!onFile_) log_.error("In-app store ledger " + path + " cannot be used; purchases are kept in memory this run");
  }
  // Reached with an empty path as well as after a file that failed.
  if (!onFile_) tryOpen(":memory:");

  Stmt get(db_, "SELECT value FROM meta WHERE key = 'ledger_id'");
  // A ledger file keeps its id between runs, so new tokens carry on the same series.
  if (get.step() == SQLITE_ROW) ledgerId_ = columnText(get.get(), 0);
  if (ledgerId_.empty()) {
    if (onFile_) {
      // Tokens must never repeat across ledgers: a progress store remembers granted tokens.
      std::random_device rd;
      static const char* hex = "0123456789abcdef";
      for (int i = 0; i < 16; ++i) ledgerId_ += hex[rd() % 16];
    } else {
      ledgerId_ = "mem";
    }
    Stmt put(db_, "INSERT OR REPLACE INTO meta (key, value) VALUES ('ledger_id', ?1)");
    put.bind(1, ledgerId_).step();
  }
}

std::string SandboxInAppStore::newToken() {
  // With rows numbered 1 to 3 the next token ends in ".4". The number is not reserved: insertRow
  // must follow before newToken is called again, or both calls return the same token.
  Stmt next(writableLedger(), "SELECT COALESCE(MAX(seq), 0) + 1 FROM purchases");
  long long seq = next.step() == SQLITE_ROW ? sqlite3_column_int64(next.get(), 0) : 1;
  return "sandbox." + ledgerId_ + "." + std::to_string(seq);
}

bool SandboxInAppStore::insertRow(const std::string& token, const std::string& productId, const char* state) {
  Stmt ins(writableLedger(), "INSERT INTO purchases (token, product, state) VALUES (?1, ?2, ?3)");
  // The UNIQUE token column makes a repeated token fail here instead of adding a second row.
  if (ins.bind(1, token).bind(2, productId).bind(3, state).step() == SQLITE_DONE) return true;
  log_.error("In-app store ledger: cannot record a purchase of " + productId + ": " + sqlite3_errmsg(db_));
  return false;
}

bool SandboxInAppStore::setState(const std::string& token, const char* state) {
  Stmt up(writableLedger(), "UPDATE purchases SET state = ?2 WHERE token = ?1");
  // An UPDATE that matches no row also ends in SQLITE_DONE, so true does not prove that the token
  // exists.
  if (up.bind(1, token).bind(2, state).step() == SQLITE_DONE) return true;
  log_.error(std::string("In-app store ledger: cannot update a purchase: ") + sqlite3_errmsg(db_));
  return false;
}

// Returns an empty string for an unknown token, which equals none of the states.
std::string SandboxInAppStore::stateOf(const std::string& token) const {
  Stmt get(db_, "SELECT state FROM purchases WHERE token = ?1");
  return get.bind(1, token).step() == SQLITE_ROW ? columnText(get.get(), 0) : std::string();
}

void SandboxInAppStore::schedule(double delay, std::function<void()> run) {
  // Stores an absolute time on the store's clock. The sequence number keeps equal times in the
  // order they were asked and lets tick recognise late arrivals.
  due_.push_back({now_ + std::max(0.0, delay), nextSeq_++, std::move(run)});
}

void SandboxInAppStore::tick(double realSeconds) {
  // Written as a negated comparison so that NaN is caught too.
  if (!(realSeconds > 0) || !std::isfinite(realSeconds)) realSeconds = 0;
  now_ += realSeconds;
  const uint64_t before = nextSeq_;  // what a handler schedules now waits for the next tick
  // Each pass runs the earliest due entry, the lower sequence number first on a tie. Entries (time
  // 2, seq 5), (time 1, seq 7) and (time 1, seq 6) run in the order 6, 7, 5.
  for (;;) {
    auto best = due_.end();
    for (auto it = due_.begin(); it != due_.end(); ++it)
      if (it->at <= now_ && it->seq < before &&
          (best == due_.end() || it->at < best->at || (it->at == best->at && it->seq < best->seq)))
        best = it;
    if (best == due_.end()) return;
    // The callback is moved out and its entry erased before it runs, because it may schedule more
    // work and so invalidate iterators into due_.
    auto run = std::move(best->run);
    due_.erase(best);
    run();
  }
}

void SandboxInAppStore::initialize(const std::vector<std::string>& productIds, ProductKind kind, Listener* listener) {
  // A repeat is ignored while the answer is outstanding and after success. After a failure both
  // flags are false, so the game may try again.
  if (initializing_ || initialized_) return;
  listener_ = listener;
  initializing_ = true;
  products_.clear();
  for (const auto& id : productIds) {
    // An id listed twice is registered once.
    if (std::any_of(products_.begin(), products_.end(), [&](const StoreProduct& p) { return p.id == id; })) continue;
    const bool known = std::any_of(catalogue_.begin(), catalogue_.end(), [&](const CatalogueEntry& e) { return e.id == id; });
    if (!known) continue;  // the store does not know it: lookups find nothing
    products_.push_back(StoreProduct{id, id, kind, true, ""});
  }
  schedule(0, [this] { finishInitialization(); });
}

void SandboxInAppStore::finishInitialization() {
  initializing_ = false;
  // A scripted failure wins over an empty product list, so its own reason is the one reported.
  if (initFails_ || products_.empty()) {
    const auto reason = initFails_ ? initFailReason_ : InitializationFailureReason::NoProductsAvailable;
    if (listener_) listener_->OnInitializeFailed(reason);
    return;
  }
  // Set before the listener is told, so that product() already answers inside OnInitialized.
  initialized_ = true;
  // Even a delay of 0 queues the prices for a later tick, so OnInitialized sees empty price
  // strings.
  if (priceDelay_ >= 0)
    schedule(priceDelay_, [this] {
      for (auto& p : products_)
        for (const auto& e : catalogue_)
          if (e.id == p.id) p.localizedPriceString = e.price;
    });
  if (listener_) listener_->OnInitialized();
  // Every paid purchase the game has not consumed, oldest first.
  std::vector<std::pair<std::string, std::string>> unfinished;
  // The rows are read to the end before any delivery, since the listener's code may change the
  // ledger.
  Stmt all(db_, "SELECT token, product FROM purchases WHERE state = 'purchased' ORDER BY seq");
  while (all.step() == SQLITE_ROW) unfinished.emplace_back(columnText(all.get(), 0), columnText(all.get(), 1));
  for (const auto& [token, productId] : unfinished) deliverPurchase(token, productId);
}

void SandboxInAppStore::deliverPurchase(const std::string& token, const std::string& productId) {
  // One token reaches the listener once per run. If OnInitialized calls deliverOutside, the row is
  // found by the query in finishInitialization and also has a delivery queued; the second one
  // stops here.
  if (std::find(deliveredThisRun_.begin(), deliveredThisRun_.end(), token) != deliveredThisRun_.end()) return;
  deliveredThisRun_.push_back(token);
  if (listener_) listener_->ProcessPurchase(StorePurchase{productId, token});
}

// The pointer stays valid for the store's lifetime, because products_ keeps its size once
// initialised. The price behind it may still be filled in later.
const StoreProduct* SandboxInAppStore::product(const std::string& productId) const {
  if (!initialized_) return nullptr;
  for (const auto& p : products_)
    if (p.id == productId) return &p;
  return nullptr;
}

// Checks the request now but answers through the queue, refusals included, so the listener is
// never called from inside this method. Each request is recorded, even a refused one.
void SandboxInAppStore::initiatePurchase(const std::string& productId) {
  requests_.push_back(productId);
  const StoreProduct* p = product(productId);
  // An unknown product gets a stand-alone entry marked unavailable, so a failure can still name
  // what was asked.
  StoreProduct copy = p ? *p : StoreProduct{productId, productId, ProductKind::Consumable, false, ""};
  auto fail = [this, copy](PurchaseFailureReason reason) {
    schedule(purchaseDelay_, [this, copy, reason] {
      if (listener_) listener_->OnPurchaseFailed(copy, reason);
    });
  };
  // This check comes first because product() is also null before initialisation, which would
  // otherwise be reported as ProductUnavailable.
  if (!initialized_) return fail(PurchaseFailureReason::PurchasingUnavailable);
  if (!p || !p->availableToPurchase) return fail(PurchaseFailureReason::ProductUnavailable);
  if (purchaseInFlight_) return fail(PurchaseFailureReason::ExistingPurchasePending);
  purchaseInFlight_ = true;
  // The script is used up when a request is accepted. Refused requests returned above, so they
  // leave it for the next purchase.
  const Outcome outcome = nextOutcome_;
  const PurchaseFailureReason reason = nextReason_;
  nextOutcome_ = Outcome::Purchased;
  nextReason_ = PurchaseFailureReason::Unknown;
  schedule(purchaseDelay_, [this, copy, outcome, reason] {
    // Cleared before the listener is called, so its handler can start another purchase at once.
    purchaseInFlight_ = false;
    switch (outcome) {
      case Outcome::Cancelled:
        if (listener_) listener_->OnPurchaseFailed(copy, PurchaseFailureReason::UserCancelled);
        return;
      case Outcome::Failed:
        if (listener_) listener_->OnPurchaseFailed(copy, reason);
        return;
      case Outcome::Pending: {
        // A pending row is not delivered; completePending later turns it into a paid one.
        const std::string token = newToken();
        if (!insertRow(token, copy.id, "pending")) {
          if (listener_) listener_->OnPurchaseFailed(copy, PurchaseFailureReason::PurchasingUnavailable);
          return;
        }
        if (listener_) listener_->OnPurchasePending(StorePurchase{copy.id, token});
        return;
      }
      case Outcome::Purchased: {
        // The store has charged the player once this row is written.
        const std::string token = newToken();
        // The row must be written before delivery. If the process dies in between, a ledger on
        // file still holds it as "purchased" and the next initialisation delivers it.
        if (!insertRow(token, copy.id, "purchased")) {
          if (listener_) listener_->OnPurchaseFailed(copy, PurchaseFailureReason::PurchasingUnavailable);
          return;
        }
        deliverPurchase(token, copy.id);
        return;
      }
    }
  });
}

void SandboxInAppStore::confirmPendingPurchase(const std::string& token) {
  schedule(consumeDelay_, [this, token] {
    // Only a paid row can be consumed; a pending, unknown or already consumed token is ignored.
    // Until this runs the row stays "purchased" and would be delivered again after a restart.
    if (stateOf(token) == "purchased") setState(token, "consumed");
  });
}

// `done` is never called, so a caller must not wait for it.
void SandboxInAppStore::restoreTransactions(std::function<void(bool ok)> done) {
  (void)done;  // the sandbox stands for the Android store, which has no such path
}

void SandboxInAppStore::setNextOutcome(Outcome outcome, PurchaseFailureReason reason) {
  nextOutcome_ = outcome;
  nextReason_ = reason;
}

// Read when initialisation finishes, so it still takes effect between initialize and the tick that
// answers it.
void SandboxInAppStore::setInitFails(bool fails, InitializationFailureReason reason) {
  initFails_ = fails;
  initFailReason_ = reason;
}

// NaN and infinity mean "never" here, while the two delays below turn them into 0.
void SandboxInAppStore::setPriceDelay(double seconds) { priceDelay_ = std::isfinite(seconds) ? seconds : -1; }

void SandboxInAppStore::setPurchaseDelay(double seconds) {
  purchaseDelay_ = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
}

void SandboxInAppStore::setConsumeDelay(double seconds) {
  consumeDelay_ = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
}

// The id is not checked against the catalogue. Before initialisation only the row is written, and
// finishInitialization finds it there.
void SandboxInAppStore::deliverOutside(const std::string& productId) {
  const std::string token = newToken();
  if (!insertRow(token, productId, "purchased")) return;
  if (initialized_) schedule(0, [this, token, productId] { deliverPurchase(token, productId); });
}

bool SandboxInAppStore::completePending() {
  Stmt first(db_, "SELECT token, product FROM purchases WHERE state = 'pending' ORDER BY seq LIMIT 1");
  if (first.step() != SQLITE_ROW) return false;
  const std::string token = columnText(first.get(), 0), productId = columnText(first.get(), 1);
  // The row changes state before delivery is queued, so a store not yet initialised picks it up in
  // finishInitialization.
  if (!setState(token, "purchased")) return false;
  if (initialized_) schedule(0, [this, token, productId] { deliverPurchase(token, productId); });
  return true;
}

std::vector<SandboxInAppStore::LedgerRow> SandboxInAppStore::ledger() const {
  std::vector<LedgerRow> rows;
  Stmt all(db_, "SELECT token, product, state FROM purchases ORDER BY seq");
  while (all.step() == SQLITE_ROW)
    rows.push_back({columnText(all.get(), 0), columnText(all.get(), 1), columnText(all.get(), 2)});
  return rows;
}

int SandboxInAppStore::unfinishedCount() const {
  // Consumed rows are left out.
  Stmt n(db_, "SELECT COUNT(*) FROM purchases WHERE state IN ('pending', 'purchased')");
  return n.step() == SQLITE_ROW ? sqlite3_column_int(n.get(), 0) : 0;
}

int SandboxInAppStore::countInState(const std::string& productId, const std::string& state) const {
  // ?1 appears twice but is bound once. An empty productId makes the first test true for each row,
  // so only the state filters.
  Stmt n(db_, "SELECT COUNT(*) FROM purchases WHERE state = ?2 AND (?1 = '' OR product = ?1)");
  return n.bind(1, productId).bind(2, state).step() == SQLITE_ROW ? sqlite3_column_int(n.get(), 0) : 0;
}

}  // namespace sdk
