#pragma once
// Backend that keeps the committed values in process memory: tests, the driver's "--store memory",
// and the fallback when no store file can be used. Lost when the process ends.
#include "platform/engine/PrefsBackend.h"

namespace engine {

class MemoryPrefsBackend final : public PrefsBackend {
 public:
  std::unordered_map<std::string, PrefValue> loadAll() override { return committed_; }
  void commit(bool deleteAll, const std::vector<std::pair<std::string, PrefValue>>& upserts,
              const std::vector<std::string>& deletes) override;
  std::string describe() const override { return "memory"; }

 private:
  std::unordered_map<std::string, PrefValue> committed_;
};

}  // namespace engine
