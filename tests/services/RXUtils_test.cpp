#include "services/RXUtils.h"

#include <gtest/gtest.h>

namespace {

// Plain HTTP only to this machine (the test servers), https anywhere; the host is the one the
// request would reach, so credentials cannot smuggle an outside host past the check.
TEST(RXUtils, ServerAddressesAreJudgedByTheirParsedHost) {
  struct Case {
    const char* url;
    bool loopbackHttpAllowed;
    bool accepted;
  } cases[] = {
      {"https://config.example.net/", false, true},
      {"http://config.example.net/", true, false},
      {"http://127.0.0.1:8080/", true, true},
      {"http://127.0.0.1:8080/", false, false},
      {"http://localhost:8080/", true, true},
      {"http://127.0.0.1:1@127.0.0.2:8080/", true, false},
      {"http://127.0.0.1@example.net/", true, false},
      {"http://localhost:1@example.net:80/", true, false},
      {"https://user:pw@config.example.net/", false, false},
      {"http://127.0.0.1.example.net/", true, false},
      {"ftp://127.0.0.1/", true, false},
      {"https:///", false, false},
      {"", true, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(game::RXUtils::IsAcceptableServerAddress(c.url, c.loopbackHttpAllowed), c.accepted) << c.url;
}

}  // namespace
