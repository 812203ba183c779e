#include "platform/engine/SqlitePrefsBackend.h"

#include <sqlite3.h>

#include <bit>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <set>

#include "platform/engine/Log.h"
#include "platform/engine/SqliteReadOnly.h"

namespace engine {

namespace {

// How long a statement waits for another connection's lock before failing, milliseconds. Kept
// short: a commit runs at the end of a frame.
constexpr int kBusyTimeoutMs = 250;

// One row per key. Column `type` is the PrefType index. A float keeps its exact 32-bit pattern in
// ivalue (REAL would drop the sign of -0 and turn NaN into NULL); fvalue repeats it for people
// reading the file, and is never read back.
constexpr const char* kCreateTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, ivalue INTEGER, "
    "fvalue REAL, tvalue TEXT)";

using OpenError = SqlitePrefsBackend::OpenError;

// Only a file that is not a database or is damaged is unreadable; every other failure (I/O error,
// full disk, read-only file or folder, locks, memory, a file that cannot be opened) says nothing
// about the file's contents, which may be sound progress.
OpenError::Kind kindOf(int rc) {
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      return OpenError::Kind::Unreadable;
    default:
      return OpenError::Kind::Unavailable;
  }
}

std::string columnText(sqlite3_stmt* stmt, int col) {
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
  return p ? std::string(p, std::size_t(sqlite3_column_bytes(stmt, col))) : std::string();
}

// A statement used once while opening; finalized on every path.
class OneShot {
 public:
  OneShot(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
  ~OneShot() { sqlite3_finalize(stmt_); }
  OneShot(const OneShot&) = delete;
  OneShot& operator=(const OneShot&) = delete;
  // SQLITE_ROW, SQLITE_DONE or an error code (also a failed prepare).
  int step() { return rc_ == SQLITE_OK ? sqlite3_step(stmt_) : rc_; }
  std::string text(int col) const { return columnText(stmt_, col); }
  int integer(int col) const { return sqlite3_column_int(stmt_, col); }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int rc_;
};

}  // namespace

std::unique_ptr<SqlitePrefsBackend> SqlitePrefsBackend::open(const std::string& path, Log& log) {
  return openWith(path, log, false);
}

std::unique_ptr<SqlitePrefsBackend> SqlitePrefsBackend::openReadOnly(const std::string& path, Log& log) {
  return openWith(path, log, true);
}

std::unique_ptr<SqlitePrefsBackend> SqlitePrefsBackend::openWith(const std::string& path, Log& log, bool readOnly) {
  std::unique_ptr<SqlitePrefsBackend> self(new SqlitePrefsBackend(path, log));
  self->readOnly_ = readOnly;
  sqlite3* db = nullptr;
  bool immutable = false;
  // Read-only, a file in a folder the player cannot write is read without the log's side files.
  int rc = readOnly ? SqliteReadOnly::open(path, db, immutable, kBusyTimeoutMs)
                    : sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  self->db_ = db;  // a handle comes back even on failure; the destructor closes it
  auto failOpen = [&](int code, const std::string& what) -> OpenError {
    const char* msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    return OpenError(kindOf(code), what + ": " + msg);
  };
  if (rc != SQLITE_OK) throw failOpen(rc, "cannot open");
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  // Until the file passes the checks, closing must not checkpoint: that would write the log into a
  // damaged file and delete the log, changing the copy that is about to be moved aside.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  // Checked before anything is written, so a foreign or damaged file is moved aside untouched.
  {
    OneShot check(db, "PRAGMA quick_check");
    rc = check.step();
    if (rc != SQLITE_ROW) throw failOpen(rc, "cannot read");
    if (check.text(0) != "ok") {
      // The check reports a page it could not fetch as a finding ("unable to get the page. error
      // code=N"); a page lost to an I/O error or a full disk says nothing about the file.
      const std::string first = check.text(0);
      std::string report = first;
      OpenError::Kind kind = OpenError::Kind::Unreadable;
      for (;;) {
        for (std::size_t at = report.find("error code="); at != std::string::npos;
             at = report.find("error code=", at + 1)) {
          if (kindOf(std::atoi(report.c_str() + at + 11)) == OpenError::Kind::Unavailable)
            kind = OpenError::Kind::Unavailable;
        }
        if (kind == OpenError::Kind::Unavailable || check.step() != SQLITE_ROW) break;
        report = check.text(0);
      }
      if (kind == OpenError::Kind::Unavailable) throw OpenError(kind, "cannot read: " + report);
      throw OpenError(kind, "damaged: " + first);
    }
  }
  bool haveTable = false;
  {
    OneShot objects(db, "SELECT type, name FROM sqlite_master WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'");
    while ((rc = objects.step()) == SQLITE_ROW) {
      if (objects.text(0) == "table" && objects.text(1) == "prefs") {
        haveTable = true;
      } else {
        throw OpenError(OpenError::Kind::Unreadable,
                        "not a store file: holds " + objects.text(0) + " '" + objects.text(1) + "'");
      }
    }
    if (rc != SQLITE_DONE) throw failOpen(rc, "cannot read the schema");
  }
  if (haveTable) {
    // Exactly our columns, key as the primary key; anything else was written by someone else.
    const std::set<std::string> expected{"key", "type", "ivalue", "fvalue", "tvalue"};
    std::set<std::string> found;
    bool keyIsPrimary = false;
    OneShot columns(db, "PRAGMA table_info(prefs)");
    while ((rc = columns.step()) == SQLITE_ROW) {
      found.insert(columns.text(1));
      if (columns.text(1) == "key" && columns.integer(5) == 1) keyIsPrimary = true;
    }
    if (rc != SQLITE_DONE) throw failOpen(rc, "cannot read the schema");
    if (found != expected || !keyIsPrimary)
      throw OpenError(OpenError::Kind::Unreadable, "not a store file: table 'prefs' has other columns");
  } else if (readOnly) {
    self->haveTable_ = false;  // nothing stored yet; the table is made by the first commit's reopen
  } else {
    rc = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) throw failOpen(rc, "cannot create the table");
  }
  if (readOnly) {
    if (self->haveTable_) self->prepareStatements();
    return self;
  }
  {
    OneShot wal(db, "PRAGMA journal_mode=WAL");
    rc = wal.step();
    if (rc != SQLITE_ROW) throw failOpen(rc, "cannot set the journal mode");
    // Some file systems cannot hold the WAL index; the store still works, with weaker speed.
    if (wal.text(0) != "wal")
      log.warning("prefs: " + path + ": WAL journal not available, using '" + wal.text(0) + "'");
  }
  rc = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) throw failOpen(rc, "cannot set synchronous mode");
  self->prepareStatements();
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return self;
}

