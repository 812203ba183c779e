#include "platform/engine/Prefs.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/engine/Log.h"
#include "platform/engine/MemoryPrefsBackend.h"
#include "platform/engine/SqlitePrefsBackend.h"
#include "platform/engine/StoreFileAside.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// Same type and the same bits: a float write of -0 over 0, or of a NaN over itself, is told apart
// correctly.
bool sameValue(const PrefValue& a, const PrefValue& b) {
  if (a.index() != b.index()) return false;
  if (a.index() == 1) return std::bit_cast<uint32_t>(std::get<1>(a)) == std::bit_cast<uint32_t>(std::get<1>(b));
  return a == b;
}

// A write past the process's file-size limit raises SIGXFSZ, whose default action ends the
// process; ignored, the write fails with EFBIG and the store treats it as a full disk. Left alone
// when the embedding program has set its own handler.
void ignoreFileSizeSignal() {
  struct sigaction current {};
  if (::sigaction(SIGXFSZ, nullptr, &current) == 0 && current.sa_handler == SIG_DFL &&
      !(current.sa_flags & SA_SIGINFO))
    ::signal(SIGXFSZ, SIG_IGN);
}

// The user's home folder, or "" without one (never the working folder).
std::string homeDir() {
  if (const char* home = std::getenv("HOME"); home && home[0] == '/') return home;
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/') return pw->pw_dir;
  return "";
}

}  // namespace

Prefs::Prefs(std::unique_ptr<PrefsBackend> backend, Log& log) : backend_(std::move(backend)), log_(log) {
  try {
    values_ = backend_->loadAll();
  } catch (const std::exception& e) {
    log_.error(std::string("prefs: cannot load the store, starting empty: ") + e.what());
  }
}

Prefs::~Prefs() { flush(); }

std::unique_ptr<Prefs> Prefs::inMemory(Log& log) {
  return std::make_unique<Prefs>(std::make_unique<MemoryPrefsBackend>(), log);
}

std::unique_ptr<Prefs> Prefs::openFile(const std::string& path, Log& log) {
  ignoreFileSizeSignal();
  if (path.empty()) {
    log.warning("prefs: no home folder to keep the store in; this run keeps its progress in memory only");
    return inMemory(log);
  }
  auto fromMemory = [&](const std::string& why) {
    log.error("prefs: cannot use " + path + " (" + why + "); this run keeps its progress in memory only");
    auto prefs = inMemory(log);
    prefs->standIn_ = true;
    return prefs;
  };
  // Loading is part of the check: a file whose values cannot be read is as unusable as one that
  // does not open.
  auto open = [&](bool readOnly) {
    auto backend = readOnly ? SqlitePrefsBackend::openReadOnly(path, log) : SqlitePrefsBackend::open(path, log);
    auto values = backend->loadAll();
    return std::unique_ptr<Prefs>(new Prefs(std::move(backend), std::move(values), log));
  };
  using Kind = SqlitePrefsBackend::OpenError::Kind;
  try {
    std::error_code ec;
    if (const fs::path parent = fs::path(path).parent_path(); !parent.empty()) fs::create_directories(parent, ec);
    std::string problem;
    try {
      return open(false);
    } catch (const SqlitePrefsBackend::OpenError& e) {
      problem = e.what();
      if (e.kind() == Kind::Unavailable) {
        // Not a verdict on the file: read what it holds, play on from that, and keep retrying the
        // commit until the file can be written again. Only the first failure of that run is logged.
        try {
          auto prefs = open(true);
          log.error("prefs: cannot write to " + path + " (" + problem +
                    "); playing on from the stored values, changes are kept in memory and committed "
                    "when the file can be written");
          prefs->failedFlushes_ = 1;
          return prefs;
        } catch (const SqlitePrefsBackend::OpenError& again) {
          if (again.kind() == Kind::Unavailable) return fromMemory(problem);
          problem = again.what();
        }
      }
    }
    if (!fs::is_regular_file(path, ec)) return fromMemory(problem);
    std::string why;
    const std::string aside = StoreFileAside::move(path, why);
    if (aside.empty()) return fromMemory(problem + "; cannot move it aside: " + why);
    log.error("prefs: store file " + path + " is unreadable (" + problem + "); moved it aside to " + aside +
              " and starting from defaults");
    return open(false);
  } catch (const std::exception& e) {
    return fromMemory(e.what());
  }
}

