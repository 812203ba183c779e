#pragma once
// The products a restore returned, as the native billing plug-in delivers them: JSON
// {"status": int, "count": int, "productIds": [text, ...]}.
#include <cstdint>
#include <string>
#include <vector>

namespace game {

struct IAPRestoreIDs {
  int32_t status = -1;
  int32_t count = 0;
  std::vector<std::string> productIds;

  // False (and `out` untouched) for text that is not such an object: a field missing, of the wrong
  // type, or a number outside 32 bits.
  static bool fromJson(const std::string& json, IAPRestoreIDs& out);
  // "status: S count: C productIds: " then " [k] id : " per id.
  std::string toString() const;
};

}  // namespace game
