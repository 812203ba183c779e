/*
 * Turns the billing plug-in's restore reply into a checked struct and back into one line of
 * readable text.
 */
#include "store/IAPRestoreIDs.h"

#include <limits>

#include <nlohmann/json.hpp>

namespace game {

namespace {
// Reads the number as 64 bits and checks the range before narrowing, so 2147483648 is refused
// instead of wrapping to a negative value. A number written as 1.0 is refused too.
bool int32Field(const nlohmann::json& doc, const char* key, int32_t& out) {
  if (!doc.contains(key) || !doc[key].is_number_integer()) return false;
  const auto v = doc[key].get<long long>();
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
  out = int32_t(v);
  return true;
}
}  // namespace

bool IAPRestoreIDs::fromJson(const std::string& json, IAPRestoreIDs& out) {
  auto doc = nlohmann::json::parse(json, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return false;
  // Filled separately so that a bad id late in the array leaves `out` as it was. `count` is not
  // compared with the number of ids.
  IAPRestoreIDs r;
  if (!int32Field(doc, "status", r.status) || !int32Field(doc, "count", r.count)) return false;
  if (!doc.contains("productIds") || !doc["productIds"].is_array()) return false;
  for (const auto& id : doc["productIds"]) {
    if (!id.is_string()) return false;
    r.productIds.push_back(id.get<std::string>());
  }
  out = std::move(r);
  return true;
}

std::string IAPRestoreIDs::toString() const {
  std::string s = "status: " + std::to_string(status) + " count: " + std::to_string(count) + " productIds: ";
  for (std::size_t k = 0; k < productIds.size(); ++k) s += " [" + std::to_string(k) + "] " + productIds[k] + " : ";
  return s;
}

}  // namespace game
