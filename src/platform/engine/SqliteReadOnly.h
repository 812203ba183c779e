#pragma once
// Opening an SQLite file for reading when it cannot be written. A file in WAL mode is read through
// its shared index beside it; in a folder the player cannot write, that index cannot be made and a
// plain read-only open fails on the first read ("unable to open database file"). Such a file is
// then opened as immutable: no side files, no locks. That is sound only when no write-ahead log
// with content lies beside it (an immutable open would not see the log's transactions), which is
// how a closed store or ledger is left.
#include <string>

struct sqlite3;

namespace engine {

class SqliteReadOnly {
 public:
  // Opens `path` read-only into `db` (closed and null on failure) and checks that it can be read.
  // Returns SQLITE_OK or the SQLite error; `immutable` says whether the side-file-free open was
  // needed. `busyMs`: how long a read waits for another connection's lock. The caller owns `db`.
  static int open(const std::string& path, sqlite3*& db, bool& immutable, int busyMs);
  // "file:" URI of `path` opened immutable (the path percent-encoded).
  static std::string immutableUri(const std::string& path);
};

}  // namespace engine
