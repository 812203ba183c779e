#pragma once
// A designer or settings file that must hold one JSON object: read and parsed, or the first
// problem as "<path>: cannot be read" / "<path>: not a JSON object".
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class JsonFile {
 public:
  static std::optional<nlohmann::json> readObject(const std::string& path, std::string& error);
};

}  // namespace engine
