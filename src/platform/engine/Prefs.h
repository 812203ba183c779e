#pragma once
// The engine's persistent key-value store: one flat namespace of text keys, each holding a 32-bit
// int, a 32-bit float or a text. Reads and writes touch only the in-memory copy; flush() commits
// every key changed since the last flush in one backend transaction. The world flushes at the end
// of each frame, on scene load, pause and quit; Prefs flushes on its own only when destroyed.
// A process killed at any moment loses at most the writes not yet flushed. Nothing here throws
// towards the game: backend failures are logged and retried. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/engine/PrefsBackend.h"

namespace engine {

class Log;

class Prefs {
 public:
  // Backed by process memory only (tests, "--store memory").
  static std::unique_ptr<Prefs> inMemory(Log& log);
  // Opens (creates) the SQLite file. A file that cannot be opened or is corrupt is moved aside to
  // PATH + ".corrupt-<unix time>" (or a free variant of that name), one error line is logged naming
  // both paths, and a fresh empty store is created at PATH. When no file can be used at all the
  // store runs from memory for this process, with an error line; so does an empty path (no home
  // folder), with a warning. Never throws.
  static std::unique_ptr<Prefs> openFile(const std::string& path, Log& log);
  // $XDG_DATA_HOME/fpsgame/prefs.sqlite, else $HOME/.local/share/fpsgame/prefs.sqlite (the home
  // folder from the password database when HOME is unset); "" when there is no absolute home
  // folder, never a path in the working folder. The directories are created as needed.
  static std::string defaultPath();

  // Starts from backend->loadAll(); a backend that cannot load leaves the store empty (logged).
  Prefs(std::unique_ptr<PrefsBackend> backend, Log& log);
  ~Prefs();  // flushes
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;

  // A read of an absent key, or of a key holding another type, yields def.
  int32_t GetInt(const std::string& key, int32_t def = 0) const;
  float GetFloat(const std::string& key, float def = 0.0f) const;
  std::string GetString(const std::string& key, const std::string& def = "") const;
  // Writing the value (and type) the key already holds is a no-op; another type replaces the key.
  void SetInt(const std::string& key, int32_t v);
  void SetFloat(const std::string& key, float v);
  void SetString(const std::string& key, const std::string& v);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);  // no-op when absent
  // Every key goes; keys set afterwards in the same frame are committed after the wipe, in the same
  // transaction.
  void DeleteAll();
  std::optional<PrefType> typeOf(const std::string& key) const;
  std::vector<std::string> keys() const;  // sorted by byte value

  bool dirty() const;  // something changed since the last successful flush
  // Commits every changed key in one transaction; no-op when nothing changed. On failure the error
  // is logged (once per run of failures) and everything stays dirty for the next flush.
  void flush();
  uint64_t commitCount() const { return commits_; }  // commits the backend accepted
  // True when this store stands in, in memory, for a file that could not be used at all
  // (openFile's last resort): what it commits ends with the process. A store asked to be in
  // memory (inMemory) is the real one for its run and says false.
  bool standIn() const { return standIn_; }
  const PrefsBackend& backend() const { return *backend_; }

 private:
  Prefs(std::unique_ptr<PrefsBackend> backend, std::unordered_map<std::string, PrefValue> values, Log& log);
  void set(const std::string& key, PrefValue v);

  std::unique_ptr<PrefsBackend> backend_;
  Log& log_;
  std::unordered_map<std::string, PrefValue> values_;  // the current state, what reads see
  // Since the last successful flush: whether everything was deleted first, and the keys whose
  // value differs from what the backend holds after that (present in values_ = upsert, else delete).
  bool deleteAllPending_ = false;
  std::unordered_set<std::string> changed_;
  uint64_t commits_ = 0;
  uint64_t failedFlushes_ = 0;  // in a row; the first is logged, the end of the run too
  bool standIn_ = false;
};

}  // namespace engine
