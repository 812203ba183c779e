#pragma once
// A designer or settings file that must hold one JSON object: read and parsed, or the first
// problem as "<path>: cannot be read" (with the reason when it is not a plain file: "<path>:
// cannot be read (is a folder)") / "<path>: not a JSON object".
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class JsonFile {
 public:
  static std::optional<nlohmann::json> readObject(const std::string& path, std::string& error);
  // The file's text, read as RegularFile reads (nothing but a plain file, never blocking); false
  // with `error` worded as above.
  static bool readText(const std::string& path, std::string& text, std::string& error);
};

}  // namespace engine
