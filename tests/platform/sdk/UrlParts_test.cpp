/*
 * Checks which scheme, host and credentials flag ParseUrl extracts, and which inputs it rejects.
 */
#include "platform/sdk/UrlParts.h"

#include <gtest/gtest.h>

namespace {

TEST(UrlParts, TheHostIsTheOneARequestWouldConnectTo) {
  struct Case {
    const char* url;
    bool parses;
    const char* scheme;
    const char* host;
    bool credentials;
  } cases[] = {
      {"https://config.example.net/RXAnalytics/", true, "https", "config.example.net", false},
      {"http://127.0.0.1:8080/", true, "http", "127.0.0.1", false},
      {"http://127.0.0.1:1@127.0.0.2:8080/", true, "http", "127.0.0.2", true},
      {"https://user@config.example.net/", true, "https", "config.example.net", true},
      {"HTTP://LOCALHOST:9/", true, "http", "localhost", false},
      {"http://[::1]:9/", true, "http", "[::1]", false},
      {"not a url", false, "", "", false},
      {"https:///", false, "", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    const auto p = sdk::ParseUrl(c.url);
    ASSERT_EQ(p.has_value(), c.parses);
    // Rejected inputs have no parts to compare.
    if (!p) continue;
    EXPECT_EQ(p->scheme, c.scheme);
    EXPECT_EQ(p->host, c.host);
    EXPECT_EQ(p->hasCredentials, c.credentials);
  }
}

}  // namespace
