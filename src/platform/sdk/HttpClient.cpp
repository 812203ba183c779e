#include "platform/sdk/HttpClient.h"

#include "platform/sdk/CurlLibrary.h"
#include "platform/sdk/UrlParts.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <mutex>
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
  if (t->body.size() + n > t->limit) {
    t->tooLarge = true;
    return 0;  // makes curl stop with a write error
  }
  t->body.append(data, n);
  return n;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  return t->cancel && t->cancel->load() ? 1 : 0;
}

HttpClient::Result failure(std::string error) {
  HttpClient::Result r;
  r.error = std::move(error);
  return r;
}

// Whole milliseconds, at least 1, at most a day (curl takes a long).
long wholeMilliseconds(double seconds) {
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
  return host.size() == kReserved.size() || host[host.size() - kReserved.size() - 1] == '.';
}

HttpClient::HttpClient() = default;
HttpClient::HttpClient(Options options) : options_(std::move(options)) {}

HttpClient::Result HttpClient::get(const std::string& url, double timeoutSeconds,
                                   const std::atomic<bool>* cancel) const {
  if (!(std::isfinite(timeoutSeconds) && timeoutSeconds > 0.0)) return failure("invalid timeout");
  if (url.empty()) return failure("empty address");
  if (cancel && cancel->load()) return failure("cancelled");
  std::string loadError;
  const CurlLibrary* lib = CurlLibrary::get(&loadError);
  if (!lib) return failure(loadError);
  // The reserved name never resolves (and a resolver that does not answer would take seconds to
  // say so): no lookup is made.
  if (auto parts = ParseUrl(url); parts && neverResolves(parts->host))
    return failure("Could not resolve host: " + parts->host + " (a reserved name that never resolves)");

  std::unique_ptr<CURL, void (*)(CURL*)> curl(lib->easy_init(), lib->easy_cleanup);
  if (!curl) return failure("libcurl could not create a request");
  CURL* h = curl.get();

  const long timeoutMs = wholeMilliseconds(timeoutSeconds);
  const double connectSeconds = options_.connectTimeoutSeconds;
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
  lib->easy_getinfo(h, CURLINFO_RESPONSE_CODE, &r.status);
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
