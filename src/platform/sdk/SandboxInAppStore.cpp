/*
 * Simulates a platform store whose purchases live as rows in a SQLite ledger and whose answers
 * arrive through a queue driven by a clock. Initialising, buying and consuming put closures in
 * that queue, and tick runs the due ones, which write rows and call the listener. A paid row moves
 * from "purchased" to "consumed" once the game confirms it; until then each new run delivers it
 * again. Opening the ledger sorts the file into writable, read-only, damaged or unavailable, and
 * the resulting kind decides whether new purchases can be charged. Initialisation has to succeed
 * before purchases are accepted.
 */
#include "platform/sdk/SandboxInAppStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>

#include <sys/stat.h>

#include "platform/engine/DataReader.h"
#include "platform/engine/Log.h"
#include "platform/engine/SqliteReadOnly.h"
#include "platform/engine/StoreFileAside.h"
#include "platform/sdk/AnswerText.h"

namespace sdk {

namespace {

// The length comes from sqlite3_column_bytes, asked after the text so it counts the UTF-8 form,
// and embedded zero bytes survive. SQL NULL becomes an empty string.
std::string columnText(sqlite3_stmt* s, int col) {
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
  return p ? std::string(p, std::size_t(sqlite3_column_bytes(s, col))) : std::string();
}

// A prepared statement finalized on every path.
class Stmt {
 public:
  // A null connection or a failed prepare leaves ok_ false. Then bind does nothing and step
  // answers SQLITE_ERROR, so read loops see no rows and writers report failure; this is how
  // queries work before an in-memory ledger exists.
  Stmt(sqlite3* db, const char* sql) { ok_ = db && sqlite3_prepare_v2(db, sql, -1, &s_, nullptr) == SQLITE_OK; }
  ~Stmt() { sqlite3_finalize(s_); }
  Stmt(const Stmt&) = delete;
  Stmt& operator=(const Stmt&) = delete;
  Stmt& bind(int i, const std::string& v) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the bound string, often a temporary made
    // from a char pointer, need not outlive this call.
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
  // A variable that is set but empty counts as unset, otherwise the path would become
  // "/products.json" at the root.
  const char* dir = std::getenv("FPS_DATA_DIR");
  return std::string(dir && *dir ? dir : FPS_DATA_DIR) + "/products.json";
}

std::string SandboxInAppStore::ledgerPathFor(const std::string& prefsPath) {
  std::string base = prefsPath;
  const std::string ext = ".sqlite";
  const auto slash = base.find_last_of('/');
  // The extension is dropped only when a file name remains before it. For "dir/.sqlite", 11 - 7 =
  // 4 is not greater than slash + 1 = 4, so the whole name stays and the result is
  // "dir/.sqlite.iap.sqlite". A name without the extension just gets the suffix added.
  if (base.size() > ext.size() && base.compare(base.size() - ext.size(), ext.size(), ext) == 0 &&
      (slash == std::string::npos || base.size() - ext.size() > slash + 1))
    base.resize(base.size() - ext.size());
  return base + ".iap.sqlite";
}

// Entries gather in a local list that replaces `out` only at the end, so a failed load leaves the
// caller's catalogue as it was. The loop stops at the first error the reader holds, and that error
// is the one returned.
bool SandboxInAppStore::loadCatalogue(const std::string& path, std::vector<CatalogueEntry>& out, std::string& error) {
  using engine::DataReader;
  std::optional<DataReader::json> doc = DataReader::readObject(path, error);
  if (!doc) return false;
  DataReader r(path, {.objectBeforeKey = true});
  std::vector<CatalogueEntry> list;
  const DataReader::json* products = r.array(*doc, "", "products", 1);
  for (std::size_t i = 0; products && i < products->size() && r.ok(); ++i) {
    const std::string at = DataReader::at("products", i);
    CatalogueEntry e;
    e.id = r.text((*products)[i], at, "id");
    e.price = r.text((*products)[i], at, "price");
    // Ids must be unique because later lookups go by id alone. The check waits for r.ok() so that
    // two entries whose id could not be read are not also reported as repeats.
    if (r.ok() && std::any_of(list.begin(), list.end(), [&](const CatalogueEntry& o) { return o.id == e.id; }))
      r.fail(at + ".id", "repeats \"" + e.id + "\"");
    list.push_back(std::move(e));
  }
  if (!r.ok()) {
    error = r.error();
    return false;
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

// Only the Memory kind creates a database here. File and ReadOnly return the connection already
// open, and StandIn returns null, which makes the statements of insertRow and setState fail. After
// a failed creation db_ is null again, so the next write tries once more.
sqlite3* SandboxInAppStore::writableLedger() {
  if (!db_ && kind_ == LedgerKind::Memory) {
    // sqlite3_open_v2 can hand back a connection even when it fails, which is why the message is
    // read from db_ before it is closed.
    if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK || !makeTables()) {
      log_.error(std::string("In-app store ledger: cannot make one in memory: ") + (db_ ? sqlite3_errmsg(db_) : "no memory"));
      sqlite3_close(db_);
      db_ = nullptr;
    }
  }
  return db_;
}

// Work still queued in due_ is dropped unrun. A consume that was requested but not yet due
// therefore leaves its row "purchased", and a ledger on file delivers it again in the next run.
SandboxInAppStore::~SandboxInAppStore() { sqlite3_close(db_); }

bool SandboxInAppStore::exec(const char* sql) {
  char* msg = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &msg) == SQLITE_OK) return true;
  log_.error(std::string("In-app store ledger: ") + (msg ? msg : "error"));
  sqlite3_free(msg);
  return false;
}

namespace {

// Extended result codes keep the primary code in the low byte: SQLITE_CORRUPT_INDEX is 779, and
// 779 & 0xff is 11, SQLITE_CORRUPT. Without the mask such variants would not count as damage and
// the file would not be moved aside.
bool damagedCode(int rc) {
  rc &= 0xff;
  return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
}

// The first row's first column of `sql`: SQLITE_ROW with `text` set, or the error.
int firstRow(sqlite3* db, const char* sql, std::string& text) {
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) text = columnText(s, 0);
    else if (rc != SQLITE_DONE) rc = sqlite3_errcode(db);
  }
  sqlite3_finalize(s);
  return rc;
}

