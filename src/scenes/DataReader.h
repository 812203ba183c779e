/*
 * Wraps typed, range-checked reads around nlohmann::json. member() is the gate the keyed reads
 * pass through: it looks a key up, reports a missing one and returns null after a failure, so
 * number(), integer(), text(), array() and object() add just their own type and range tests. The
 * document stays with the caller, who passes each object along with its path; the reader holds no
 * more than the file name and the first error.
 */
#pragma once
// Reads fields of a designer data document (JSON), keeping the first problem with the path of its
// field: "data/x.json: levels[3].reward: must be from 0 to 1000000 (is -5)". Once a problem is
// found every later read returns a default, so the caller checks ok() at the end.
#include <cmath>
#include <optional>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/Math.h"

namespace scenes {

class DataReader {
 public:
  using json = nlohmann::json;

  explicit DataReader(std::string file) : file_(std::move(file)) {}

  // An empty error_ stands for no problem, which works because fail() writes at least its
  // separators.
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  void fail(const std::string& path, const std::string& problem) {
    if (error_.empty()) error_ = file_ + ": " + path + ": " + problem;
  }

  // The pointer leads into the caller's document and lasts as long as that does. A value that is
  // not an object has no keys to find, so it is reported as a missing field.
  const json* member(const json& obj, const std::string& path, const char* key, bool required = true) {
    if (!ok()) return nullptr;
    auto it = obj.find(key);
    if (it == obj.end()) {
      if (required) fail(join(path, key), "is missing");
      return nullptr;
    }
    return &*it;
  }

  double number(const json& obj, const std::string& path, const char* key, double lo, double hi,
                std::optional<double> fallback = std::nullopt) {
    // A fallback makes the key optional, not its value: a number that is present must still have
    // the right type and range. The fallback itself is not checked.
    const json* v = member(obj, path, key, !fallback);
    if (!v) return fallback.value_or(lo);
    std::string p = join(path, key);
    if (!v->is_number()) {
      fail(p, "must be a number");
      return lo;
    }
    double d = v->get<double>();
    // Written as a negation so that NaN, which fails both comparisons, is refused too. The refused
    // value is still returned; ok() tells it apart.
    if (!(d >= lo && d <= hi)) fail(p, "must be from " + fmt(lo) + " to " + fmt(hi) + " (is " + fmt(d) + ")");
    return d;
  }

  int integer(const json& obj, const std::string& path, const char* key, int lo, int hi,
              std::optional<int> fallback = std::nullopt) {
    const json* v = member(obj, path, key, !fallback);
    if (!v) return fallback.value_or(lo);
    std::string p = join(path, key);
    // Goes by how the number is written: 5 passes, while 5.0 is stored as a floating value and is
    // refused.
    if (!v->is_number_integer()) {
      fail(p, "must be a whole number");
      return lo;
    }
    long long n = v->get<long long>();
    // Compared as long long before the narrowing to int, so 4294967297 is refused instead of
    // turning into 1.
    if (n < lo || n > hi) fail(p, "must be from " + std::to_string(lo) + " to " + std::to_string(hi) + " (is " + std::to_string(n) + ")");
    return int(n);
  }

  std::string text(const json& obj, const std::string& path, const char* key) {
    const json* v = member(obj, path, key);
    if (!v) return {};
    if (!v->is_string() || v->get<std::string>().empty()) {
      fail(join(path, key), "must be a non-empty text");
      return {};
    }
    return v->get<std::string>();
  }

  // [x, y, z] with every coordinate within `limit` metres of the centre.
  engine::Vector3 vec3(const json& v, const std::string& path, float limit) {
    if (!ok()) return {};
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number()) {
      fail(path, "must be [x, y, z]");
      return {};
    }
    engine::Vector3 p{v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    if (!(std::fabs(p.x) <= limit && std::fabs(p.y) <= limit && std::fabs(p.z) <= limit))
      fail(path, "lies outside the arena (limit " + fmt(limit) + " m)");
    return p;
  }

  const json* array(const json& obj, const std::string& path, const char* key, std::size_t minSize,
                    std::size_t maxSize = 100000) {
    const json* v = member(obj, path, key);
    if (!v) return nullptr;
    std::string p = join(path, key);
    if (!v->is_array()) {
      fail(p, "must be a list");
      return nullptr;
    }
    if (v->size() < minSize) {
      fail(p, "needs at least " + std::to_string(minSize) + " entries (has " + std::to_string(v->size()) + ")");
      return nullptr;
    }
    if (v->size() > maxSize) {
      fail(p, "takes at most " + std::to_string(maxSize) + " entries (has " + std::to_string(v->size()) + ")");
      return nullptr;
    }
    return v;
  }

  const json* object(const json& obj, const std::string& path, const char* key) {
    const json* v = member(obj, path, key);
    if (v && !v->is_object()) {
      fail(join(path, key), "must be an object");
      return nullptr;
    }
    return v;
  }

  static std::string join(const std::string& path, const char* key) { return path.empty() ? key : path + "." + key; }
  static std::string at(const std::string& path, std::size_t i) { return path + "[" + std::to_string(i) + "]"; }
  // The default stream precision keeps six significant digits: 0.05 stays 0.05, 1234567 reads
  // 1.23457e+06.
  static std::string fmt(double d) {
    std::ostringstream s;
    s << d;
    return s.str();
  }

 private:
  std::string file_;
  std::string error_;
};

}  // namespace scenes
