#include "platform/engine/JsonFile.h"

#include "platform/engine/RegularFile.h"

namespace engine {

bool JsonFile::readText(const std::string& path, std::string& text, std::string& error) {
  std::string why;
  if (RegularFile::read(path, text, why)) return true;
  // A missing or unreadable file keeps the short wording designers know; a thing that is not a
  // file at all says what it is.
  error = path + ": cannot be read";
  if (why == "is a folder" || why == "not a regular file") error += " (" + why + ")";
  return false;
}

std::optional<nlohmann::json> JsonFile::readObject(const std::string& path, std::string& error) {
  std::string text;
  if (!readText(path, text, error)) return std::nullopt;
  auto doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    error = path + ": not a JSON object";
    return std::nullopt;
  }
  return doc;
}

}  // namespace engine
