#pragma once
// An address split by libcurl's own URL parser (curl_url), the parser the request itself will use:
// a check on the host sees the host the request would connect to, credentials and all.
#include <optional>
#include <string>
#include <string_view>

namespace sdk {

struct UrlParts {
  std::string scheme;  // lower case
  std::string host;    // as the request would connect to it, lower case (IPv6 in brackets)
  bool hasCredentials = false;  // a user or password before the host
};

// nullopt when libcurl refuses the address (no scheme, no host, bad characters).
std::optional<UrlParts> ParseUrl(std::string_view url);

}  // namespace sdk