// What makes a readable file something other than a ledger, or "".
std::string foreignContent(sqlite3* db) {
  // SQLite's own tables are skipped, since the AUTOINCREMENT column makes it add sqlite_sequence
  // to every ledger. The underscore is escaped because a bare one matches any character in LIKE.
  Stmt tables(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'");
  while (tables.step() == SQLITE_ROW) {
    const std::string name = columnText(tables.get(), 0);
    if (name != "purchases" && name != "meta") return "not a ledger: holds table '" + name + "'";
  }
  std::string unused;
  // Naming the columns tests the table's shape: a purchases table without `token` fails to prepare
  // and is foreign. A missing table is accepted, so a newly created, empty file passes and gets
  // its table from makeTables.
  const int rc = firstRow(db, "SELECT seq, token, product, state FROM purchases LIMIT 1", unused);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE && std::string(sqlite3_errmsg(db)).find("no such table") == std::string::npos)
    return std::string("not a ledger: ") + sqlite3_errmsg(db);
  return "";
}

}  // namespace

// Harmless on an existing ledger. seq gives the oldest-first order the queries rely on, and UNIQUE
// on token makes insertRow fail rather than record the same token twice.
bool SandboxInAppStore::makeTables() {
  return sqlite3_exec(db_,
                      "CREATE TABLE IF NOT EXISTS purchases (seq INTEGER PRIMARY KEY AUTOINCREMENT, token TEXT UNIQUE "
                      "NOT NULL, product TEXT NOT NULL, state TEXT NOT NULL)",
                      nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Leaves db_ open for Writable and ReadOnly, and null for Damaged and Unavailable, with `problem`
// saying why. The checks run before anything is written on purpose, so a damaged or foreign file
// reaches openLedger unchanged.
SandboxInAppStore::Opened SandboxInAppStore::openFile(const std::string& path, std::string& problem) {
  // Nothing but a plain file is opened: a FIFO would hold the first read, a device is no ledger.
  struct stat st {};
  // stat follows links, so a link to a device is caught too. A path that does not exist fails stat
  // and goes on to be created below.
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    problem = S_ISDIR(st.st_mode) ? "a folder" : "not a regular file";
    return Opened::Damaged;
  }
  auto close = [this] {
    sqlite3_close(db_);
    db_ = nullptr;
  };
  auto fail = [&](int rc) {
    // The message belongs to the connection, so it is copied before close() releases it.
    problem = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    close();
    return damagedCode(rc) ? Opened::Damaged : Opened::Unavailable;
  };
  // A file that can be read but not written (read-only, or in a folder the player cannot write).
  auto readOnly = [&]() {
    close();
    bool immutable = false;
    const int rc = engine::SqliteReadOnly::open(path, db_, immutable, 1000);
    if (rc != SQLITE_OK) return fail(rc);
    if (std::string foreign = foreignContent(db_); !foreign.empty()) {
      problem = foreign;
      close();
      return Opened::Damaged;
    }
    problem = immutable ? "its folder cannot be written" : "read-only";
    return Opened::ReadOnly;
  };
  int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  sqlite3_busy_timeout(db_, 1000);
  // Until the file passes the checks, closing must not checkpoint a log into a damaged file.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  std::string verdict;
  // quick_check answers a single "ok" row, or else rows describing problems, of which the first
  // becomes the verdict. A file that is not a database fails here rather than at the open, because
  // SQLite reads the header only when first needed.
  rc = firstRow(db_, "PRAGMA quick_check", verdict);
  if (rc != SQLITE_ROW) {
    // A file in WAL mode whose side files cannot be made reads as "cannot open".
    if ((rc & 0xff) == SQLITE_CANTOPEN || (rc & 0xff) == SQLITE_READONLY) return readOnly();
    return fail(rc);
  }
  if (verdict != "ok") {
    problem = "damaged: " + verdict;
    close();
    return Opened::Damaged;
  }
  if (std::string foreign = foreignContent(db_); !foreign.empty()) {
    problem = foreign;
    close();
    return Opened::Damaged;
  }
  // SQLite quietly falls back to read-only access when the file is write-protected, so a
  // successful open does not prove that writing works.
  if (sqlite3_db_readonly(db_, "main") == 1) return readOnly();
  // The ledger stands for the store's servers: a row once written survives any kill.
  std::string mode;
  if (firstRow(db_, "PRAGMA journal_mode=WAL", mode) != SQLITE_ROW ||
      sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) != SQLITE_OK || !makeTables())
    return readOnly();
  // The file has passed and is set up, so the normal checkpoint on close is allowed again.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return Opened::Writable;
}

