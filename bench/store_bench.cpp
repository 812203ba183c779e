// Cost of the end-of-frame store commit: engine::Prefs on a SQLite file against the same ten
// upserts issued straight through sqlite3 on a file with the same journal settings. The goal is
// Prefs within 2x of the bare commit.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"

namespace {

namespace fs = std::filesystem;

// Shared by both benchmarks, so that each frame writes the same number of rows on either side of
// the comparison.
constexpr int kKeys = 10;

// A directory under the system temp dir, removed with everything in it at scope exit.
class ScratchDir {
 public:
  ScratchDir() {
    // mkdtemp writes the final name over the X's, so it needs this writable string. If it fails,
    // the constructor throws and no destructor runs.
    std::string tmpl = (fs::temp_directory_path() / "store_bench.XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
  }
  ~ScratchDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  std::string file(const char* name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

std::vector<std::string> frameKeys() {
  std::vector<std::string> keys;
  for (int k = 0; k < kKeys; ++k) keys.push_back("Level_Num" + std::to_string(k));
  return keys;
}

void BM_PrefsFrameCommit10Keys(benchmark::State& state) {
  // The order of these locals matters: prefs is destroyed first, then the log it was given, and
  // the directory goes last.
  ScratchDir dir;
  engine::Log log;
  auto prefs = engine::Prefs::openFile(dir.file("prefs.sqlite"), log);
  const auto keys = frameKeys();
  int32_t frame = 0;
  for (auto _ : state) {
    ++frame;
    // Frame 1 writes 10 to 19, frame 2 writes 20 to 29, so each key gets a new value each frame
    // and none is an unchanged write.
    for (int k = 0; k < kKeys; ++k) prefs->SetInt(keys[k], frame * kKeys + k);
    prefs->flush();
  }
  // Exactly one commit per flush is expected; otherwise the figure would not be the cost of a
  // frame's commit.
  if (prefs->commitCount() != uint64_t(frame)) state.SkipWithError("a frame did not commit");
  state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(BM_PrefsFrameCommit10Keys);

// Accepts the results of both open/exec (OK) and step (DONE or ROW). An error marks the benchmark
// as failed but does not return from the caller.
void check(int rc, sqlite3* db, benchmark::State& state) {
  if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) state.SkipWithError(sqlite3_errmsg(db));
}

void BM_BareSqliteWalCommit10Rows(benchmark::State& state) {
  ScratchDir dir;
  sqlite3* db = nullptr;
  check(sqlite3_open(dir.file("bare.sqlite").c_str(), &db), db, state);
  // In WAL mode with synchronous NORMAL, a commit appends to the log without waiting for a disk
  // sync; syncs come at checkpoints.
  check(sqlite3_exec(db,
                     "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                     "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                     "ivalue INTEGER, fvalue REAL, tvalue TEXT)",
                     nullptr, nullptr, nullptr),
        db, state);
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* commit = nullptr;
  sqlite3_stmt* upsert = nullptr;
  // Prepared once, so SQL parsing stays out of the loop. The explicit BEGIN and COMMIT make the
  // ten upserts one transaction instead of ten.
  sqlite3_prepare_v2(db, "BEGIN", -1, &begin, nullptr);
  sqlite3_prepare_v2(db, "COMMIT", -1, &commit, nullptr);
  // The first frame inserts the rows; later ones conflict on key and update them, so the table
  // stays at ten rows.
  sqlite3_prepare_v2(db,
                     "INSERT INTO prefs (key, type, ivalue, fvalue, tvalue) VALUES (?1, 0, ?2, NULL, NULL) "
                     "ON CONFLICT(key) DO UPDATE SET type = excluded.type, ivalue = excluded.ivalue, "
                     "fvalue = excluded.fvalue, tvalue = excluded.tvalue",
                     -1, &upsert, nullptr);
  const auto keys = frameKeys();
  int32_t frame = 0;
  for (auto _ : state) {
    ++frame;
    check(sqlite3_step(begin), db, state);
    sqlite3_reset(begin);
    for (int k = 0; k < kKeys; ++k) {
      // SQLITE_STATIC makes SQLite use the text without copying it, so keys must stay alive and
      // unchanged through the loop.
      sqlite3_bind_text(upsert, 1, keys[k].data(), int(keys[k].size()), SQLITE_STATIC);
      sqlite3_bind_int(upsert, 2, frame * kKeys + k);
      check(sqlite3_step(upsert), db, state);
      sqlite3_reset(upsert);
    }
    check(sqlite3_step(commit), db, state);
    sqlite3_reset(commit);
  }
  state.SetItemsProcessed(state.iterations() * kKeys);
  // Statements go before the connection: sqlite3_close refuses to close while any is left
  // unfinalized.
  sqlite3_finalize(begin);
  sqlite3_finalize(commit);
  sqlite3_finalize(upsert);
  sqlite3_close(db);
}
BENCHMARK(BM_BareSqliteWalCommit10Rows);

}  // namespace

BENCHMARK_MAIN();
