// The sandbox in-app store: its catalogue file, initialisation and prices, every purchase outcome,
// unique tokens, and unfinished purchases kept in the ledger file and delivered again.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/OtherUser.h"
#include "platform/engine/Log.h"
#include "platform/sdk/SandboxInAppStore.h"

namespace {

namespace fs = std::filesystem;
using sdk::SandboxInAppStore;

// Turns the store's callbacks into short text lines in events, so a test can check both what
// arrived and in which order with one vector comparison. Paid purchases are also kept whole in
// purchases, because confirmPendingPurchase needs their tokens. Failed and pending ones leave only
// a line, so purchases.size() counts paid deliveries alone.
struct Recorder : sdk::InAppStore::Listener {
  std::vector<std::string> events;
  std::vector<sdk::StorePurchase> purchases;
  void OnInitialized() override { events.push_back("initialized"); }
  void OnInitializeFailed(sdk::InitializationFailureReason r) override {
    events.push_back(std::string("init failed ") + sdk::toString(r));
  }
  void ProcessPurchase(const sdk::StorePurchase& p) override {
    events.push_back("purchase " + p.productId);
    purchases.push_back(p);
  }
  void OnPurchaseFailed(const sdk::StoreProduct& p, sdk::PurchaseFailureReason r) override {
    events.push_back("failed " + p.id + " " + sdk::toString(r));
  }
  void OnPurchasePending(const sdk::StorePurchase& p) override { events.push_back("pending " + p.productId); }
};

// The prices here are what localizedPriceString must show once the price delay has passed.
const std::vector<SandboxInAppStore::CatalogueEntry> kCatalogue{{"coins_pack1", "$19.99"}, {"remove_ads", "$2.99"}};
// The third id is left out of kCatalogue on purpose: it is registered with the store, yet
// product() must still answer nullptr for it after initialisation.
const std::vector<std::string> kIds{"coins_pack1", "remove_ads", "not_in_store"};

// Gives each test an empty folder of its own for ledger and catalogue files. Stores built without
// a path do not use it.
class SandboxInAppStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep tests that run at the same time in separate
    // processes out of each other's ledgers.
    dir = fs::temp_directory_path() / ("fps_sandbox_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that ended before TearDown may have left a folder of the same name, and an old ledger
    // in it would deliver its unfinished purchases into this test.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string ledger() const { return (dir / "prefs.iap.sqlite").string(); }
  // Brings a store to the point where it can sell. initialize() only takes the request; the tick
  // after it makes the callbacks, which include purchases left unfinished in the ledger. The store
  // gets r as a raw pointer, so r must stay alive for as long as s is ticked.
  void start(SandboxInAppStore& s, Recorder& r) {
    s.initialize(kIds, sdk::ProductKind::Consumable, &r);
    s.tick(0.016);
  }
  fs::path dir;
  engine::Log log;
};

TEST_F(SandboxInAppStoreTest, CatalogueFileIsValidated) {
  // Each text is paired with the exact message expected after the path. Positions in messages
  // count from zero, so the second entry repeating the id "a" is reported as products[1].
  const std::pair<const char*, const char*> cases[] = {
      {"[1, 2]", "must be a JSON object"},
      {R"({"products": )", "not valid JSON"},
      {R"({"products": []})", "products: needs at least 1 entry (has 0)"},
      {R"({"products": {"id": "a"}})", "products: must be a list"},
      {R"({"products": [{"id": "a"}]})", "products[0].price: is missing"},
      {R"({"products": [{"id": "", "price": "$1"}]})", "products[0].id: must be a non-empty text"},
      {R"({"products": ["a"]})", "products[0]: must be an object"},
      {R"({"products": [{"id": "a", "price": "$1"}, {"id": "a", "price": "$2"}]})", "products[1].id: repeats \"a\""},
  };
  for (const auto& [text, message] : cases) {
    const std::string path = (dir / "products.json").string();
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before loadCatalogue reads it. Opening it also cuts off the previous case's text.
    std::ofstream(path) << text;
    std::vector<SandboxInAppStore::CatalogueEntry> out;
    std::string error;
    EXPECT_FALSE(SandboxInAppStore::loadCatalogue(path, out, error)) << text;
    EXPECT_EQ(error, path + ": " + message) << text;
  }
  std::vector<SandboxInAppStore::CatalogueEntry> shipped;
  std::string error;
  // The catalogue at the default path must pass the same checks that refused the texts above.
  ASSERT_TRUE(SandboxInAppStore::loadCatalogue(SandboxInAppStore::defaultCataloguePath(), shipped, error)) << error;
  EXPECT_FALSE(shipped.empty());
}

TEST_F(SandboxInAppStoreTest, LedgerSitsBesideTheProgressStore) {
  // A ".sqlite" ending gives way to ".iap.sqlite", and a name without that ending gets it
  // appended. In the third path ".sqlite" is the whole file name, not an ending, so it is kept and
  // the result is ".sqlite.iap.sqlite".
  EXPECT_EQ(SandboxInAppStore::ledgerPathFor("/data/fpsgame/prefs.sqlite"), "/data/fpsgame/prefs.iap.sqlite");
  EXPECT_EQ(SandboxInAppStore::ledgerPathFor("/tmp/store"), "/tmp/store.iap.sqlite");
  EXPECT_EQ(SandboxInAppStore::ledgerPathFor("/tmp/.sqlite"), "/tmp/.sqlite.iap.sqlite");
}

TEST_F(SandboxInAppStoreTest, InitialisesLaterWithPricesAfterTheirDelay) {
  SandboxInAppStore s(log, kCatalogue);
  Recorder r;
  s.setPriceDelay(2.0);
  s.initialize(kIds, sdk::ProductKind::Consumable, &r);
  EXPECT_TRUE(r.events.empty());  // never inside the call
  EXPECT_FALSE(s.isInitialized());
  // Before initialisation even a product that is in the catalogue cannot be looked up.
  EXPECT_EQ(s.product("coins_pack1"), nullptr);
  s.tick(0.016);
  ASSERT_EQ(r.events, std::vector<std::string>{"initialized"});
  ASSERT_NE(s.product("coins_pack1"), nullptr);
  EXPECT_EQ(s.product("not_in_store"), nullptr);  // registered, unknown to the store
  EXPECT_EQ(s.product("coins_pack1")->localizedPriceString, "");
  // Even with the first tick counted, 0.016 + 1.9 = 1.916 seconds is still short of the 2.0 second
  // delay. The next tick of 0.2 takes it past 2.0 and the price appears.
  s.tick(1.9);
  EXPECT_EQ(s.product("coins_pack1")->localizedPriceString, "");
  s.tick(0.2);
  EXPECT_EQ(s.product("coins_pack1")->localizedPriceString, "$19.99");
  EXPECT_TRUE(s.product("coins_pack1")->availableToPurchase);

  SandboxInAppStore never(log, kCatalogue);
  Recorder r2;
  // A negative delay means the prices do not come at all, while initialisation still succeeds:
  // product() finds the entry after 1000 seconds, still without its price.
  never.setPriceDelay(-1);
  start(never, r2);
  never.tick(1000);
  EXPECT_EQ(never.product("remove_ads")->localizedPriceString, "");
}

TEST_F(SandboxInAppStoreTest, InitialisationFailureLeavesItUninitialised) {
  SandboxInAppStore s(log, kCatalogue);
  Recorder r;
  s.setInitFails(true);
  start(s, r);
  EXPECT_EQ(r.events, std::vector<std::string>{"init failed PurchasingUnavailable"});
  EXPECT_FALSE(s.isInitialized());
  // A purchase asked of a store that failed to initialise is not dropped silently: the next tick
  // reports it as failed, and it leaves nothing unfinished behind.
  s.initiatePurchase("coins_pack1");
  s.tick(0.016);
  EXPECT_EQ(r.events.back(), "failed coins_pack1 PurchasingUnavailable");
  EXPECT_EQ(s.unfinishedCount(), 0);
}

TEST_F(SandboxInAppStoreTest, EachOutcomeOfAPurchase) {
  using O = SandboxInAppStore::Outcome;
  struct Case {
    O outcome;
    // Matters for Failed only. The Cancelled case passes Unknown here and still reports
    // UserCancelled.
    sdk::PurchaseFailureReason reason;
    std::string event;
    // Pending counts as unfinished just like a paid purchase that has not been consumed, hence 1
    // for both.
    int unfinished;
  };
  const Case cases[] = {
      {O::Purchased, sdk::PurchaseFailureReason::Unknown, "purchase coins_pack1", 1},
      {O::Cancelled, sdk::PurchaseFailureReason::Unknown, "failed coins_pack1 UserCancelled", 0},
      {O::Failed, sdk::PurchaseFailureReason::PaymentDeclined, "failed coins_pack1 PaymentDeclined", 0},
      {O::Pending, sdk::PurchaseFailureReason::Unknown, "pending coins_pack1", 1},
  };
  for (const auto& c : cases) {
    // A new store per case, without a ledger path, so the count of unfinished purchases starts
    // from zero.
    SandboxInAppStore s(log, kCatalogue);
    Recorder r;
    start(s, r);
    s.setNextOutcome(c.outcome, c.reason);
    s.initiatePurchase("coins_pack1");
    // The one event is "initialized" from start(). The purchase's answer has to wait for the tick.
    EXPECT_EQ(r.events.size(), 1u);  // nothing inside the call
    s.tick(0.016);
    EXPECT_EQ(r.events.back(), c.event);
    // Read before the second purchase below, which would add one more unfinished purchase to the
    // count.
    EXPECT_EQ(s.unfinishedCount(), c.unfinished);
    // The outcome applies once; the next purchase is paid.
    s.initiatePurchase("remove_ads");
    s.tick(0.016);
    EXPECT_EQ(r.events.back(), "purchase remove_ads");
  }
}

TEST_F(SandboxInAppStoreTest, PendingIsDeliveredOnlyOncePaid) {
  SandboxInAppStore s(log, kCatalogue);
  Recorder r;
  start(s, r);
  s.setNextOutcome(SandboxInAppStore::Outcome::Pending);
  s.initiatePurchase("coins_pack1");
  s.tick(0.016);
  // Time alone does not pay a pending purchase; only completePending() does.
  s.tick(5);
  EXPECT_TRUE(r.purchases.empty());
  // The first call finds the one pending purchase and returns true. The second finds none left and
  // returns false, so a payment cannot be completed twice.
  ASSERT_TRUE(s.completePending());
  EXPECT_FALSE(s.completePending());
  s.tick(0.016);
  ASSERT_EQ(r.purchases.size(), 1u);
  EXPECT_EQ(r.purchases[0].productId, "coins_pack1");
}

TEST_F(SandboxInAppStoreTest, TokensAreUniqueAcrossPurchasesAndLedgers) {
  std::set<std::string> tokens;
  for (int ledgerNo = 0; ledgerNo < 2; ++ledgerNo) {
    SandboxInAppStore s(log, kCatalogue, (dir / ("l" + std::to_string(ledgerNo) + ".sqlite")).string());
    // Without a ledger on file, purchases would be answered pending, r.purchases would stay empty
    // and the token count would fail for the wrong reason.
    ASSERT_TRUE(s.ledgerOnFile());
    Recorder r;
    start(s, r);
    for (int i = 0; i < 3; ++i) {
      s.initiatePurchase("coins_pack1");
      s.tick(0.016);
    }
    // A set drops repeats, so 2 ledgers with 3 purchases each give 6 entries only if no token came
    // up twice, within a ledger or between the two.
    for (const auto& p : r.purchases) tokens.insert(p.token);
  }
  EXPECT_EQ(tokens.size(), 6u);
}

TEST_F(SandboxInAppStoreTest, UnconsumedPurchasesAreDeliveredAgainAtTheNextStart) {
  std::string keptToken, consumedToken;
  {
    // The inner scope stands for one run of the game. Its end destroys the store, so the next one
    // has to learn about the purchases from the ledger file.
    SandboxInAppStore s(log, kCatalogue, ledger());
    Recorder r;
    start(s, r);
    s.initiatePurchase("coins_pack1");
    s.tick(0.016);
    s.initiatePurchase("remove_ads");
    s.tick(0.016);
    ASSERT_EQ(r.purchases.size(), 2u);
    keptToken = r.purchases[0].token;
    consumedToken = r.purchases[1].token;
    // Confirming only asks for the purchase to be consumed. The count stays at 2 until the tick,
    // then falls to 1.
    s.confirmPendingPurchase(consumedToken);
    EXPECT_EQ(s.unfinishedCount(), 2);  // the store answers later
    s.tick(0.016);
    EXPECT_EQ(s.unfinishedCount(), 1);
    // An unknown token must do nothing. Had it consumed the remaining purchase, nothing would be
    // delivered after the restart.
    s.confirmPendingPurchase("no-such-token");
    s.tick(0.016);
  }  // the process ends without consuming the first
  SandboxInAppStore again(log, kCatalogue, ledger());
  Recorder r;
  start(again, r);
  // Only the unconsumed purchase returns, under its old token, so the game can recognise a
  // purchase it has already seen.
  ASSERT_EQ(r.purchases.size(), 1u);
  EXPECT_EQ(r.purchases[0].token, keptToken);
  EXPECT_EQ(r.events, (std::vector<std::string>{"initialized", "purchase coins_pack1"}));
  again.confirmPendingPurchase(keptToken);
  again.tick(0.016);
  EXPECT_EQ(again.unfinishedCount(), 0);
  EXPECT_EQ(again.countInState("coins_pack1", "consumed"), 1);
  // Consumed rows stay in the ledger: remove_ads from the first run and coins_pack1 from this one
  // make 2.
  EXPECT_EQ(again.countInState("", "consumed"), 2);
}

TEST_F(SandboxInAppStoreTest, PurchasesPaidOutsideTheGame) {
  SandboxInAppStore s(log, kCatalogue, ledger());
  Recorder r;
  s.deliverOutside("remove_ads");  // before initialisation: delivered with it
  start(s, r);
  EXPECT_EQ(r.events, (std::vector<std::string>{"initialized", "purchase remove_ads"}));
  s.deliverOutside("coins_pack1");
  // After initialisation too, an outside purchase waits for the tick and is not handed over inside
  // the call.
  EXPECT_EQ(r.purchases.size(), 1u);
  s.tick(0.016);
  ASSERT_EQ(r.purchases.size(), 2u);
  EXPECT_EQ(r.purchases[1].productId, "coins_pack1");
  // Neither was confirmed, so both still count as unfinished although the game has received them.
  EXPECT_EQ(s.unfinishedCount(), 2);
}

// Tokens never come from the ledger's rows: deleting them, or going back to an older copy of the
// ledger, cannot hand out a token that was given before.
TEST_F(SandboxInAppStoreTest, TokensDoNotRepeatWhenRowsAreDeletedOrAnOlderLedgerComesBack) {
  std::set<std::string> tokens;
  // One run of the game: open the ledger, buy n times, check the tokens against all earlier ones,
  // consume everything. Because nothing is left unfinished, the next run starts without old
  // deliveries and its number of purchases is exactly n.
  auto buy = [&](int n) {
    SandboxInAppStore s(log, kCatalogue, ledger());
    Recorder r;
    start(s, r);
    for (int i = 0; i < n; ++i) {
      s.initiatePurchase("coins_pack1");
      s.tick(0.016);
    }
    // Inside a lambda a failing ASSERT leaves only the lambda; the test itself goes on with its
    // next step.
    ASSERT_EQ(r.purchases.size(), std::size_t(n));
    for (const auto& p : r.purchases) {
      EXPECT_TRUE(tokens.insert(p.token).second) << p.token << " repeats";
      s.confirmPendingPurchase(p.token);
    }
    // The confirmations take effect in this tick. Without it the purchases would be delivered
    // again in the next run and break its count.
    s.tick(0.016);
  };
  buy(2);
  // No store is open between two calls of buy, so the copy is taken from a closed database. It
  // knows of two purchases, not of the later ones.
  fs::copy_file(ledger(), dir / "older.sqlite");
  buy(1);
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(ledger().c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "DELETE FROM purchases", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }
  buy(2);
  fs::copy_file(dir / "older.sqlite", ledger(), fs::copy_options::overwrite_existing);
  buy(2);
  fs::remove(ledger());
  buy(1);
  // The runs bought 2 + 1 + 2 + 2 + 1 = 8, through deleted rows, a restored copy and a removed
  // file.
  EXPECT_EQ(tokens.size(), 8u);
}

// A ledger file that is not a usable ledger (garbage, damaged, a folder, a FIFO, a link to a
// device) is moved aside with one line, the unfinished purchases still readable in it carried
// over into a fresh ledger on file, where purchases are paid again.
TEST_F(SandboxInAppStoreTest, AnUnusableLedgerIsMovedAsideWithItsReadableUnfinishedPurchases) {
  struct Case {
    const char* name;
    int carried;  // unfinished purchases still readable
  };
  const Case cases[] = {{"garbage", 0}, {"foreign", 0}, {"damaged", 1}, {"folder", 0}, {"fifo", 0}, {"devnull", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Made a std::string so that the comparisons below look at the text; comparing const char
    // pointers would compare addresses.
    const std::string name = c.name;
    std::string unfinishedToken;
    if (name == "garbage") std::ofstream(ledger()) << std::string(5000, 'x');
    // A sound SQLite database, but with somebody else's table and no purchases in it.
    if (name == "foreign") {
      sqlite3* db = nullptr;
      sqlite3_open(ledger().c_str(), &db);
      sqlite3_exec(db, "CREATE TABLE songs (title TEXT)", nullptr, nullptr, nullptr);
      sqlite3_close(db);
    }
    if (name == "damaged") {
      // One unfinished and two consumed purchases, then the last page (not the purchases') cut off.
      {
        SandboxInAppStore s(log, kCatalogue, ledger());
        Recorder r;
        start(s, r);
        for (int i = 0; i < 3; ++i) s.deliverOutside("coins_pack1");
        s.tick(0.016);
        // Starts at 1, so the first of the three purchases stays unfinished. It is the one that
        // must be carried over.
        for (std::size_t i = 1; i < r.purchases.size(); ++i) s.confirmPendingPurchase(r.purchases[i].token);
        s.tick(0.016);
        unfinishedToken = r.purchases.at(0).token;
        ASSERT_EQ(s.unfinishedCount(), 1);
      }
      // With a write-ahead log still present, part of the data would be outside the main file, and
      // cutting the main file would not give the damage meant here.
      ASSERT_FALSE(fs::exists(ledger() + "-wal"));
      fs::resize_file(ledger(), fs::file_size(ledger()) - 4096);
    }
    if (name == "folder") fs::create_directories(ledger());
    if (name == "fifo") {
      // Opening a FIFO for reading normally waits until something writes to it, so a store that
      // just opened the path could hang here.
      ASSERT_EQ(::mkfifo(ledger().c_str(), 0600), 0);
    }
    if (name == "devnull") fs::create_symlink("/dev/null", ledger());
    // Drops what the setup above may have logged, so the single line expected below belongs to the
    // store that finds the unusable file.
    log.clear();
    SandboxInAppStore s(log, kCatalogue, ledger());
    EXPECT_EQ(s.ledgerKind(), SandboxInAppStore::LedgerKind::File);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("moved it aside to " + ledger() + ".corrupt-"), std::string::npos) << log.lines()[0].text;
    EXPECT_NE(log.lines()[0].text.find(std::to_string(c.carried) + " unfinished purchases carried over"), std::string::npos)
        << log.lines()[0].text;
    // is_regular_file follows links, so a link to the device still standing at the path would fail
    // this check.
    EXPECT_TRUE(fs::is_regular_file(ledger()));
    Recorder r;
    start(s, r);
    ASSERT_EQ(r.purchases.size(), std::size_t(c.carried));
    if (c.carried) {
      EXPECT_EQ(r.purchases[0].token, unfinishedToken);
    }
    s.initiatePurchase("remove_ads");
    s.tick(0.016);
    ASSERT_EQ(r.purchases.size(), std::size_t(c.carried) + 1);
    // A second store reads the count from the file: for "damaged" the carried purchase and the new
    // one make 2, for the others 1.
    EXPECT_EQ(SandboxInAppStore(log, kCatalogue, ledger()).unfinishedCount(), c.carried + 1) << "kept on file";
  }
}

// A ledger that can be read but not written (owned by another user, read-only, in a folder the
// player cannot write) is used read-only: its unfinished purchases are delivered and stay
// unfinished (consumed at a later start that can write); a new purchase is answered pending,
// nothing charged. So is every purchase when no ledger can be used at all.
TEST_F(SandboxInAppStoreTest, AReadOnlyOrMissingLedgerChargesNothingAndKeepsItsPurchases) {
  std::string kept;
  {
    SandboxInAppStore s(log, kCatalogue, ledger());
    Recorder r;
    start(s, r);
    s.initiatePurchase("coins_pack1");
    s.tick(0.016);
    kept = r.purchases.at(0).token;
  }
  const auto readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  fs::permissions(ledger(), readOnly);
  // Reading and entering the folder stay allowed, so the other user can open the ledger but cannot
  // create files beside it.
  fs::permissions(dir, readOnly | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec);
  const std::string seen = test_support::asOtherUser([&] {
    engine::Log childLog;
    SandboxInAppStore s(childLog, kCatalogue, ledger());
    Recorder r;
    start(s, r);
    // The ledger cannot record the consumption, so this purchase must still count as unfinished.
    // It is the 1 in the report, and the pending remove_ads adds nothing to it.
    s.confirmPendingPurchase(kept);
    s.tick(0.016);
    s.initiatePurchase("remove_ads");
    s.tick(0.016);
    std::string report = s.ledgerKind() == SandboxInAppStore::LedgerKind::ReadOnly ? "read-only" : "other kind";
    report += childLog.contains("cannot be written") ? ", said so" : ", silent";
    for (const auto& p : r.purchases) report += ", delivered " + std::string(p.token == kept ? "the kept one" : "another");
    report += ", " + r.events.back() + ", unfinished " + std::to_string(s.unfinishedCount());
    report += s.completePending() ? ", completed" : ", nothing to complete";
    return report;
  });
  // Removing files needs write permission on their folder, so TearDown depends on this as much as
  // the writable store below.
  fs::permissions(dir, fs::perms::owner_all);
  fs::permissions(ledger(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(seen, "read-only, said so, delivered the kept one, pending remove_ads, unfinished 1, nothing to complete");
  EXPECT_FALSE(fs::exists(ledger() + "-shm")) << "read without side files";
  {
    SandboxInAppStore s(log, kCatalogue, ledger());
    Recorder r;
    start(s, r);
    ASSERT_EQ(r.purchases.size(), 1u) << "delivered again once it can be written";
    s.confirmPendingPurchase(kept);
    s.tick(0.016);
    EXPECT_EQ(s.unfinishedCount(), 0);
  }
  // No ledger at all: a file standing where its folder should be.
  std::ofstream(dir / "blocker") << "x";
  log.clear();
  // The parent in this path is a regular file, so no folder can be made there and no ledger opened
  // or created.
  SandboxInAppStore none(log, kCatalogue, (dir / "blocker" / "prefs.iap.sqlite").string());
  EXPECT_EQ(none.ledgerKind(), SandboxInAppStore::LedgerKind::StandIn);
  EXPECT_TRUE(log.contains("new purchases stay pending this run"));
  Recorder r;
  start(none, r);
  none.initiatePurchase("coins_pack1");
  none.tick(0.016);
  EXPECT_EQ(r.events, (std::vector<std::string>{"initialized", "pending coins_pack1"}));
}

}  // namespace