// Salvages rows for openLedger through its own connection, leaving db_ alone. Consumed rows are
// not carried, since nothing remains to deliver for them. Failure at any step simply yields fewer
// rows, possibly none.
std::vector<SandboxInAppStore::Unfinished> SandboxInAppStore::readableUnfinished(const std::string& path) {
  std::vector<Unfinished> rows;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return rows;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    // As far as the file goes: one shorter than its header says is otherwise refused whole. The
    // connection is read-only, so nothing is written through the relaxed schema.
    sqlite3_exec(db, "PRAGMA writable_schema=ON", nullptr, nullptr, nullptr);
    // Row by row, so the rows before a damaged page still count.
    Stmt all(db, "SELECT token, product, state FROM purchases WHERE state IN ('pending', 'purchased') ORDER BY seq");
    while (all.step() == SQLITE_ROW) {
      Unfinished u{columnText(all.get(), 0), columnText(all.get(), 1), columnText(all.get(), 2)};
      if (!u.token.empty() && !u.productId.empty()) rows.push_back(std::move(u));
    }
  }
  // The statement was finalized at the end of the block above; sqlite3_close refuses a connection
  // that still has one.
  sqlite3_close(db);
  return rows;
}

void SandboxInAppStore::openLedger(const std::string& path) {
  std::string problem;
  switch (openFile(path, problem)) {
    case Opened::Writable:
      kind_ = LedgerKind::File;
      return;
    case Opened::ReadOnly:
      kind_ = LedgerKind::ReadOnly;
      log_.error("In-app store ledger " + path + " cannot be written (" + problem +
                 "); its unfinished purchases are delivered and stay unfinished, new purchases stay pending this run");
      return;
    case Opened::Damaged: {
      // Has to come before the move, because afterwards this path holds no file or a fresh ledger.
      const std::vector<Unfinished> carried = readableUnfinished(path);
      std::string why, again;
      const std::string aside = engine::StoreFileAside::move(path, why);
      // With the old file out of the way, this open creates an empty ledger. Carried rows keep
      // their tokens and states but get new seq values in the same order.
      if (!aside.empty() && openFile(path, again) == Opened::Writable) {
        kind_ = LedgerKind::File;
        int n = 0;
        for (const auto& u : carried) n += insertRow(u.token, u.productId, u.state.c_str()) ? 1 : 0;
        log_.error("In-app store ledger " + path + " is unusable (" + problem + "); moved it aside to " + aside + ", " +
                   std::to_string(n) + " unfinished purchases carried over");
        return;
      }
      problem += aside.empty() ? "; cannot move it aside: " + why : "; moved it aside to " + aside + ", but: " + again;
      break;
    }
    case Opened::Unavailable:
      break;
  }
  // In this kind charges() is false, so the purchase paths answer pending and write no row.
  kind_ = LedgerKind::StandIn;
  log_.error("In-app store ledger " + path + " cannot be used (" + problem + "); new purchases stay pending this run");
}

