#pragma once
// A read-only view of one value in a parsed JSON document (nlohmann-json underneath). Parsing never
// throws: bad text gives no node. Indexing a missing key, or indexing anything but an object, gives a
// missing node, so lookups chain without checks: doc["AnalyticsIDs"]["BriskoID"].asString().
// Nodes share the document; a node stays valid as long as any node of its document lives.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace sdk {

class JsonNode {
 public:
  // Documents nested deeper than this are refused: they only come from broken or hostile servers.
  static constexpr int kMaxDepth = 256;

  // The root of the document, or nothing when the text is not one JSON value (empty text, trailing
  // garbage, ill-formed UTF-8, nesting beyond kMaxDepth). `error` receives why, when given.
  static std::optional<JsonNode> parse(std::string_view text, std::string* error = nullptr);

  bool isMissing() const { return value_ == nullptr; }  // the key was absent
  bool isObject() const { return value_ && value_->is_object(); }
  bool isString() const { return value_ && value_->is_string(); }
  bool isBool() const { return value_ && value_->is_boolean(); }

  bool hasKey(const std::string& key) const;  // false unless this is an object holding key
  JsonNode operator[](const std::string& key) const;

  // The value when it has that JSON type; nothing otherwise (no conversions: "true" is not a bool).
  std::optional<std::string> asString() const;
  std::optional<bool> asBool() const;

  // Compact JSON text of this value; "" for a missing node.
  std::string dump() const;
  // The same, with the value of every member whose key is listed replaced by "***", at any depth
  // (inside nested objects and arrays). For logging documents that carry keys or ids.
  std::string maskedDump(const std::vector<std::string>& keysToMask) const;

 private:
  JsonNode(std::shared_ptr<const nlohmann::json> doc, const nlohmann::json* value)
      : doc_(std::move(doc)), value_(value) {}

  std::shared_ptr<const nlohmann::json> doc_;
  const nlohmann::json* value_ = nullptr;  // inside *doc_; null when missing
};

}  // namespace sdk
