#pragma once
// The in-app store that runs here, behaving as a platform store does. Its catalogue and localised
// prices come from the products file (data/products.json: "products": [{"id", "price"}, ...]).
// Every purchase gets a token that never repeats (random, like a platform store's order id: not a
// row number, so deleted rows, an older copy of the ledger or a fresh ledger cannot hand out a
// token the game has already granted). A paid purchase stays unfinished until the game consumes
// it; unfinished purchases are kept in a ledger of the store's own (a SQLite file next to the
// progress store, standing for the store's servers), so a purchase the game died before consuming
// is delivered again at the next initialisation. Without a ledger path the ledger lives in memory.
//
// A ledger file that is damaged, foreign, or not a file at all (a folder, a FIFO, a link to a
// device) is moved aside as a damaged progress store is, with the unfinished purchases that can
// still be read from it carried over into a fresh one. A ledger that can be read but not written
// is used read-only: its unfinished purchases are delivered (and stay unfinished, delivered again
// at the next start), and a new purchase is answered pending, since nothing could record the
// charge. When no ledger can be used at all, new purchases are answered pending too.
//
// Nothing happens on its own: tick(realSeconds) advances its clock and delivers what is due (an
// answer asked during a tick waits for the next one). Scripted by tests and the driver: the next
// purchase's outcome, an initialisation failure, late or missing prices, purchases completed
// outside the game. Recorded: purchases asked, the ledger's rows.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/sdk/InAppStore.h"

struct sqlite3;

namespace engine {
class Log;
}

namespace sdk {

class SandboxInAppStore final : public InAppStore {
 public:
  struct CatalogueEntry {
    std::string id;
    std::string price;  // the localised price string shown to the player
  };
  // One row of the ledger, oldest first.
  struct LedgerRow {
    std::string token;
    std::string productId;
    std::string state;  // "pending", "purchased" (paid, unfinished) or "consumed"
  };
  enum class Outcome { Purchased, Cancelled, Failed, Pending };

  // Reads the "products" array; false with `error` naming the file and the field.
  static bool loadCatalogue(const std::string& path, std::vector<CatalogueEntry>& out, std::string& error);
  // $FPS_DATA_DIR/products.json, else the build's data folder.
  static std::string defaultCataloguePath();
  // The ledger beside a progress store file: "dir/prefs.sqlite" -> "dir/prefs.iap.sqlite".
  static std::string ledgerPathFor(const std::string& prefsPath);

  // Where the ledger is kept: on file, read-only (see above), in memory by choice (no path), or in
  // memory because no ledger file could be used (StandIn: nothing is charged).
  enum class LedgerKind { File, ReadOnly, Memory, StandIn };

  // `ledgerPath` empty: in memory. What became of a ledger file that could not be used as it was
  // is one log line.
  SandboxInAppStore(engine::Log& log, std::vector<CatalogueEntry> catalogue, const std::string& ledgerPath = "");
  ~SandboxInAppStore() override;
  SandboxInAppStore(const SandboxInAppStore&) = delete;
  SandboxInAppStore& operator=(const SandboxInAppStore&) = delete;

  // InAppStore
  void initialize(const std::vector<std::string>& productIds, ProductKind kind, Listener* listener) override;
  void setListener(Listener* listener) override { listener_ = listener; }
  bool isInitialized() const override { return initialized_; }
  const StoreProduct* product(const std::string& productId) const override;
  void initiatePurchase(const std::string& productId) override;
  void confirmPendingPurchase(const std::string& token) override;
  void restoreTransactions(std::function<void(bool ok)> done) override;

  // Advances the store's clock (real seconds; negative or NaN count as 0) and delivers what is due.
  void tick(double realSeconds);