// Makes "sandbox." plus 32 hex digits, 40 characters in all. Each of the four 32-bit draws gives
// eight digits, lowest four bits first: 0x1f becomes "f1000000". A token route, when set, has the
// last word on the token returned.
std::string SandboxInAppStore::newToken() {
  // Random, never derived from the ledger's rows: the progress store remembers every token it
  // granted, so a token handed out twice would be a purchase paid and never granted.
  static const char* hex = "0123456789abcdef";
  std::random_device rd;
  std::string token = "sandbox.";
  for (int i = 0; i < 4; ++i)
    for (uint32_t v = rd(), k = 0; k < 8; ++k, v >>= 4) token += hex[v & 15];
  return tokenRoute_ ? tokenRoute_(std::move(token)) : token;
}

// True only once the row is in the ledger; callers deliver a purchase only after that. A repeated
// token breaks the UNIQUE rule and gives false with a log line.
bool SandboxInAppStore::insertRow(const std::string& token, const std::string& productId, const char* state) {
  Stmt ins(writableLedger(), "INSERT INTO purchases (token, product, state) VALUES (?1, ?2, ?3)");
  if (ins.bind(1, token).bind(2, productId).bind(3, state).step() == SQLITE_DONE) return true;
  log_.error("In-app store ledger: cannot record a purchase of " + productId + ": " + sqlite3_errmsg(db_));
  return false;
}

// An UPDATE that matches no row also ends in SQLITE_DONE, so true does not prove the token exists.
// Callers look the row up first.
bool SandboxInAppStore::setState(const std::string& token, const char* state) {
  Stmt up(writableLedger(), "UPDATE purchases SET state = ?2 WHERE token = ?1");
  if (up.bind(1, token).bind(2, state).step() == SQLITE_DONE) return true;
  log_.error(std::string("In-app store ledger: cannot update a purchase: ") + sqlite3_errmsg(db_));
  return false;
}

// Empty for an unknown token and also when no ledger is open, so comparing with a state name is
// enough for callers.
std::string SandboxInAppStore::stateOf(const std::string& token) const {
  Stmt get(db_, "SELECT state FROM purchases WHERE token = ?1");
  return get.bind(1, token).step() == SQLITE_ROW ? columnText(get.get(), 0) : std::string();
}

// Even a delay of 0 does not run the work here: it waits in due_ for a tick. The sequence number
// keeps entries with the same time in request order.
void SandboxInAppStore::schedule(double delay, std::function<void()> run) {
  due_.push_back({now_ + std::max(0.0, delay), nextSeq_++, std::move(run)});
}

