#pragma once
// The one reader of designer data documents (JSON) for every loader: reads fields, keeping the first problem with the path of its
// field: "data/x.json: levels[3].reward: must be from 0 to 1000000 (is -5)". Once a problem is
// found every later read returns a default, so the caller checks ok() at the end.
#include <cmath>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Math.h"

namespace engine {

class DataReader {
 public:
  using json = nlohmann::json;

  // How some problems are worded. Each loader's wording is pinned by its tests and by the
  // designers who know it, so a reader speaks the one its loader always spoke.
  struct Wording {
    // A key asked of something that is not an object fails on the holder
    // ("ranking.rivals[2]: must be an object") instead of on the key ("...name: is missing").
    bool objectBeforeKey = false;
    // text() says "must be a text" and "must not be empty" apart, instead of one
    // "must be a non-empty text".
    bool textApart = false;
  };

  explicit DataReader(std::string file) : file_(std::move(file)) {}
  DataReader(std::string file, Wording wording) : file_(std::move(file)), wording_(wording) {}

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  void fail(const std::string& path, const std::string& problem) {
    if (error_.empty()) error_ = file_ + ": " + path + ": " + problem;
  }

  const json* member(const json& obj, const std::string& path, const char* key, bool required = true) {
    if (!ok()) return nullptr;
    if (wording_.objectBeforeKey && !obj.is_object()) {
      fail(path, "must be an object");
      return nullptr;
    }
    auto it = obj.find(key);
    if (it == obj.end()) {
      if (required) fail(join(path, key), "is missing");
      return nullptr;
    }
    return &*it;
  }

  double number(const json& obj, const std::string& path, const char* key, double lo, double hi,
                std::optional<double> fallback = std::nullopt) {
    return ranged<double>(obj, path, key, lo, hi, fallback);
  }

  // number() read in single precision: the range check and the message see the value the
  // renderer will get.
  float floatNumber(const json& obj, const std::string& path, const char* key, float lo, float hi,
                    std::optional<float> fallback = std::nullopt) {
    return ranged<float>(obj, path, key, lo, hi, fallback);
  }

  // A share from 0 to 1 (a bar on a selection panel); its problem gives no value.
  float fraction(const json& obj, const std::string& path, const char* key) {
    const json* v = member(obj, path, key);
    if (!v) return 0;
    if (!v->is_number()) {
      fail(join(path, key), "must be a number");
      return 0;
    }
    double d = v->get<double>();
    if (!(d >= 0 && d <= 1)) fail(join(path, key), "must be from 0 to 1");
    return float(d);
  }

  // lo and hi are 64-bit so a range may reach the top of a 32-bit count (cash).
  int integer(const json& obj, const std::string& path, const char* key, long long lo, long long hi,
              std::optional<int> fallback = std::nullopt) {
    const json* v = member(obj, path, key, !fallback);
    if (!v) return fallback.value_or(int(lo));
    return integerAt(*v, join(path, key), lo, hi);
  }

  // A whole number that is itself the field (a list entry).
  int integerAt(const json& v, const std::string& path, long long lo, long long hi) {
    if (!ok()) return int(lo);
    if (!v.is_number_integer()) {
      fail(path, "must be a whole number");
      return int(lo);
    }
    long long n = v.get<long long>();
    if (n < lo || n > hi) fail(path, "must be from " + std::to_string(lo) + " to " + std::to_string(hi) + " (is " + std::to_string(n) + ")");
    return int(n);
  }

  std::string text(const json& obj, const std::string& path, const char* key, bool allowEmpty = false) {
    const json* v = member(obj, path, key);
    if (!v) return {};
    return textAt(*v, join(path, key), allowEmpty);
  }

  // A non-empty text that `accepts` approves (an address of the kind the field holds), else
  // `problem` ("must be an https address ending in \"/\"").
  template <class Accepts>
  std::string textThat(const json& obj, const std::string& path, const char* key, Accepts accepts, const char* problem) {
    std::string s = text(obj, path, key);
    if (ok() && !accepts(std::string_view(s))) fail(join(path, key), problem);
    return s;
  }

  // A text naming one of `names`: its index there, or -1 with "must be one of a, b, c (is "x")"
  // (anything else, a number or a list, fails the same way).
  int oneOf(const json& obj, const std::string& path, const char* key, std::span<const std::string_view> names) {
    const json* v = member(obj, path, key);
    if (!v) return -1;
    if (v->is_string())
      for (std::size_t i = 0; i < names.size(); ++i)
        if (v->get_ref<const std::string&>() == names[i]) return int(i);
    std::string all;
    for (std::string_view n : names) all += (all.empty() ? "" : ", ") + std::string(n);
    fail(join(path, key), "must be one of " + all + " (is " + v->dump() + ")");
    return -1;
  }

  // A list of texts, any length.
  std::vector<std::string> texts(const json& obj, const std::string& path, const char* key, bool allowEmptyEntries) {
    std::vector<std::string> out;
    const json* a = array(obj, path, key);
    if (!a) return out;
    for (std::size_t i = 0; i < a->size() && ok(); ++i) {
      std::string s = textAt((*a)[i], at(join(path, key), i), allowEmptyEntries);
      if (ok()) out.push_back(s);
    }
    return out;
  }

