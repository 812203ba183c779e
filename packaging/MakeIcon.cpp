// Makes the desktop icon (a square PNG) from the splash screen's emblem, drawn by the game's own
// picture maker: `fps_make_icon FILE SIZE`. Run by the build; the install puts the icon beside the
// desktop entry.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/backend/PngWriter.h"
#include "platform/backend/ProceduralArt.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: fps_make_icon FILE SIZE\n");
    return 2;
  }
  const int size = std::atoi(argv[2]);
  auto logo = backend::ProceduralArt::sprite("splash_logo");
  if (!logo || size < 16 || size > 1024) {
    std::fprintf(stderr, "fps_make_icon: %s\n", logo ? "SIZE is not from 16 to 1024" : "no splash_logo picture");
    return 2;
  }
  // The square around the emblem at the picture's centre, scaled to SIZE (nearest pixel).
  const int side = std::min(logo->width, logo->height) - 8;
  const int left = (logo->width - side) / 2, top = (logo->height - side) / 2;
  std::vector<uint8_t> rgb(std::size_t(size) * size * 3);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const int sx = left + x * side / size, sy = top + y * side / size;
      const uint8_t* p = &logo->rgba[(std::size_t(sy) * logo->width + sx) * 4];
      uint8_t* q = &rgb[(std::size_t(y) * size + x) * 3];
      q[0] = p[0];
      q[1] = p[1];
      q[2] = p[2];
    }
  std::string error;
  if (!backend::PngWriter::write(argv[1], size, size, rgb, error)) {
    std::fprintf(stderr, "fps_make_icon: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