void SandboxInAppStore::tick(double realSeconds) {
  // The negated comparison also catches NaN, which would otherwise poison now_ for good.
  if (!(realSeconds > 0) || !std::isfinite(realSeconds)) realSeconds = 0;
  now_ += realSeconds;
  const uint64_t before = nextSeq_;  // what a handler schedules now waits for the next tick
  for (;;) {
    auto best = due_.end();
    // Picks the earliest due entry, and the lower seq on a tie. If nextSeq_ was 4 at the start,
    // work queued by a handler gets seq 4 or more and is passed over, so handlers that keep
    // scheduling cannot trap the loop. The search restarts every round because a handler may have
    // changed due_.
    for (auto it = due_.begin(); it != due_.end(); ++it)
      if (it->at <= now_ && it->seq < before &&
          (best == due_.end() || it->at < best->at || (it->at == best->at && it->seq < best->seq)))
        best = it;
    if (best == due_.end()) return;
    // The closure is moved out and its entry erased before it runs, since it may call schedule,
    // which can reallocate due_ and invalidate the iterator.
    auto run = std::move(best->run);
    due_.erase(best);
    run();
  }
}

void SandboxInAppStore::initialize(const std::vector<std::string>& productIds, ProductKind kind, Listener* listener) {
  // A repeated call during or after a successful initialisation changes nothing, not even the
  // listener; setListener does that. After a failed one both flags are false, so the game can try
  // again.
  if (initializing_ || initialized_) return;
  listener_ = listener;
  initializing_ = true;
  products_.clear();
  for (const auto& id : productIds) {
    // A repeated id is registered once. If none of the ids is in the catalogue, products_ stays
    // empty and initialisation fails with NoProductsAvailable.
    if (std::any_of(products_.begin(), products_.end(), [&](const StoreProduct& p) { return p.id == id; })) continue;
    const bool known = std::any_of(catalogue_.begin(), catalogue_.end(), [&](const CatalogueEntry& e) { return e.id == id; });
    if (!known) continue;  // the store does not know it: lookups find nothing
    products_.push_back(StoreProduct{id, id, kind, true, ""});
  }
  schedule(0, [this] { finishInitialization(); });
}

void SandboxInAppStore::finishInitialization() {
  initializing_ = false;
  if (initFails_ || products_.empty()) {
    const auto reason = initFails_ ? initFailReason_ : InitializationFailureReason::NoProductsAvailable;
    if (listener_) listener_->OnInitializeFailed(reason);
    return;
  }
  initialized_ = true;
  // Scheduled from inside a tick, so even with delay 0 the prices arrive on a later tick, and a
  // listener reading them in OnInitialized does not see them yet.
  if (priceDelay_ >= 0)
    schedule(priceDelay_, [this] {
      for (auto& p : products_)
        for (const auto& e : catalogue_)
          if (e.id == p.id) p.localizedPriceString = e.price;
    });
  if (listener_) listener_->OnInitialized();
  // Every paid purchase the game has not consumed, oldest first.
  std::vector<std::pair<std::string, std::string>> unfinished;
  // Rows are collected before the first delivery, so listener calls that add purchases do not
  // disturb the walk.
  Stmt all(db_, "SELECT token, product FROM purchases WHERE state = 'purchased' ORDER BY seq");
  while (all.step() == SQLITE_ROW) unfinished.emplace_back(columnText(all.get(), 0), columnText(all.get(), 1));
  for (const auto& [token, productId] : unfinished) deliverPurchase(token, productId);
}

void SandboxInAppStore::deliverPurchase(const std::string& token, const std::string& productId) {
  // A purchase can arrive by two routes: deliverOutside called from OnInitialized both queues a
  // delivery and writes a row that the initialisation then reads. The token list lets only the
  // first through.
  if (std::find(deliveredThisRun_.begin(), deliveredThisRun_.end(), token) != deliveredThisRun_.end()) return;
  deliveredThisRun_.push_back(token);
  if (listener_) listener_->ProcessPurchase(StorePurchase{productId, token});
}