  // [r, g, b] or [r, g, b, a], each from 0 to 1; alpha is 1 when left out.
  Color color(const json& obj, const std::string& path, const char* key) {
    const json* v = member(obj, path, key);
    if (!v) return {};
    std::string p = join(path, key);
    if (!v->is_array() || v->size() < 3 || v->size() > 4) {
      fail(p, "must be [r, g, b] or [r, g, b, a]");
      return {};
    }
    float c[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < v->size(); ++i) {
      if (!(*v)[i].is_number() || !((*v)[i].get<float>() >= 0 && (*v)[i].get<float>() <= 1)) {
        fail(at(p, i), "must be a number from 0 to 1");
        return {};
      }
      c[i] = (*v)[i].get<float>();
    }
    return {c[0], c[1], c[2], c[3]};
  }

  // [x, y, z] with every coordinate within `limit` metres of the centre.
  Vector3 vec3(const json& v, const std::string& path, float limit) {
    if (!ok()) return {};
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number()) {
      fail(path, "must be [x, y, z]");
      return {};
    }
    Vector3 p{v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    if (!(std::fabs(p.x) <= limit && std::fabs(p.y) <= limit && std::fabs(p.z) <= limit))
      fail(path, "lies outside the arena (limit " + fmt(limit) + " m)");
    return p;
  }

  // A list of any length.
  const json* array(const json& obj, const std::string& path, const char* key) {
    const json* v = member(obj, path, key);
    if (v && !v->is_array()) {
      fail(join(path, key), "must be a list");
      return nullptr;
    }
    return v;
  }

  const json* array(const json& obj, const std::string& path, const char* key, std::size_t minSize,
                    std::size_t maxSize = 100000) {
    const json* v = array(obj, path, key);
    if (!v) return nullptr;
    std::string p = join(path, key);
    if (v->size() < minSize) {
      fail(p, "needs at least " + std::to_string(minSize) + (minSize == 1 ? " entry" : " entries") + " (has " + std::to_string(v->size()) + ")");
      return nullptr;
    }
    if (v->size() > maxSize) {
      fail(p, "takes at most " + std::to_string(maxSize) + " entries (has " + std::to_string(v->size()) + ")");
      return nullptr;
    }
    return v;
  }

  // array() with its size problem worded as one range: "needs exactly 5 entries (has 4)",
  // "needs 1 to 8 entries (has 9)".
  const json* arrayBetween(const json& obj, const std::string& path, const char* key, std::size_t lo, std::size_t hi) {
    const json* v = array(obj, path, key);
    if (!v) return nullptr;
    if (v->size() < lo || v->size() > hi) {
      fail(join(path, key), lo == hi ? "needs exactly " + std::to_string(lo) + " entries (has " + std::to_string(v->size()) + ")"
                                     : "needs " + std::to_string(lo) + " to " + std::to_string(hi) + " entries (has " +
                                           std::to_string(v->size()) + ")");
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

  // The whole of a data file as text; false with "<path>: cannot be read" when it cannot be read
  // (a folder or other non-file in its place is named: "<path>: cannot be read (is a folder)").
  // Nothing but a plain file is read, never blocking on a FIFO in its place.
  static bool readFile(const std::string& path, std::string& text, std::string& error);

  // readFile() then parseObject() with the common wording: the file's one object, or nothing with
  // `error` "<path>: cannot be read ...", "<path>: not valid JSON" or "<path>: must be a JSON object".
  static std::optional<json> readObject(const std::string& path, std::string& error) {
    std::string text;
    if (!readFile(path, text, error)) return std::nullopt;
    return parseObject(text, path, error);
  }

  // `text` as a JSON object, or nothing with error "<file>: <notJson>" when it does not parse and
  // "<file>: <notObject>" when it is some other value. Loaders pass the wording their tests pin.
  static std::optional<json> parseObject(const std::string& text, const std::string& file, std::string& error,
                                         const char* notJson = "not valid JSON",
                                         const char* notObject = "must be a JSON object") {
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
      error = file + ": " + notJson;
      return std::nullopt;
    }
    if (!doc.is_object()) {
      error = file + ": " + notObject;
      return std::nullopt;
    }
    return doc;
  }

  static std::string join(const std::string& path, const char* key) { return path.empty() ? key : path + "." + key; }
  static std::string at(const std::string& path, std::size_t i) { return path + "[" + std::to_string(i) + "]"; }
  static std::string fmt(double d) {
    std::ostringstream s;
    s << d;
    return s.str();
  }

 private:
  // A number from lo to hi read as T; a missing optional field gives its fallback.
  template <class T>
  T ranged(const json& obj, const std::string& path, const char* key, T lo, T hi, std::optional<T> fallback) {
    const json* v = member(obj, path, key, !fallback);
    if (!v) return fallback.value_or(lo);
    std::string p = join(path, key);
    if (!v->is_number()) {
      fail(p, "must be a number");
      return lo;
    }
    T d = v->get<T>();
    if (!(d >= lo && d <= hi)) fail(p, "must be from " + fmt(lo) + " to " + fmt(hi) + " (is " + fmt(d) + ")");
    return d;
  }


 public:
  // A text that is itself the field (a list entry).
  std::string textAt(const json& v, const std::string& path, bool allowEmpty = false) {
    if (!ok()) return {};
    if (!v.is_string()) {
      fail(path, wording_.textApart || allowEmpty ? "must be a text" : "must be a non-empty text");
      return {};
    }
    std::string s = v.get<std::string>();
    if (!allowEmpty && s.empty()) fail(path, wording_.textApart ? "must not be empty" : "must be a non-empty text");
    return s;
  }


 private:
  std::string file_;
  std::string error_;
  Wording wording_;
};

}  // namespace engine
