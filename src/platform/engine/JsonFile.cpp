/*
 * Parses a file without throwing: parse gets false for exceptions and marks bad text as discarded.
 * Arrays and bare values are refused too, and error is written only on failure.
 */
#include "platform/engine/JsonFile.h"

#include <fstream>

namespace engine {

std::optional<nlohmann::json> JsonFile::readObject(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot be read";
    return std::nullopt;
  }
  auto doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    error = path + ": not a JSON object";
    return std::nullopt;
  }
  return doc;
}

}  // namespace engine
