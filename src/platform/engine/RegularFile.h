#pragma once
// Reads the whole of a file that must be a plain file (a data file, a cache entry), never blocking
// on what stands in its place: a folder, a FIFO, a socket or a device (or a link to one) is refused
// before it is read, so a FIFO left in a cache cannot hang the game and a folder cannot throw out
// of a stream.
#include <string>

namespace engine {

class RegularFile {
 public:
  // The file's bytes into `out`; false with `why` ("no such file", "is a folder", "not a regular
  // file", or the system's reason) when it cannot be read.
  static bool read(const std::string& path, std::string& out, std::string& why);
  static bool read(const std::string& path, std::string& out) {
    std::string why;
    return read(path, out, why);
  }
};

}  // namespace engine