std::string Prefs::defaultPath() {
  // A relative XDG_DATA_HOME is invalid by the XDG rules and ignored.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const std::string home = homeDir();
  if ((!xdg || xdg[0] != '/') && home.empty()) return "";
  const fs::path base = (xdg && xdg[0] == '/') ? fs::path(xdg) : fs::path(home) / ".local" / "share";
  const fs::path dir = base / "fpsgame";
  std::error_code ec;
  fs::create_directories(dir, ec);  // a failure shows up, logged, when the file is opened
  return (dir / "prefs.sqlite").string();
}

Prefs::Prefs(std::unique_ptr<PrefsBackend> backend, std::unordered_map<std::string, PrefValue> values, Log& log)
    : backend_(std::move(backend)), log_(log), values_(std::move(values)) {}

int32_t Prefs::GetInt(const std::string& key, int32_t def) const {
  auto it = values_.find(key);
  return it != values_.end() && it->second.index() == 0 ? std::get<0>(it->second) : def;
}

float Prefs::GetFloat(const std::string& key, float def) const {
  auto it = values_.find(key);
  return it != values_.end() && it->second.index() == 1 ? std::get<1>(it->second) : def;
}

std::string Prefs::GetString(const std::string& key, const std::string& def) const {
  auto it = values_.find(key);
  return it != values_.end() && it->second.index() == 2 ? std::get<2>(it->second) : def;
}

void Prefs::SetInt(const std::string& key, int32_t v) { set(key, PrefValue(std::in_place_index<0>, v)); }
void Prefs::SetFloat(const std::string& key, float v) { set(key, PrefValue(std::in_place_index<1>, v)); }
void Prefs::SetString(const std::string& key, const std::string& v) {
  auto it = values_.find(key);
  if (it != values_.end() && it->second.index() == 2 && std::get<2>(it->second) == v) return;  // no copy
  set(key, PrefValue(std::in_place_index<2>, v));
}

void Prefs::set(const std::string& key, PrefValue v) {
  auto it = values_.find(key);
  if (it != values_.end()) {
    if (sameValue(it->second, v)) return;
    it->second = std::move(v);
  } else {
    values_.emplace(key, std::move(v));
  }
  changed_.insert(key);
}

bool Prefs::HasKey(const std::string& key) const { return values_.count(key) != 0; }

void Prefs::DeleteKey(const std::string& key) {
  if (values_.erase(key) == 0) return;
  // After a pending wipe the key is not in the backend's next state anyway.
  if (deleteAllPending_) {
    changed_.erase(key);
  } else {
    changed_.insert(key);
  }
}

void Prefs::DeleteAll() {
  if (values_.empty()) return;  // pending changes already lead to an empty store
  values_.clear();
  changed_.clear();
  deleteAllPending_ = true;
}

std::optional<PrefType> Prefs::typeOf(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return static_cast<PrefType>(it->second.index());
}

std::vector<std::string> Prefs::keys() const {
  std::vector<std::string> out;
  out.reserve(values_.size());
  for (const auto& kv : values_) out.push_back(kv.first);
  std::sort(out.begin(), out.end());
  return out;
}

bool Prefs::dirty() const { return deleteAllPending_ || !changed_.empty(); }

void Prefs::flush() {
  if (!dirty()) return;
  try {
    std::vector<std::pair<std::string, PrefValue>> upserts;
    std::vector<std::string> deletes;
    upserts.reserve(changed_.size());
    for (const auto& key : changed_) {
      if (auto it = values_.find(key); it != values_.end()) {
        upserts.emplace_back(key, it->second);
      } else {
        deletes.push_back(key);
      }
    }
    backend_->commit(deleteAllPending_, upserts, deletes);
  } catch (const std::exception& e) {
    // Everything stays pending; the next flush sends the then-current values of the same keys.
    if (failedFlushes_++ == 0) log_.error(std::string("prefs: commit failed, will retry: ") + e.what());
    return;
  } catch (...) {
    if (failedFlushes_++ == 0) log_.error("prefs: commit to " + backend_->describe() + " failed, will retry");
    return;
  }
  deleteAllPending_ = false;
  changed_.clear();
  ++commits_;
  if (failedFlushes_ > 0) {
    log_.info("prefs: commit to " + backend_->describe() + " works again after " + std::to_string(failedFlushes_) +
              " failed flushes");
    failedFlushes_ = 0;
  }
}

}  // namespace engine