void SqlitePrefsBackend::prepareStatements() {
  struct Def {
    sqlite3_stmt** stmt;
    const char* sql;
  };
  const Def defs[] = {
      {&begin_, "BEGIN IMMEDIATE"},
      {&commit_, "COMMIT"},
      {&rollback_, "ROLLBACK"},
      {&deleteAll_, "DELETE FROM prefs"},
      {&upsert_,
       "INSERT INTO prefs (key, type, ivalue, fvalue, tvalue) VALUES (?1, ?2, ?3, ?4, ?5) "
       "ON CONFLICT(key) DO UPDATE SET type = excluded.type, ivalue = excluded.ivalue, "
       "fvalue = excluded.fvalue, tvalue = excluded.tvalue"},
      {&delete_, "DELETE FROM prefs WHERE key = ?1"},
      {&selectAll_, "SELECT key, type, ivalue, tvalue FROM prefs"},
  };
  for (const auto& d : defs) {
    int rc = sqlite3_prepare_v3(db_, d.sql, -1, SQLITE_PREPARE_PERSISTENT, d.stmt, nullptr);
    if (rc != SQLITE_OK)
      throw OpenError(kindOf(rc), std::string("cannot prepare statements: ") + sqlite3_errmsg(db_));
  }
}

SqlitePrefsBackend::~SqlitePrefsBackend() { closeConnection(); }

