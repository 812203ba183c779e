#include "platform/engine/DataReader.h"

#include "platform/engine/RegularFile.h"

namespace engine {

bool DataReader::readFile(const std::string& path, std::string& text, std::string& error) {
  std::string why;
  if (RegularFile::read(path, text, why)) return true;
  // A missing or unreadable file keeps the short wording designers know; a thing that is not a
  // file at all says what it is.
  error = path + ": cannot be read";
  if (why == "is a folder" || why == "not a regular file") error += " (" + why + ")";
  return false;
}

}  // namespace engine
