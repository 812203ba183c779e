/*
 * Hands the address to a libcurl URL handle and reads the scheme, host and credentials back from
 * it, giving nullopt as soon as a needed step fails.
 */
#include "platform/sdk/UrlParts.h"

#include "platform/sdk/CurlLibrary.h"

#include <cctype>
#include <memory>

namespace sdk {

std::optional<UrlParts> ParseUrl(std::string_view url) {
  const CurlLibrary* lib = CurlLibrary::get();
  if (!lib) return std::nullopt;
  std::unique_ptr<CURLU, void (*)(CURLU*)> h(lib->url(), lib->url_cleanup);
  if (!h) return std::nullopt;
  const std::string text(url);
  // c_str() would end at an embedded NUL, so libcurl would judge only the text before it.
  if (text.find('\0') != std::string::npos) return std::nullopt;
  if (lib->url_set(h.get(), CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) return std::nullopt;
  auto part = [&](CURLUPart which, std::string& out) {
    char* value = nullptr;
    const CURLUcode rc = lib->url_get(h.get(), which, &value, 0);
    if (rc == CURLUE_OK && value) out = value;
    lib->free(value);
    return rc == CURLUE_OK;
  };
  UrlParts p;
  if (!part(CURLUPART_SCHEME, p.scheme) || !part(CURLUPART_HOST, p.host) || p.host.empty()) return std::nullopt;
  // Host names compare without case; an address literal has none.
  for (char& ch : p.host) ch = char(std::tolower(static_cast<unsigned char>(ch)));
  std::string ignored;
  // An absent part makes url_get return an error, so success alone shows it was present; the text
  // itself is dropped.
  p.hasCredentials = part(CURLUPART_USER, ignored) || part(CURLUPART_PASSWORD, ignored);
  return p;
}

}  // namespace sdk