void SqlitePrefsBackend::closeConnection() {
  for (sqlite3_stmt** s : {&begin_, &commit_, &rollback_, &deleteAll_, &upsert_, &delete_, &selectAll_}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
  sqlite3_close_v2(db_);  // the last connection checkpoints the WAL into the file
  db_ = nullptr;
}

void SqlitePrefsBackend::fail(const char* during, const std::string* key) const {
  std::string msg = path_ + ": " + during;
  if (key) msg += " '" + *key + "'";
  throw std::runtime_error(msg + ": " + sqlite3_errmsg(db_));
}

void SqlitePrefsBackend::run(sqlite3_stmt* stmt, const char* during, const std::string* key) {
  const int rc = sqlite3_step(stmt);
  if (rc != SQLITE_DONE) {
    try {
      fail(during, key);
    } catch (...) {
      sqlite3_reset(stmt);  // after the message is taken: reset keeps the error but may reword it
      throw;
    }
  }
  sqlite3_reset(stmt);
}

std::unordered_map<std::string, PrefValue> SqlitePrefsBackend::loadAll() {
  std::unordered_map<std::string, PrefValue> out;
  if (!haveTable_) return out;
  int rc;
  while ((rc = sqlite3_step(selectAll_)) == SQLITE_ROW) {
    std::string key = columnText(selectAll_, 0);
    const bool keyOk = sqlite3_column_type(selectAll_, 0) == SQLITE_TEXT;
    const bool typeOk = sqlite3_column_type(selectAll_, 1) == SQLITE_INTEGER;
    const int64_t type = sqlite3_column_int64(selectAll_, 1);
    const bool intOk = sqlite3_column_type(selectAll_, 2) == SQLITE_INTEGER;
    const int64_t ivalue = sqlite3_column_int64(selectAll_, 2);
    bool ok = keyOk && typeOk;
    if (ok && type == int64_t(PrefType::Int) && intOk && ivalue >= std::numeric_limits<int32_t>::min() &&
        ivalue <= std::numeric_limits<int32_t>::max()) {
      out.emplace(std::move(key), PrefValue(std::in_place_index<0>, int32_t(ivalue)));
    } else if (ok && type == int64_t(PrefType::Float) && intOk && ivalue >= 0 &&
               ivalue <= int64_t(std::numeric_limits<uint32_t>::max())) {
      out.emplace(std::move(key), PrefValue(std::in_place_index<1>, std::bit_cast<float>(uint32_t(ivalue))));
    } else if (ok && type == int64_t(PrefType::Text) && sqlite3_column_type(selectAll_, 3) == SQLITE_TEXT) {
      out.emplace(std::move(key), PrefValue(std::in_place_index<2>, columnText(selectAll_, 3)));
    } else {
      // Only a hand-edited file gets here; the other keys are still worth keeping.
      log_.warning("prefs: " + path_ + ": skipped a row that holds no valid value (key '" + key + "')");
    }
  }
  if (rc != SQLITE_DONE) {
    OpenError error(kindOf(rc), path_ + ": cannot read the values: " + sqlite3_errmsg(db_));
    sqlite3_reset(selectAll_);
    throw error;
  }
  sqlite3_reset(selectAll_);
  return out;
}

void SqlitePrefsBackend::commit(bool deleteAll,
                                const std::vector<std::pair<std::string, PrefValue>>& upserts,
                                const std::vector<std::string>& deletes) {
  if (readOnly_) {
    // The values in memory were read from this file, so the batch applies to what it holds.
    std::unique_ptr<SqlitePrefsBackend> writable;
    try {
      writable = openWith(path_, log_, false);
    } catch (const OpenError& e) {
      throw std::runtime_error(std::string("cannot write to the store yet: ") + e.what());
    }
    closeConnection();
    std::swap(db_, writable->db_);
    for (auto [mine, theirs] : {std::pair{&begin_, &writable->begin_}, {&commit_, &writable->commit_},
                                {&rollback_, &writable->rollback_}, {&deleteAll_, &writable->deleteAll_},
                                {&upsert_, &writable->upsert_}, {&delete_, &writable->delete_},
                                {&selectAll_, &writable->selectAll_}})
      std::swap(*mine, *theirs);
    readOnly_ = false;
    haveTable_ = true;
  }
  run(begin_, "cannot begin a transaction");
  try {
    if (deleteAll) run(deleteAll_, "cannot delete all keys");
    for (const auto& [key, value] : upserts) {
      int rc = sqlite3_bind_text64(upsert_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
      if (rc == SQLITE_OK) rc = sqlite3_bind_int(upsert_, 2, int(value.index()));
      if (rc == SQLITE_OK) {
        switch (value.index()) {
          case 0:
            rc = sqlite3_bind_int64(upsert_, 3, std::get<0>(value));
            if (rc == SQLITE_OK) rc = sqlite3_bind_null(upsert_, 4);
            if (rc == SQLITE_OK) rc = sqlite3_bind_null(upsert_, 5);
            break;
          case 1: {
            const float f = std::get<1>(value);
            rc = sqlite3_bind_int64(upsert_, 3, int64_t(std::bit_cast<uint32_t>(f)));
            if (rc == SQLITE_OK) rc = sqlite3_bind_double(upsert_, 4, double(f));
            if (rc == SQLITE_OK) rc = sqlite3_bind_null(upsert_, 5);
            break;
          }
          default: {
            const std::string& t = std::get<2>(value);
            rc = sqlite3_bind_null(upsert_, 3);
            if (rc == SQLITE_OK) rc = sqlite3_bind_null(upsert_, 4);
            if (rc == SQLITE_OK) rc = sqlite3_bind_text64(upsert_, 5, t.data(), t.size(), SQLITE_STATIC, SQLITE_UTF8);
            break;
          }
        }
      }
      if (rc != SQLITE_OK) fail("cannot bind key", &key);
      run(upsert_, "cannot write key", &key);
    }
    for (const auto& key : deletes) {
      if (sqlite3_bind_text64(delete_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8) != SQLITE_OK)
        fail("cannot bind key", &key);
      run(delete_, "cannot delete key", &key);
    }
    run(commit_, "cannot commit");
  } catch (...) {
    // A failed COMMIT may leave the transaction open; nothing of it may reach the file.
    if (!sqlite3_get_autocommit(db_)) {
      sqlite3_step(rollback_);
      sqlite3_reset(rollback_);
    }
    throw;
  }
}

}  // namespace engine
