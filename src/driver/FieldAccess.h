#pragma once
// Reads, writes and lists the reflected fields of a component by name, through its reflect().
// A field path is "name", "name[i]" for an array element, and "record.name" into nested records
// (combinable: "waves[2].count"). Values are read or written while the component's visitor is
// inside the field, so elements that reflect() copies out and back (bools of a vector) work too.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Component;
class GameObject;
class Object;
}  // namespace engine

namespace driver {

struct FieldValue {
  enum class Kind { Int, Float, Bool, Text, Ref, Array, Record };
  Kind kind = Kind::Int;
  int i = 0;
  float f = 0;
  bool b = false;
  std::string text;
  engine::Object* target = nullptr;  // Ref: the live target, null when empty or destroyed
  std::size_t size = 0;              // Array: element count
};

class FieldAccess {
 public:
  // The value at `path`, or nothing with `error` set ("no field x on Class", "index 3 out of range
  // (size 2)").
  static std::optional<FieldValue> read(engine::Component& c, std::string_view path, std::string& error);
  // Parses `text` for the field's kind (int, float, true|false, any text, an object path or "null"
  // for references) and stores it; false with `error` set when it does not fit.
  static bool write(engine::Component& c, std::string_view path, std::string_view text, std::string& error);
  // Every field as "name = value", elements as "name[i] = value", records as "rec.name = value",
  // in reflect() order; an empty array is "name = []".
  static std::vector<std::string> dump(engine::Component& c);

  // "12", "0.25", "true", "\"text\"", an object path or "null", "[3 elements]".
  static std::string format(const FieldValue& v);
  // "Root/Child/Leaf" of an object, or of a component's object.
  static std::string objectPath(const engine::GameObject& go);
  static std::string targetPath(const engine::Object* target);
  static const char* kindName(FieldValue::Kind k);
};

}  // namespace driver
