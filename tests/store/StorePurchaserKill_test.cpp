// No paid purchase is lost or granted twice when the game is killed: runs each start a
// "coins_pack1" purchase and are killed by SIGKILL at a random moment between the press and a few
// frames after the grant; each is followed by a clean start. The progress store and the sandbox
// store's ledger are real SQLite files. After every clean start the cash is the initial cash plus
// 260000 for every purchase a ledger recorded as paid, and nothing stays unfinished: with sound
// files, and with the ledger unusable, its rows deleted or an older copy back, or the progress
// store held by another process.
#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "platform/engine/Prefs.h"
#include "platform/engine/World.h"
#include "platform/sdk/SandboxInAppStore.h"
#include "platform/sdk/SandboxStoreTicker.h"
#include "store/CashBundlesScreen.h"
#include "store/ProductCatalogue.h"
#include "store/RXIAPButton.h"
#include "store/RXIAPListener.h"
#include "store/StorePurchaser.h"

namespace {

namespace fs = std::filesystem;
constexpr int kInitialCash = 1000;
constexpr int kPack = 260000;

struct Files {
  std::string prefs, ledger;
};

// The game as a child process runs it: open both files, start the store (redelivered purchases
// are granted or consumed), optionally buy one pack, then quit normally. Frames are paced in wall
// time so that the parent's random kill lands anywhere in the purchase.
[[noreturn]] void childRun(const Files& f, bool buy, int toParent) {
  {
    engine::World w;
    w.setPrefs(engine::Prefs::openFile(f.prefs, w.log()));
    auto store = std::make_shared<sdk::SandboxInAppStore>(
        w.log(), std::vector<sdk::SandboxInAppStore::CatalogueEntry>{{"coins_pack1", "$19.99"}}, f.ledger);
    store->setPurchaseDelay(0.05);  // three frames from the press to the store's answer
    store->setConsumeDelay(0.05);   // and three more until the store has the consumption
    sdk::SandboxStoreTicker::install(w, store);
    game::ProductCatalogue::current.get().products = {{"coins_pack1", "$19.99", game::ProductCatalogue::Grant::Bundle, 0}};
    game::RXIAPButton* button = nullptr;
    {
      engine::World::BuildScope scope(w);
      auto& hub = w.CreateGameObject("RXIAPListener").AddComponent<game::RXIAPListener>();
      auto& purchaser = w.CreateGameObject("StorePurchaser").AddComponent<game::StorePurchaser>();
      purchaser.IAP_SKUS = {"coins_pack1"};
      purchaser.listener = &hub;
      auto& screenGo = w.CreateGameObject("CashBundles");
      auto& screen = screenGo.AddComponent<game::CashBundlesScreen>();
      screen._UIRoot = &w.CreateGameObject("Root", &screenGo.transform());
      button = &w.CreateGameObject("Buy").AddComponent<game::RXIAPButton>();
      button->productId = "coins_pack1";
      engine::Ref<game::CashBundlesScreen> s(&screen);
      button->onPurchaseSuccess.AddListener([s] {
        if (s) s->InAppBtnClick("coins_pack1");
      });
    }
    for (int i = 0; i < 30 && !game::StorePurchaser::IsInitialized(); ++i) w.Step();
    w.StepFrames(3);
    if (buy) {
      const int before = w.prefs().GetInt("Cash", 0);
      char p = 'P';
      (void)!::write(toParent, &p, 1);
      button->purchaseProduct();
      int after = -1;
      for (int frame = 0; frame < 120; ++frame) {
        w.Step();
        std::this_thread::sleep_for(std::chrono::microseconds(300));
        if (after < 0 && w.prefs().GetInt("Cash", 0) != before) after = frame;
        if (after >= 0 && frame >= after + 5) break;
      }
    }
  }
  char d = 'D';
  (void)!::write(toParent, &d, 1);
  ::_exit(0);
}

// Runs one child; with killAfterUs >= 0 it is killed that many microseconds after it pressed.
// Returns the wall time from the press to the end of the run (microseconds), or -1.
long long runChild(const Files& f, bool buy, long long killAfterUs) {
  int fds[2];
  if (::pipe(fds) != 0) return -1;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    childRun(f, buy, fds[1]);
  }
  ::close(fds[1]);
  long long elapsed = -1;
  char c = 0;
  if (buy && ::read(fds[0], &c, 1) == 1 && c == 'P') {
    const auto pressed = std::chrono::steady_clock::now();
    if (killAfterUs >= 0) {
      std::this_thread::sleep_for(std::chrono::microseconds(killAfterUs));
      ::kill(pid, SIGKILL);
    } else if (::read(fds[0], &c, 1) == 1) {
      elapsed = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - pressed).count();
    }
  } else {
    while (::read(fds[0], &c, 1) == 1) {
    }
  }
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return elapsed;
}

