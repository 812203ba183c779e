#pragma once
// Where the committed values of engine::Prefs live. Prefs keeps the working copy in memory and hands a
// backend one batch of changes per flush; a backend never sees reads.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

enum class PrefType { Int, Float, Text };
// Index order follows PrefType: 0 int, 1 float, 2 text.
using PrefValue = std::variant<int32_t, float, std::string>;

class PrefsBackend {
 public:
  virtual ~PrefsBackend() = default;
  // Every committed key with its value; called once, when the store opens.
  virtual std::unordered_map<std::string, PrefValue> loadAll() = 0;
  // One atomic commit: every upsert and delete together, or nothing (then it throws and the
  // committed state is as before). When deleteAll is set every key goes first, then the upserts.
  virtual void commit(bool deleteAll, const std::vector<std::pair<std::string, PrefValue>>& upserts,
                      const std::vector<std::string>& deletes) = 0;
  // "memory" or the file path, for log lines.
  virtual std::string describe() const = 0;
};

}  // namespace engine
