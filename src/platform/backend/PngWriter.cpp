/*
 * Builds a PNG in memory and then stores it in one write. encode() lays down the signature, then
 * the IHDR, IDAT and IEND chunks in that order through chunk(), which frames each with its length
 * and checksum. write() checks the dimensions against the buffer before encoding, because encode()
 * indexes the pixels without checking.
 */
#include "platform/backend/PngWriter.h"

#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace backend {
namespace {

// Appends the most significant byte first, as PNG requires: 258 becomes 00 00 01 02.
void put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(uint8_t(v >> s));
}

void chunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
  put32(out, uint32_t(data.size()));
  // The checksum covers the type and the data but not the length, so start is taken after the
  // length is written.
  std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  uLong crc = crc32(0, out.data() + start, uInt(out.size() - start));
  put32(out, uint32_t(crc));
}

}  // namespace

std::vector<uint8_t> PngWriter::encode(int width, int height, const std::vector<uint8_t>& rgb) {
  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<uint8_t> ihdr;
  put32(ihdr, uint32_t(width));
  put32(ihdr, uint32_t(height));
  for (uint8_t b : {8, 2, 0, 0, 0}) ihdr.push_back(b);  // 8-bit RGB, deflate, no filter choice, no interlace
  chunk(out, "IHDR", ihdr);
  // Each row starts with filter type 1 (difference to the left), which packs flat areas well.
  std::size_t stride = std::size_t(width) * 3;
  std::vector<uint8_t> raw;
  // One extra byte per row holds the filter type: a 2 x 2 picture has a stride of 6 and takes 14
  // bytes.
  raw.reserve((stride + 1) * std::size_t(height));
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = rgb.data() + std::size_t(y) * stride;
    raw.push_back(1);
    // Differences are taken per channel, three bytes back, and wrap modulo 256: 10 after 250 is
    // stored as 16, and 250 + 16 wraps back to 10. The first pixel has no left neighbour and is
    // stored as it is.
    for (std::size_t i = 0; i < stride; ++i) raw.push_back(uint8_t(row[i] - (i >= 3 ? row[i - 3] : 0)));
  }
  // size goes in as the worst-case capacity and comes back as the length used, hence the resize
  // before the chunk is written.
  uLongf size = compressBound(uLong(raw.size()));
  std::vector<uint8_t> packed(size);
  compress2(packed.data(), &size, raw.data(), uLong(raw.size()), 6);
  packed.resize(size);
  chunk(out, "IDAT", packed);
  chunk(out, "IEND", {});
  return out;
}

bool PngWriter::write(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb, std::string& error) {
  if (width <= 0 || height <= 0 || rgb.size() != std::size_t(width) * std::size_t(height) * 3) {
    error = "no picture to save";
    return false;
  }
  std::vector<uint8_t> bytes = encode(width, height, rgb);
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  if (f) f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  // Catches both a failed open, where the write was skipped, and a write error.
  if (!f) {
    error = "cannot write \"" + path + "\": " + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace backend
