#include "platform/engine/MemoryPrefsBackend.h"

namespace engine {

void MemoryPrefsBackend::commit(bool deleteAll,
                                const std::vector<std::pair<std::string, PrefValue>>& upserts,
                                const std::vector<std::string>& deletes) {
  // Built on a copy so a throwing allocation leaves the committed state untouched.
  auto next = deleteAll ? std::unordered_map<std::string, PrefValue>{} : committed_;
  for (const auto& [key, value] : upserts) next.insert_or_assign(key, value);
  for (const auto& key : deletes) next.erase(key);
  committed_.swap(next);
}

}  // namespace engine
