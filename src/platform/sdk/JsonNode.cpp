/*
 * Parses text into an immutable nlohmann-json tree and hands out light views into it. Parsing and
 * reading answer a failure with an empty result, and each view carries a share of the tree along
 * with its raw pointer. Masking works on a private copy, so other views never see the masked
 * values.
 */
#include "platform/sdk/JsonNode.h"

#include <algorithm>
#include <utility>

namespace sdk {

namespace {

using nlohmann::json;

// The replace handler writes U+FFFD for ill-formed UTF-8, where the default handler would throw.
std::string dumpSafe(const json& value) {
  return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

// Iterative walk: the depth is bounded at parse time, but an explicit stack keeps masking cheap and
// independent of the call stack anyway.
void maskInPlace(json& root, const std::vector<std::string>& keys) {
  std::vector<json*> stack{&root};
  while (!stack.empty()) {
    json* v = stack.back();
    stack.pop_back();
    if (v->is_object()) {
      for (auto it = v->begin(); it != v->end(); ++it) {
        // A listed key loses its whole value, object or array included, and is not searched
        // further. With key "id", {"a":[{"id":7}]} becomes {"a":[{"id":"***"}]}. Overwriting adds
        // no member, so the stacked pointers stay good.
        if (std::find(keys.begin(), keys.end(), it.key()) != keys.end())
          it.value() = "***";
        else
          stack.push_back(&it.value());
      }
    } else if (v->is_array()) {
      for (auto& item : *v) stack.push_back(&item);
    }
  }
}

}  // namespace

std::optional<JsonNode> JsonNode::parse(std::string_view text, std::string* error) {
  bool tooDeep = false;
  // The callback sees every value with its depth; stop keeping anything once the limit is passed.
  json::parser_callback_t guard = [&tooDeep](int depth, json::parse_event_t, json&) {
    if (depth > kMaxDepth) tooDeep = true;
    return !tooDeep;
  };
  auto doc = std::make_shared<json>();
  try {
    *doc = json::parse(text.begin(), text.end(), guard, /*allow_exceptions=*/true);
  } catch (const json::exception& e) {
    if (error) *error = tooDeep ? "nesting deeper than " + std::to_string(kMaxDepth) : e.what();
    return std::nullopt;
  } catch (const std::exception& e) {  // allocation failure on huge input
    if (error) *error = e.what();
    return std::nullopt;
  }
  // Returning false from the callback drops values without raising an error, so well-formed text
  // that is too deep ends up here.
  if (tooDeep) {
    if (error) *error = "nesting deeper than " + std::to_string(kMaxDepth);
    return std::nullopt;
  }
  // Taken before the move below empties doc.
  const json* root = doc.get();
  return JsonNode(std::move(doc), root);
}

bool JsonNode::hasKey(const std::string& key) const { return isObject() && value_->contains(key); }

JsonNode JsonNode::operator[](const std::string& key) const {
  if (!isObject()) return JsonNode(doc_, nullptr);
  auto it = value_->find(key);
  return JsonNode(doc_, it == value_->end() ? nullptr : &*it);
}

std::optional<std::string> JsonNode::asString() const {
  if (!isString()) return std::nullopt;
  return value_->get<std::string>();
}

std::optional<bool> JsonNode::asBool() const {
  if (!isBool()) return std::nullopt;
  return value_->get<bool>();
}

std::string JsonNode::dump() const { return value_ ? dumpSafe(*value_) : std::string(); }

std::string JsonNode::maskedDump(const std::vector<std::string>& keysToMask) const {
  if (!value_) return std::string();
  json copy = *value_;
  maskInPlace(copy, keysToMask);
  return dumpSafe(copy);
}

}  // namespace sdk
