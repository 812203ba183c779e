#pragma once
// Backend that keeps the committed values in one SQLite file (WAL journal, synchronous NORMAL):
// a commit that returned survives the process being killed at any moment, and a commit cut short
// leaves the previous state. One connection, owned by this object; not for use across threads.
#include <memory>
#include <stdexcept>

#include "platform/engine/PrefsBackend.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class Log;

class SqlitePrefsBackend final : public PrefsBackend {
 public:
  // Why a store file could not be used at open.
  class OpenError : public std::runtime_error {
   public:
    enum class Kind {
      Unreadable,   // not a database, damaged, foreign schema: move it aside
      Unavailable,  // may be sound but not usable now (I/O error, disk full, read-only file,
                    // locked by another process, out of memory, cannot be opened): leave it
    };
    OpenError(Kind kind, const std::string& what) : std::runtime_error(what), kind_(kind) {}
    Kind kind() const { return kind_; }

   private:
    Kind kind_;
  };

  // Opens or creates the file and checks it (integrity, schema). Throws OpenError. Rows that
  // cannot be read back as a value are skipped at load with a warning on log.
  static std::unique_ptr<SqlitePrefsBackend> open(const std::string& path, Log& log);
  // The same checks on a read-only connection, for a file that cannot be written now (read-only,
  // full disk, a write that failed): loadAll() works, and each commit() first tries to reopen the
  // file for writing (throwing, the file untouched, while it cannot). Throws OpenError.
  static std::unique_ptr<SqlitePrefsBackend> openReadOnly(const std::string& path, Log& log);
  ~SqlitePrefsBackend() override;
  SqlitePrefsBackend(const SqlitePrefsBackend&) = delete;
  SqlitePrefsBackend& operator=(const SqlitePrefsBackend&) = delete;

  // Throws OpenError on a read error (Unreadable when the file turns out damaged).
  std::unordered_map<std::string, PrefValue> loadAll() override;
  // BEGIN IMMEDIATE ... COMMIT; rolled back and std::runtime_error thrown on any failure.
  void commit(bool deleteAll, const std::vector<std::pair<std::string, PrefValue>>& upserts,
              const std::vector<std::string>& deletes) override;
  std::string describe() const override { return path_; }
  bool readOnly() const { return readOnly_; }

 private:
  SqlitePrefsBackend(std::string path, Log& log) : path_(std::move(path)), log_(log) {}
  static std::unique_ptr<SqlitePrefsBackend> openWith(const std::string& path, Log& log, bool readOnly);
  void closeConnection();
  void prepareStatements();
  // Throws std::runtime_error naming the file, the step, the key if any and SQLite's reason.
  [[noreturn]] void fail(const char* during, const std::string* key = nullptr) const;
  void run(sqlite3_stmt* stmt, const char* during, const std::string* key = nullptr);

  std::string path_;
  Log& log_;
  sqlite3* db_ = nullptr;
  bool readOnly_ = false;  // opened by openReadOnly and not yet reopened for writing
  bool haveTable_ = true;  // false only for a read-only view of a file without our table yet
  // Prepared once at open, reset after each use.
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* selectAll_ = nullptr;
};

}  // namespace engine
