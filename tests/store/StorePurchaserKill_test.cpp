// No paid purchase is lost or granted twice when the game is killed: 200 runs each start a
// "coins_pack1" purchase and are killed by SIGKILL at a random moment between the press and a few
// frames after the grant; each is followed by a clean start. The progress store and the sandbox
// store's ledger are real SQLite files. After every clean start the cash is the initial cash plus
// 260000 for every purchase the ledger recorded as paid, and nothing stays unfinished.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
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
    game::ProductCatalogue::current.get().products = {{"coins_pack1", "$19.99", game::ProductCatalogue::Grant::Bundle, 0, 0}};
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

TEST(StorePurchaserKill, KilledPurchasesAreGrantedExactlyOnce) {
  const fs::path dir = fs::temp_directory_path() / ("fps_kill_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const Files f{(dir / "prefs.sqlite").string(), sdk::SandboxInAppStore::ledgerPathFor((dir / "prefs.sqlite").string())};
  {
    engine::World w;
    w.setPrefs(engine::Prefs::openFile(f.prefs, w.log()));
    w.prefs().SetInt("Cash", kInitialCash);
  }

  // One unkilled purchase measures the window to kill in (press to a few frames after the grant).
  const long long window = runChild(f, true, -1);
  ASSERT_GT(window, 0);
  Observed o = observe(f);
  ASSERT_EQ(o.paid, 1);
  ASSERT_EQ(o.cash, kInitialCash + kPack);
  ASSERT_EQ(o.unfinished, 0);

  std::mt19937_64 rng(20261224);
  std::uniform_int_distribution<long long> when(0, window + window / 5);
  int beforeCharge = 0, chargedNotGranted = 0, grantedNotConsumed = 0, consumedAtKill = 0;
  constexpr int kRuns = 200;
  for (int run = 0; run < kRuns; ++run) {
    const int paidBefore = observe(f).paid;
    runChild(f, true, when(rng));
    const Observed atKill = observe(f);
    if (atKill.paid == paidBefore) ++beforeCharge;
    else if (atKill.unfinished == 0) ++consumedAtKill;
    else if (atKill.newestGranted) ++grantedNotConsumed;
    else ++chargedNotGranted;

    runChild(f, false, -1);  // the clean start
    o = observe(f);
    ASSERT_EQ(o.unfinished, 0) << "run " << run;
    ASSERT_EQ(o.cash, kInitialCash + kPack * o.paid) << "run " << run << ": " << o.paid << " paid";
  }
  std::printf("kill runs: %d; killed before the store charged: %d, charged before the grant was committed: %d, "
              "granted but not consumed: %d, after consumption: %d; purchases paid in all: %d, cash %d\n",
              kRuns, beforeCharge, chargedNotGranted, grantedNotConsumed, consumedAtKill, o.paid, o.cash);
  // The random moments fell on both sides of the charge (where they fell after it depends on the
  // machine's load, so only the split is checked).
  EXPECT_GT(beforeCharge, 0);
  EXPECT_GT(kRuns - beforeCharge, 0);
  fs::remove_all(dir);
}

}  // namespace
