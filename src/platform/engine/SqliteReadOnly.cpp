/*
 * Opens a database read-only and proves it readable with a real query, because SQLite can report a
 * successful open before it has read the file. When that fails for want of access, open tries
 * again through an immutable URI. The retry is skipped when a log with content lies beside the
 * file.
 */
#include "platform/engine/SqliteReadOnly.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cstdio>

namespace engine {

namespace {

// A first read: the schema's header page, which needs the shared index in WAL mode.
int firstRead(sqlite3* db) {
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &s, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(s) == SQLITE_ROW ? SQLITE_OK : sqlite3_errcode(db);
  sqlite3_finalize(s);
  return rc;
}

bool logHasContent(const std::string& path) {
  struct stat st {};
  return ::stat((path + "-wal").c_str(), &st) == 0 && st.st_size > 0;
}

}  // namespace

std::string SqliteReadOnly::immutableUri(const std::string& path) {
  std::string uri = "file:";
  for (unsigned char c : path) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                       c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      uri += char(c);
    } else {
      char esc[4];
      // The byte is unsigned, so it prints as two digits and exactly fills esc with its percent
      // sign and terminator: a space gives %20.
      std::snprintf(esc, sizeof esc, "%%%02X", c);
      uri += esc;
    }
  }
  return uri + "?immutable=1";
}

int SqliteReadOnly::open(const std::string& path, sqlite3*& db, bool& immutable, int busyMs) {
  immutable = false;
  db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_busy_timeout(db, busyMs);
  if (rc == SQLITE_OK) rc = firstRead(db);
  if (rc == SQLITE_OK) return rc;
  sqlite3_close(db);
  db = nullptr;
  // The low byte is the primary code: the extended code 1544 (6 * 256 + 8) reduces to 8,
  // SQLITE_READONLY.
  const int primary = rc & 0xff;
  if ((primary != SQLITE_CANTOPEN && primary != SQLITE_READONLY) || logHasContent(path)) return rc;
  rc = sqlite3_open_v2(immutableUri(path).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  if (rc == SQLITE_OK) rc = firstRead(db);
  if (rc != SQLITE_OK) {
    sqlite3_close(db);
    db = nullptr;
    return rc;
  }
  immutable = true;
  return rc;
}

}  // namespace engine
