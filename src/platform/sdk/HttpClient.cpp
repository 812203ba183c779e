/*
 * Performs one blocking GET per call and reports failures as text in a Result. get() first refuses
 * bad arguments and reserved host names, then obtains libcurl, sets up a handle of its own and
 * lets it run. Meanwhile libcurl calls back into onBody and onProgress, which share a Transfer on
 * get()'s stack: one gathers the body up to a limit, the other watches the cancel flag. What
 * stopped a failed transfer decides how its error is worded.
 */
#include "platform/sdk/HttpClient.h"

#include "platform/sdk/CurlLibrary.h"
#include "platform/sdk/UrlParts.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace sdk {

namespace {

struct Transfer {
  std::string body;
  std::size_t limit = 0;
  bool tooLarge = false;
  const std::atomic<bool>* cancel = nullptr;
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  // A body of exactly the limit still passes; the chunk that would go beyond it is dropped whole.
  if (t->body.size() + n > t->limit) {
    t->tooLarge = true;
    return 0;  // makes curl stop with a write error
  }
  t->body.append(data, n);
  return n;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  // A nonzero return makes libcurl stop with CURLE_ABORTED_BY_CALLBACK, which get() reports as
  // cancelled.
  return t->cancel && t->cancel->load() ? 1 : 0;
}

HttpClient::Result failure(std::string error) {
  HttpClient::Result r;
  r.error = std::move(error);
  return r;
}

// Whole milliseconds, at least 1, at most a day (curl takes a long).
long wholeMilliseconds(double seconds) {
  // Rounded up so a tiny timeout does not become 0, which libcurl takes as no timeout: 0.0004 s
  // gives 1 ms and 1.5 s gives 1500. The cap comes before the cast so that the value fits a long.
  const double ms = std::fmin(std::ceil(seconds * 1000.0), 86400000.0);
  return ms < 1.0 ? 1L : long(ms);
}

}  // namespace

bool HttpClient::neverResolves(std::string_view host) {
  if (!host.empty() && host.back() == '.') host.remove_suffix(1);  // the root's dot
  constexpr std::string_view kReserved = "invalid";
  if (host.size() < kReserved.size()) return false;
  const std::string_view tail = host.substr(host.size() - kReserved.size());
  for (std::size_t i = 0; i < kReserved.size(); ++i)
    if (char(std::tolower(static_cast<unsigned char>(tail[i]))) != kReserved[i]) return false;
  // The tail must be the whole name or follow a dot: "game.invalid" and "INVALID." match,
  // "myinvalid" does not.
  return host.size() == kReserved.size() || host[host.size() - kReserved.size() - 1] == '.';
}

std::optional<std::string> HttpClient::plainHost(std::string_view url) {
  std::size_t start = 0;
  for (std::string_view scheme : {"https://", "http://"})
    if (url.size() > scheme.size() && url.substr(0, scheme.size()) == scheme) start = scheme.size();
  if (start == 0) return std::nullopt;
  std::string_view authority = url.substr(start, url.substr(start).find_first_of("/?#"));
  // A user part, an escape or anything a parser might read another way: not plain.
  if (authority.empty() || authority.find_first_of("@%\\[] \t\r\n") != std::string_view::npos) return std::nullopt;
  const std::size_t colon = authority.find(':');
  if (colon != std::string_view::npos) {
    const std::string_view port = authority.substr(colon + 1);
    // A second colon fails here as well, since in "a:b:80" the port text is "b:80".
    if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    authority = authority.substr(0, colon);
  }
  if (authority.empty()) return std::nullopt;
  std::string host(authority);
  for (char& ch : host) ch = char(std::tolower(static_cast<unsigned char>(ch)));
  return host;
}

