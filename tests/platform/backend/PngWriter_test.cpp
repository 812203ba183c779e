/*
 * Takes the encoder's output apart by hand and rebuilds the picture from it, so an error in
 * layout, checksum, compression or filtering shows up. The encoded bytes are walked chunk by
 * chunk, the compressed data is inflated with zlib, and the row filter is undone before comparing
 * with the input. A second test covers a path that cannot be written and a pixel buffer of the
 * wrong size.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include "platform/backend/PngWriter.h"

using namespace backend;

namespace {

// PNG numbers have the high byte first. Four bytes must exist from the given position.
uint32_t be32(const std::vector<uint8_t>& b, std::size_t at) {
  return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | uint32_t(b[at + 3]);
}

// Decodes what the writer made (one IDAT, filter 1 rows) and compares it with the picture.
TEST(PngWriter, EncodesThePictureLosslessly) {
  // Width and height differ, so swapping them would be noticed.
  const int w = 5, h = 3;
  std::vector<uint8_t> rgb(std::size_t(w * h * 3));
  for (std::size_t i = 0; i < rgb.size(); ++i) rgb[i] = uint8_t(i * 37 + 11);
  std::vector<uint8_t> png = PngWriter::encode(w, h, rgb);
  // Signature and header chunk together take 8 + 25 = 33 bytes.
  ASSERT_GT(png.size(), 33u);
  EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
  EXPECT_EQ(be32(png, 16), uint32_t(w));
  EXPECT_EQ(be32(png, 20), uint32_t(h));
  // Every chunk's CRC holds.
  std::size_t at = 8;
  std::vector<uint8_t> idat;
  // A chunk is its data plus 12 bytes for length, type and checksum.
  while (at + 12 <= png.size()) {
    uint32_t len = be32(png, at);
    std::string type(png.begin() + long(at) + 4, png.begin() + long(at) + 8);
    // The checksum covers the type and the data but not the length, hence the offset and the extra
    // 4.
    uLong crc = crc32(0, png.data() + at + 4, uInt(len + 4));
    EXPECT_EQ(be32(png, at + 8 + len), uint32_t(crc)) << type;
    if (type == "IDAT") idat.assign(png.begin() + long(at) + 8, png.begin() + long(at) + 8 + len);
    at += 12 + len;
  }
  // The last chunk ends exactly at the end, with no stray bytes.
  EXPECT_EQ(at, png.size());
  std::vector<uint8_t> raw(std::size_t((w * 3 + 1) * h));
  uLongf size = uLongf(raw.size());
  ASSERT_EQ(uncompress(raw.data(), &size, idat.data(), uLong(idat.size())), Z_OK);
  ASSERT_EQ(size, raw.size());
  std::vector<uint8_t> back;
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = raw.data() + std::size_t(y * (w * 3 + 1));
    ASSERT_EQ(row[0], 1);
    // Each byte is stored as the difference from the same channel one pixel to the left, modulo
    // 256. The first pixel has no neighbour: 11 is stored as it is, then 122 as 111.
    for (int i = 0; i < w * 3; ++i) back.push_back(uint8_t(row[1 + i] + (i >= 3 ? back[back.size() - 3] : 0)));
  }
  EXPECT_EQ(back, rgb);
}

TEST(PngWriter, ReportsWhatCannotBeSaved) {
  std::string error;
  EXPECT_FALSE(PngWriter::write("/nonexistent-dir/shot.png", 2, 2, std::vector<uint8_t>(12, 0), error));
  EXPECT_NE(error.find("/nonexistent-dir/shot.png"), std::string::npos) << error;
  // A 2 by 2 picture needs 12 bytes, so 5 are refused.
  EXPECT_FALSE(PngWriter::write("/tmp/x.png", 2, 2, std::vector<uint8_t>(5, 0), error));
  EXPECT_EQ(error, "no picture to save");
}

}  // namespace
