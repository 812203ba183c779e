#pragma once
// What a data file's loader made of one exact text, kept for the life of the process. The same
// designer file is validated when the program starts and read again by every scene build that
// uses it (the menu is built on every return to it); parsing the JSON and walking it is most of a
// scene build's cost, and the answer depends only on the file's name and text. So a loader reads
// the file (cheap) and asks here: an entry matches only the same name with byte-identical text,
// and gives a copy of the same result, or the same error, that parsing it gave the first time.
// A changed file is parsed afresh. Thread-safe; a handful of entries per type, oldest dropped.
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

template <class T>
class ParsedFileCache {
 public:
  static constexpr std::size_t kEntries = 16;  // per result type: more files than any loader reads

  // The result of `parse(error)` for this name and text: from the cache when the pair was parsed
  // before, else parsed now and kept. `parse` returns std::optional<T> and sets `error` when it
  // gives nothing. `error` is set exactly as parsing would set it.
  template <class Parse>
  static std::optional<T> get(const std::string& name, const std::string& text, std::string& error, Parse&& parse) {
    Store& s = store();
    {
      std::lock_guard lock(s.mutex);
      for (const Entry& e : s.entries)
        if (e.name == name && e.text == text) {
          ++s.hits;
          if (!e.result) error = e.error;
          return e.result;
        }
    }
    std::string parseError;
    std::optional<T> result = parse(parseError);
    if (!result) error = parseError;
    std::lock_guard lock(s.mutex);
    ++s.parses;
    if (s.entries.size() >= kEntries) s.entries.erase(s.entries.begin());
    s.entries.push_back(Entry{name, text, result, result ? std::string() : parseError});
    return result;
  }

  // Counts since the last clear, for tests and benchmarks.
  static long long parses() { return locked([](Store& s) { return s.parses; }); }
  static long long hits() { return locked([](Store& s) { return s.hits; }); }
  static void clear() {
    locked([](Store& s) {
      s.entries.clear();
      s.parses = s.hits = 0;
      return 0;
    });
  }

 private:
  struct Entry {
    std::string name, text;
    std::optional<T> result;
    std::string error;  // what parsing said when it gave nothing
  };
  struct Store {
    std::mutex mutex;
    std::vector<Entry> entries;
    long long parses = 0, hits = 0;
  };
  static Store& store() {
    static Store s;
    return s;
  }
  template <class F>
  static auto locked(F f) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    return f(s);
  }
};

}  // namespace engine