  // --- script
  // The outcome of the next purchase only; later purchases are paid again. `reason` for Failed.
  void setNextOutcome(Outcome outcome, PurchaseFailureReason reason = PurchaseFailureReason::Unknown);
  void setInitFails(bool fails, InitializationFailureReason reason = InitializationFailureReason::PurchasingUnavailable);
  // Seconds after initialisation when the prices arrive; negative: never. Default 0.
  void setPriceDelay(double seconds);
  // Seconds from a purchase request to its answer. Default 0 (the next tick).
  void setPurchaseDelay(double seconds);
  // Seconds from a consume request until the store has finished the purchase (the call goes to the
  // store's servers). Default 0 (the next tick).
  void setConsumeDelay(double seconds);
  // A purchase of `productId` paid outside the game (another device, a promotion): recorded as
  // unfinished at once, delivered now when initialised, else at initialisation.
  void deliverOutside(const std::string& productId);
  // The oldest pending purchase is paid now; false when there is none.
  bool completePending();

  // --- a recorded session
  // Every new token passes through `route` (a recording notes it, a replay hands back the
  // recorded one, so the ledger replays row for row). Unset: the fresh token stands.
  void setTokenRoute(std::function<std::string(std::string fresh)> route) { tokenRoute_ = std::move(route); }
  // The whole ledger and its kind as one text, and a ledger made from such a text in memory
  // (whatever the kind was: a replay writes no file). False for a text that is not one.
  std::string ledgerText() const;
  bool restoreLedger(const std::string& text);
  static bool validLedgerText(const std::string& text, std::string& why);

  // --- record
  std::vector<LedgerRow> ledger() const;
  int unfinishedCount() const;                             // pending or purchased rows
  int countInState(const std::string& productId, const std::string& state) const;  // productId "" = any
  const std::vector<std::string>& purchaseRequests() const { return requests_; }
  bool ledgerOnFile() const { return kind_ == LedgerKind::File || kind_ == LedgerKind::ReadOnly; }
  LedgerKind ledgerKind() const { return kind_; }

 private:
  struct Due {
    double at;
    uint64_t seq;
    std::function<void()> run;
  };
  void schedule(double delay, std::function<void()> run);
  struct Unfinished {
    std::string token, productId, state;
  };
  enum class Opened { Writable, ReadOnly, Damaged, Unavailable };
  void openLedger(const std::string& path);
  Opened openFile(const std::string& path, std::string& problem);
  static std::vector<Unfinished> readableUnfinished(const std::string& path);
  bool makeTables();
  sqlite3* writableLedger();  // the ledger, the in-memory one made on first need
  bool charges() const { return kind_ == LedgerKind::File || kind_ == LedgerKind::Memory; }
  bool exec(const char* sql);
  std::string newToken();
  bool insertRow(const std::string& token, const std::string& productId, const char* state);
  bool setState(const std::string& token, const char* state);
  std::string stateOf(const std::string& token) const;
  void deliverPurchase(const std::string& token, const std::string& productId);
  void finishInitialization();

  engine::Log& log_;
  std::vector<CatalogueEntry> catalogue_;
  std::vector<StoreProduct> products_;  // registered at initialisation
  Listener* listener_ = nullptr;
  sqlite3* db_ = nullptr;
  LedgerKind kind_ = LedgerKind::Memory;
  bool initializing_ = false;
  bool initialized_ = false;
  bool purchaseInFlight_ = false;
  std::vector<std::string> deliveredThisRun_;  // tokens handed to the listener since initialisation

  double now_ = 0;
  uint64_t nextSeq_ = 0;
  std::vector<Due> due_;

  Outcome nextOutcome_ = Outcome::Purchased;
  PurchaseFailureReason nextReason_ = PurchaseFailureReason::Unknown;
  bool initFails_ = false;
  InitializationFailureReason initFailReason_ = InitializationFailureReason::PurchasingUnavailable;
  double priceDelay_ = 0;
  double purchaseDelay_ = 0;
  double consumeDelay_ = 0;
  std::vector<std::string> requests_;
  std::function<std::string(std::string)> tokenRoute_;
};

}  // namespace sdk
