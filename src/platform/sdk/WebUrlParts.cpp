// ParseUrl in the page: the browser's own URL parser (the one its requests use), so a check on the
// host sees the host the request would connect to, as libcurl's parser gives natively.
#include <cstdlib>
#include <string>

#include "platform/sdk/UrlParts.h"

// "scheme\nhost\ncredentials(0|1)" of the address, or null when the browser refuses it (no
// scheme, no host): web/library_fps.js. The text is malloc'd; the caller frees it.
extern "C" char* fps_parse_url(const char* text, int length);

namespace sdk {

std::optional<UrlParts> ParseUrl(std::string_view url) {
  if (url.find('\0') != std::string_view::npos) return std::nullopt;
  const std::string text(url);
  char* raw = fps_parse_url(text.c_str(), int(text.size()));
  if (!raw) return std::nullopt;
  const std::string answer(raw);
  std::free(raw);
  const auto a = answer.find('\n'), b = answer.find('\n', a + 1);
  UrlParts parts;
  parts.scheme = answer.substr(0, a);
  parts.host = answer.substr(a + 1, b - a - 1);
  parts.hasCredentials = answer.substr(b + 1) == "1";
  return parts;
}

}  // namespace sdk