// The pointer refers into products_, which is not refilled once initialisation has succeeded, so
// it stays valid while the store lives. The price is filled in place and shows through it.
const StoreProduct* SandboxInAppStore::product(const std::string& productId) const {
  if (!initialized_) return nullptr;
  for (const auto& p : products_)
    if (p.id == productId) return &p;
  return nullptr;
}

// Refusals and results alike reach the listener from a later tick, never from inside this call.
// Each request is recorded first, refused ones included.
void SandboxInAppStore::initiatePurchase(const std::string& productId) {
  requests_.push_back(productId);
  const StoreProduct* p = product(productId);
  // The answer carries its own copy of the product, or a placeholder marked unavailable for an id
  // that product() does not find.
  StoreProduct copy = p ? *p : StoreProduct{productId, productId, ProductKind::Consumable, false, ""};
  auto fail = [this, copy](PurchaseFailureReason reason) {
    schedule(purchaseDelay_, [this, copy, reason] {
      if (listener_) listener_->OnPurchaseFailed(copy, reason);
    });
  };
  if (!initialized_) return fail(PurchaseFailureReason::PurchasingUnavailable);
  if (!p || !p->availableToPurchase) return fail(PurchaseFailureReason::ProductUnavailable);
  if (purchaseInFlight_) return fail(PurchaseFailureReason::ExistingPurchasePending);
  purchaseInFlight_ = true;
  // The scripted outcome is used up only by a request that passed the checks above, so a refused
  // request leaves it for the next one.
  const Outcome outcome = nextOutcome_;
  const PurchaseFailureReason reason = nextReason_;
  nextOutcome_ = Outcome::Purchased;
  nextReason_ = PurchaseFailureReason::Unknown;
  schedule(purchaseDelay_, [this, copy, outcome, reason] {
    // Cleared before the listener is called, so it can start another purchase from inside its
    // callback.
    purchaseInFlight_ = false;
    if ((outcome == Outcome::Purchased || outcome == Outcome::Pending) && !charges()) {
      // Nothing could record the charge: the store holds the order as pending.
      if (listener_) listener_->OnPurchasePending(StorePurchase{copy.id, newToken()});
      return;
    }
    switch (outcome) {
      case Outcome::Cancelled:
        if (listener_) listener_->OnPurchaseFailed(copy, PurchaseFailureReason::UserCancelled);
        return;
      case Outcome::Failed:
        if (listener_) listener_->OnPurchaseFailed(copy, reason);
        return;
      case Outcome::Pending: {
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
        if (!insertRow(token, copy.id, "purchased")) {
          if (listener_) listener_->OnPurchaseFailed(copy, PurchaseFailureReason::PurchasingUnavailable);
          return;
        }
        // The row is written before the listener hears of it. If the game dies in between, the
        // next initialisation finds the row in a ledger on file and delivers it.
        deliverPurchase(token, copy.id);
        return;
      }
    }
  });
}

void SandboxInAppStore::confirmPendingPurchase(const std::string& token) {
  schedule(consumeDelay_, [this, token] {
    // A read-only ledger keeps it unfinished: delivered again, the game consumes it without a grant.
    if (charges() && stateOf(token) == "purchased") setState(token, "consumed");
  });
}

void SandboxInAppStore::restoreTransactions(std::function<void(bool ok)> done) {
  (void)done;  // the sandbox stands for the Android store, which has no such path
}

void SandboxInAppStore::setNextOutcome(Outcome outcome, PurchaseFailureReason reason) {
  nextOutcome_ = outcome;
  nextReason_ = reason;
}

void SandboxInAppStore::setInitFails(bool fails, InitializationFailureReason reason) {
  // Read when initialisation finishes, so a change made after initialize() but before the next
  // tick still counts. It stays in force until set again.
  initFails_ = fails;
  initFailReason_ = reason;
}

// NaN and infinity become -1, meaning the prices never arrive. The value is read once, when
// initialisation succeeds.
void SandboxInAppStore::setPriceDelay(double seconds) { priceDelay_ = std::isfinite(seconds) ? seconds : -1; }