struct Observed {
  int cash = 0;
  int paid = 0;        // ledger rows purchased or consumed
  int unfinished = 0;  // ledger rows not consumed
  int consumed = 0;
  bool newestGranted = false;  // the newest purchase's grant is committed in the progress store
};

Observed observe(const Files& f) {
  Observed o;
  engine::World w;
  w.setPrefs(engine::Prefs::openFile(f.prefs, w.log()));
  o.cash = w.prefs().GetInt("Cash", 0);
  sdk::SandboxInAppStore ledger(w.log(), {}, f.ledger);
  o.consumed = ledger.countInState("", "consumed");
  o.unfinished = ledger.unfinishedCount();
  o.paid = o.consumed + ledger.countInState("", "purchased");
  const auto rows = ledger.ledger();
  o.newestGranted = !rows.empty() && w.prefs().GetInt("IAP_GRANTED_" + rows.back().token, 0) == 1;
  return o;
}

// What the runs met, besides the loss the tests rule out.
enum class Fault {
  None,
  LedgerUnusable,  // before a run the ledger is garbage, a folder, a FIFO or a link to /dev/null
  RowsDeleted,     // before a run the ledger's rows are deleted, or an older copy of it comes back
  StoreLocked,     // during a run another process holds the progress store
};

// Another process holding the progress store for as long as this object lives (forked before
// any connection of this process is open: SQLite's locks do not survive a fork).
class StoreHolder {
 public:
  explicit StoreHolder(const std::string& path) {
    int fds[2], ready[2];
    if (::pipe(fds) != 0 || ::pipe(ready) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(fds[1]);
      ::close(ready[0]);
      sqlite3* db = nullptr;
      sqlite3_open(path.c_str(), &db);
      // Neither reads nor writes of another connection get through until it lets go.
      sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr);
      char c = 'R';
      (void)!::write(ready[1], &c, 1);
      (void)!::read(fds[0], &c, 1);  // until the parent lets go
      ::_exit(0);
    }
    ::close(fds[0]);
    ::close(ready[1]);
    release_ = fds[1];
    char c = 0;
    (void)!::read(ready[0], &c, 1);
    ::close(ready[0]);
  }
  ~StoreHolder() {
    ::close(release_);
    int status = 0;
    if (pid_ > 0) ::waitpid(pid_, &status, 0);
  }

 private:
  pid_t pid_ = -1;
  int release_ = -1;
};

void damageLedger(const Files& f, int run) {
  fs::remove_all(f.ledger);
  switch (run % 4) {
    case 0: std::ofstream(f.ledger) << std::string(3000, '#'); break;
    case 1: fs::create_directories(f.ledger); break;
    case 2: ::mkfifo(f.ledger.c_str(), 0600); break;
    default: fs::create_symlink("/dev/null", f.ledger); break;
  }
}

