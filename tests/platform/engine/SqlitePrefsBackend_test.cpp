/*
 * Exercises the SQLite preference store against a real database file in a fresh temporary
 * directory. Each test opens the backend on that file, commits batches (a wipe flag, values to
 * upsert, keys to delete) and compares what `loadAll` returns. Separate raw connections play the
 * part of another program: they plant triggers, bad rows or a foreign table, and read settings
 * back from the file. Together the tests pin down that a batch is applied whole or not at all,
 * that bad rows cost only themselves, and that a foreign file is not altered.
 */
#include "platform/engine/SqlitePrefsBackend.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/engine/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class SqlitePrefsBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // `mkdtemp` replaces the X's in place, so the template must be a writable string, and `dir_`
    // may be copied from it only after the call.
    std::string tmpl = testing::TempDir() + "sqlite_prefs_test.XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    path_ = dir_ + "/prefs.sqlite";
  }
  void TearDown() override { fs::remove_all(dir_); }

  // SQL run through a connection of its own, as another program would.
  void rawExec(const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
  }
  // Gives the first column of the first row as text, or an empty string when the statement does
  // not prepare or yields no row.
  std::string rawQuery(const std::string& sql) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    std::string out;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
      out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return out;
  }

  Log log_;
  std::string dir_;
  std::string path_;
};

using Values = std::unordered_map<std::string, PrefValue>;

TEST_F(SqlitePrefsBackendTest, CommitWipesThenUpsertsThenDeletes) {
  auto b = SqlitePrefsBackend::open(path_, log_);
  // WAL mode is recorded in the database file itself, which is why a second connection can see
  // what the backend chose.
  EXPECT_EQ(rawQuery("PRAGMA journal_mode"), "wal");
  b->commit(false, {{"a", int32_t(1)}, {"b", 2.0f}, {"c", std::string("x")}}, {});
  b->commit(false, {{"a", std::string("now text")}}, {"b"});
  EXPECT_EQ(b->loadAll(), (Values{{"a", std::string("now text")}, {"c", std::string("x")}}));
  b->commit(true, {{"d", int32_t(4)}}, {});
  EXPECT_EQ(b->loadAll(), (Values{{"d", int32_t(4)}}));
}

// A trigger added behind the store's back makes one write of a batch fail half-way.
TEST_F(SqlitePrefsBackendTest, FailedCommitLeavesNothingOfTheBatch) {
  auto b = SqlitePrefsBackend::open(path_, log_);
  b->commit(false, {{"kept", int32_t(1)}}, {});
  rawExec("CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'boom' "
          "BEGIN SELECT RAISE(ABORT, 'refused'); END");
  // The delete of "kept" belongs to the same batch, so it has to be undone along with the insert
  // of "first".
  EXPECT_THROW(b->commit(false, {{"first", int32_t(1)}, {"boom", int32_t(2)}}, {"kept"}), std::runtime_error);
  // Here the wipe is what must be rolled back: "kept" can still be loaded below only if clearing
  // the table shares the transaction with the failed insert.
  EXPECT_THROW(b->commit(true, {{"first", int32_t(1)}, {"boom", int32_t(2)}}, {}), std::runtime_error);
  EXPECT_EQ(b->loadAll(), (Values{{"kept", int32_t(1)}}));
  b->commit(false, {{"after", int32_t(3)}}, {});  // the connection is usable again
  EXPECT_EQ(b->loadAll(), (Values{{"kept", int32_t(1)}, {"after", int32_t(3)}}));
}

TEST_F(SqlitePrefsBackendTest, RowsHoldingNoValidValueAreSkippedWithAWarning) {
  // The backend is a temporary that is released at the end of this statement, so the test holds no
  // backend while the raw rows go in.
  SqlitePrefsBackend::open(path_, log_)->commit(false, {{"good", int32_t(7)}}, {});
  // Each row breaks one rule. For instance 4294967296 is 2^32, too large for an `int32_t`, and
  // SQLite keeps 'seven' as text even in an integer column because it cannot be converted.
  rawExec("INSERT INTO prefs VALUES ('badType', 9, 1, NULL, NULL);"
          "INSERT INTO prefs VALUES ('tooBig', 0, 4294967296, NULL, NULL);"
          "INSERT INTO prefs VALUES ('floatBits', 1, -1, NULL, NULL);"
          "INSERT INTO prefs VALUES ('noText', 2, NULL, NULL, NULL);"
          "INSERT INTO prefs VALUES ('textInt', 0, 'seven', NULL, NULL);");
  auto b = SqlitePrefsBackend::open(path_, log_);
  EXPECT_EQ(b->loadAll(), (Values{{"good", int32_t(7)}}));
  for (const char* key : {"badType", "tooBig", "floatBits", "noText", "textInt"})
    EXPECT_TRUE(log_.contains(std::string("'") + key + "'")) << key;
}

TEST_F(SqlitePrefsBackendTest, OpenRefusesFilesThatAreNotStores) {
  rawExec("CREATE TABLE prefs (key TEXT, value TEXT)");
  try {
    SqlitePrefsBackend::open(path_, log_);
    // `FAIL` returns from the test, so the journal check below runs only after an `OpenError` was
    // caught.
    FAIL() << "opened a foreign table";
  } catch (const SqlitePrefsBackend::OpenError& e) {
    EXPECT_EQ(e.kind(), SqlitePrefsBackend::OpenError::Kind::Unreadable);
  }
  // "delete" is SQLite's default journal mode. Seeing it here means `open` turned the file down
  // before switching it to WAL, a change that would have stayed in the file.
  EXPECT_EQ(rawQuery("PRAGMA journal_mode"), "delete") << "a foreign file is left as it was";
}

}  // namespace
}  // namespace engine