void SandboxInAppStore::setPurchaseDelay(double seconds) {
  purchaseDelay_ = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
}

void SandboxInAppStore::setConsumeDelay(double seconds) {
  consumeDelay_ = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
}

// The product is not checked against the catalogue. Before initialisation only the row is written,
// and finishInitialization finds it there.
void SandboxInAppStore::deliverOutside(const std::string& productId) {
  if (!charges()) return log_.warning("In-app store ledger cannot record a purchase of " + productId + " now");
  const std::string token = newToken();
  if (!insertRow(token, productId, "purchased")) return;
  if (initialized_) schedule(0, [this, token, productId] { deliverPurchase(token, productId); });
}

// Works on the ledger's rows, so a purchase answered pending because nothing could be charged is
// not found here: it has no row.
bool SandboxInAppStore::completePending() {
  if (!charges()) return false;
  Stmt first(db_, "SELECT token, product FROM purchases WHERE state = 'pending' ORDER BY seq LIMIT 1");
  if (first.step() != SQLITE_ROW) return false;
  const std::string token = columnText(first.get(), 0), productId = columnText(first.get(), 1);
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
  Stmt n(db_, "SELECT COUNT(*) FROM purchases WHERE state IN ('pending', 'purchased')");
  return n.step() == SQLITE_ROW ? sqlite3_column_int(n.get(), 0) : 0;
}

int SandboxInAppStore::countInState(const std::string& productId, const std::string& state) const {
  // ?1 appears twice but is bound once; when it is empty the first half of the OR holds for every
  // product.
  Stmt n(db_, "SELECT COUNT(*) FROM purchases WHERE state = ?2 AND (?1 = '' OR product = ?1)");
  return n.bind(1, productId).bind(2, state).step() == SQLITE_ROW ? sqlite3_column_int(n.get(), 0) : 0;
}

namespace {
// Indexed by LedgerKind, so the order must follow that enum. The words are also part of the saved
// text, and renaming one makes older texts invalid.
constexpr const char* kKindNames[] = {"file", "readonly", "memory", "standin"};
}

std::string SandboxInAppStore::ledgerText() const {
  AnswerText a;
  a.add(kKindNames[int(kind_)]);
  for (const LedgerRow& row : ledger()) a.add(row.token).add(row.productId).add(row.state);
  return a.text();
}

// Accepts a kind followed by complete groups of three fields. A text that ends after a token and
// product, or holds another state word, is refused; a kind with no rows is valid.
bool SandboxInAppStore::validLedgerText(const std::string& text, std::string& why) {
  AnswerText::Reader r(text);
  std::string kind, token, product, state;
  if (!r.field(kind) || std::find(std::begin(kKindNames), std::end(kKindNames), kind) == std::end(kKindNames))
    return why = "no ledger kind", false;
  while (!r.atEnd()) {
    if (!r.field(token) || !r.field(product) || !r.field(state) || token.empty() || product.empty() ||
        (state != "pending" && state != "purchased" && state != "consumed"))
      return why = "a row", false;
  }
  return true;
}

bool SandboxInAppStore::restoreLedger(const std::string& text) {
  std::string why;
  // Checked before the current ledger is closed, so an invalid text leaves the store as it was.
  if (!validLedgerText(text, why)) return false;
  AnswerText::Reader r(text);
  std::string kind;
  r.field(kind);
  sqlite3_close(db_);
  db_ = nullptr;
  // Memory has to be set while db_ is null, since writableLedger creates a database only then. A
  // saved "file" ledger therefore stays Memory and can still charge.
  kind_ = LedgerKind::Memory;
  if (kind == "standin") {  // no ledger could be used: nothing was charged, nothing is kept
    kind_ = LedgerKind::StandIn;
    return true;
  }
  if (!writableLedger()) return false;
  std::string token, product, state;
  while (r.field(token) && r.field(product) && r.field(state)) insertRow(token, product, state.c_str());
  // A ledger that could only be read charges nothing new, in the replay as it did then.
  if (kind == "readonly") kind_ = LedgerKind::ReadOnly;
  return true;
}

}  // namespace sdk