HttpClient::Result HttpClient::get(const std::string& url, double timeoutSeconds,
                                   const std::atomic<bool>* cancel) const {
  if (!(std::isfinite(timeoutSeconds) && timeoutSeconds > 0.0)) return failure("invalid timeout");
  if (url.empty()) return failure("empty address");
  if (cancel && cancel->load()) return failure("cancelled");
  // The reserved name never resolves (and a resolver that does not answer would take seconds to
  // say so): no lookup is made. A plain address says so before the network stack is loaded.
  auto unresolvable = [](const std::string& host) {
    return failure("Could not resolve host: " + host + " (a reserved name that never resolves)");
  };
  if (auto host = plainHost(url); host && neverResolves(*host)) return unresolvable(*host);
  std::string loadError;
  const CurlLibrary* lib = CurlLibrary::get(&loadError);
  if (!lib) return failure(loadError);
  // Asked again for the addresses plainHost does not judge, such as one with a user part.
  if (auto parts = ParseUrl(url); parts && neverResolves(parts->host)) return unresolvable(parts->host);

  std::unique_ptr<CURL, void (*)(CURL*)> curl(lib->easy_init(), lib->easy_cleanup);
  if (!curl) return failure("libcurl could not create a request");
  CURL* h = curl.get();

  const long timeoutMs = wholeMilliseconds(timeoutSeconds);
  const double connectSeconds = options_.connectTimeoutSeconds;
  // Never longer than the whole request: with the default 1.5 s, a timeout of 1 s gives 1000 ms
  // and one of 10 s gives 1500. A setting that is not finite and positive falls back to the whole
  // timeout.
  const long connectMs = std::isfinite(connectSeconds) && connectSeconds > 0.0
                             ? std::min(timeoutMs, wholeMilliseconds(connectSeconds))
                             : timeoutMs;

  Transfer t;
  t.limit = options_.maxBodyBytes;
  t.cancel = cancel;
  char errorText[CURL_ERROR_SIZE] = {};

  lib->easy_setopt(h, CURLOPT_URL, url.c_str());
  lib->easy_setopt(h, CURLOPT_HTTPGET, 1L);
  lib->easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  lib->easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
  lib->easy_setopt(h, CURLOPT_NOSIGNAL, 1L);  // no SIGALRM for timeouts: required off the main thread
  lib->easy_setopt(h, CURLOPT_TIMEOUT_MS, timeoutMs);
  lib->easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, connectMs);
  lib->easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  lib->easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!options_.caFile.empty()) lib->easy_setopt(h, CURLOPT_CAINFO, options_.caFile.c_str());
  lib->easy_setopt(h, CURLOPT_WRITEFUNCTION, &onBody);
  lib->easy_setopt(h, CURLOPT_WRITEDATA, &t);
  // libcurl calls the progress function only when progress is not switched off; without this line,
  // setting the cancel flag would have no effect during a transfer.
  lib->easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
  lib->easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &onProgress);
  lib->easy_setopt(h, CURLOPT_XFERINFODATA, &t);
  lib->easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);

  const CURLcode code = lib->easy_perform(h);

  Result r;
  if (code != CURLE_OK) {
    if (code == CURLE_ABORTED_BY_CALLBACK)
      r.error = "cancelled";
    else if (t.tooLarge)
      r.error = "answer larger than " + std::to_string(options_.maxBodyBytes) + " bytes";
    else
      r.error = errorText[0] ? std::string(errorText) : std::string(lib->easy_strerror(code));
    return r;  // no answer: status 0, no partial body
  }
  // libcurl writes a long through this pointer, so status must keep that type.
  lib->easy_getinfo(h, CURLINFO_RESPONSE_CODE, &r.status);
  // Moved before the status is judged, so an error page's body reaches the caller too.
  r.body = std::move(t.body);
  if (r.status >= 200 && r.status <= 299) {
    r.ok = true;
  } else if (r.status >= 300 && r.status <= 399) {
    r.error = "HTTP " + std::to_string(r.status) + ": redirects are not followed";
  } else {
    r.error = "HTTP " + std::to_string(r.status);
  }
  return r;
}

}  // namespace sdk
