/*
 * Checks UrlEncode against a table of inputs and exact outputs, including the upper-case hex
 * digits.
 */
#include "platform/sdk/UrlEncode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sdk {
namespace {

TEST(UrlEncodeTest, KeepsUnreservedAndEncodesEveryOtherByte) {
  struct Case {
    std::string in, out;
  };
  // The explicit length 5 keeps the embedded NUL, and the two UTF-8 bytes of é become two escapes.
  const std::vector<Case> cases = {
      {"", ""},
      {"AZaz09-._~", "AZaz09-._~"},
      {"a b", "a%20b"},
      {"a+b&c=d?e#f/g:h@i", "a%2Bb%26c%3Dd%3Fe%23f%2Fg%3Ah%40i"},
      {"100%", "100%25"},
      {"caf\xc3\xa9", "caf%C3%A9"},
      {std::string("nul\0x", 5), "nul%00x"},
      {"\n\r\t\x7f\xff", "%0A%0D%09%7F%FF"},
      {"!*'();$,[]", "%21%2A%27%28%29%3B%24%2C%5B%5D"},
  };
  for (const Case& c : cases) EXPECT_EQ(UrlEncode(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace sdk
