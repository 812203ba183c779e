#pragma once
// Saves RGB pictures as PNG files (screenshots). Rows from the top.
#include <cstdint>
#include <string>
#include <vector>

namespace backend {

class PngWriter {
 public:
  // Writes `rgb` (width * height * 3 bytes) to `path`; false with `error` set on failure.
  static bool write(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb, std::string& error);
  // The PNG bytes of the picture.
  static std::vector<uint8_t> encode(int width, int height, const std::vector<uint8_t>& rgb);
};

}  // namespace backend