void changeLedgerRows(const Files& f, int run) {
  const std::string copy = f.ledger + ".older";
  if (run % 3 == 0) {
    fs::copy_file(f.ledger, copy, fs::copy_options::overwrite_existing);
  } else if (run % 3 == 1) {
    sqlite3* db = nullptr;
    sqlite3_open(f.ledger.c_str(), &db);
    sqlite3_exec(db, "DELETE FROM purchases", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  } else {
    fs::copy_file(copy, f.ledger, fs::copy_options::overwrite_existing);
  }
}

struct Tally {
  int beforeCharge = 0, chargedNotGranted = 0, grantedNotConsumed = 0, consumedAtKill = 0;
  int paid = 0, cash = 0;
};

// Purchase runs killed at random moments (each followed by a clean start) with `fault` around
// every run: after each clean start nothing is unfinished and the cash is the initial cash plus
// one pack for every charge. Charges are counted run by run, as the paid rows a run added to the
// ledger, so a purchase that reused an old token still counts as the charge it was.
Tally killRuns(Fault fault, int runs, uint64_t seed) {
  const fs::path dir = fs::temp_directory_path() / ("fps_kill_" + std::to_string(::getpid()) + "_" + std::to_string(int(fault)));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const Files f{(dir / "prefs.sqlite").string(), sdk::SandboxInAppStore::ledgerPathFor((dir / "prefs.sqlite").string())};
  {
    engine::World w;
    w.setPrefs(engine::Prefs::openFile(f.prefs, w.log()));
    w.prefs().SetInt("Cash", kInitialCash);
  }
  Tally t;
  // One unkilled purchase measures the window to kill in (press to a few frames after the grant).
  const long long window = runChild(f, true, -1);
  EXPECT_GT(window, 0);
  Observed o = observe(f);
  int charges = o.paid;
  EXPECT_EQ(o.paid, 1);
  EXPECT_EQ(o.cash, kInitialCash + kPack);
  EXPECT_EQ(o.unfinished, 0);

  std::mt19937_64 rng(seed);
  std::uniform_int_distribution<long long> when(0, window + window / 5);
  for (int run = 0; run < runs; ++run) {
    if (fault == Fault::LedgerUnusable) damageLedger(f, run);
    if (fault == Fault::RowsDeleted) changeLedgerRows(f, run);
    // A damaged ledger holds no rows (and a look at it would already move it aside).
    const int paidBefore = fault == Fault::LedgerUnusable ? 0 : observe(f).paid;
    {
      std::unique_ptr<StoreHolder> holder;
      if (fault == Fault::StoreLocked) holder = std::make_unique<StoreHolder>(f.prefs);
      runChild(f, true, when(rng));
    }
    const Observed atKill = observe(f);
    const int charged = atKill.paid - paidBefore;
    charges += charged;
    if (charged == 0) ++t.beforeCharge;
    else if (atKill.unfinished == 0) ++t.consumedAtKill;
    else if (atKill.newestGranted) ++t.grantedNotConsumed;
    else ++t.chargedNotGranted;

    runChild(f, false, -1);  // the clean start
    o = observe(f);
    EXPECT_TRUE(charged == 0 || charged == 1) << "run " << run << " charged " << charged;
    EXPECT_EQ(o.unfinished, 0) << "run " << run;
    EXPECT_EQ(o.cash, kInitialCash + kPack * charges) << "run " << run << ": " << charges << " paid";
    if (o.unfinished != 0 || o.cash != kInitialCash + kPack * charges) break;
  }
  t.paid = charges;
  t.cash = o.cash;
  fs::remove_all(dir);
  return t;
}

void print(const char* what, int runs, const Tally& t) {
  std::printf("%s: %d kill runs; killed before the store charged: %d, charged before the grant was committed: %d, "
              "granted but not consumed: %d, after consumption: %d; purchases paid in all: %d, cash %d\n",
              what, runs, t.beforeCharge, t.chargedNotGranted, t.grantedNotConsumed, t.consumedAtKill, t.paid, t.cash);
}

TEST(StorePurchaserKill, KilledPurchasesAreGrantedExactlyOnce) {
  constexpr int kRuns = 200;
  const Tally t = killRuns(Fault::None, kRuns, 20261224);
  print("sound files", kRuns, t);
  // The random moments fell on both sides of the charge (where they fell after it depends on the
  // machine's load, so only the split is checked).
  EXPECT_GT(t.beforeCharge, 0);
  EXPECT_GT(kRuns - t.beforeCharge, 0);
}

// A ledger that is garbage, a folder, a FIFO or a link to /dev/null at the start of a run is moved
// aside and a fresh one made: every later purchase pays (with a ledger in memory, tokens started
// over each run and the progress store took each new purchase for one granted before).
TEST(StorePurchaserKill, AnUnusableLedgerLosesNoLaterPurchase) {
  constexpr int kRuns = 40;
  const Tally t = killRuns(Fault::LedgerUnusable, kRuns, 20270103);
  print("ledger unusable", kRuns, t);
  EXPECT_GT(kRuns - t.beforeCharge, 0);
}

// Deleted rows or an older copy of the ledger never give a new purchase the token of one granted.
TEST(StorePurchaserKill, DeletedRowsOrAnOlderLedgerLoseNoPurchase) {
  constexpr int kRuns = 40;
  const Tally t = killRuns(Fault::RowsDeleted, kRuns, 20270104);
  print("ledger rows deleted or an older copy restored", kRuns, t);
  EXPECT_GT(kRuns - t.beforeCharge, 0);
}

// While another process holds the progress store the run plays from memory: a purchase is
// granted for the run but never consumed, and the next start that can commit grants it.
TEST(StorePurchaserKill, APurchaseWhileTheStoreIsHeldElsewhereIsGrantedAtTheNextStart) {
  constexpr int kRuns = 24;
  const Tally t = killRuns(Fault::StoreLocked, kRuns, 20270105);
  print("progress store held by another process", kRuns, t);
  EXPECT_EQ(t.consumedAtKill, 0) << "nothing is consumed while the grant cannot be committed";
  EXPECT_EQ(t.grantedNotConsumed, 0);
  EXPECT_GT(t.chargedNotGranted, 0);
}

}  // namespace
