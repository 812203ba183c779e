#pragma once
// HTTP GET through libcurl. Every call is self-contained (its own handle), so calls may run on any
// thread, several at once. TLS peer and host verification are always on; a certificate that does not
// verify is a failed request, never an answer. Redirects are never followed: a 3xx comes back as a
// failure with its status, so an https request cannot be led to http or to another host. Only
// http:// and https:// addresses are accepted. A host under ".invalid" fails without a lookup.
#include <atomic>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace sdk {

class HttpClient {
 public:
  struct Result {
    bool ok = false;    // a complete answer with status 200-299
    long status = 0;    // HTTP status of the answer; 0 when no answer arrived
    std::string body;   // the answer's body when an answer arrived (error pages included); else empty
    std::string error;  // why ok is false: "HTTP 404", a transport error, "cancelled"; empty when ok
  };

  struct Options {
    // PEM file of trusted certificate authorities; empty uses the system store. Tests point it at
    // their own self-signed certificate.
    std::string caFile;
    // Answers longer than this fail instead of filling memory.
    std::size_t maxBodyBytes = std::size_t{4} << 20;
    // The name lookup, the connection and the TLS handshake together take at most this long
    // (seconds; at most the request's own timeout): a resolver or a host that does not answer
    // fails the request here, not at the end of the whole request's time.
    double connectTimeoutSeconds = 1.5;
  };

  HttpClient() = default;
  explicit HttpClient(Options options) : options_(std::move(options)) {}

  // Blocks for at most `timeoutSeconds` in total, connection and TLS handshake included (> 0 and
  // finite, else the call fails at once). When `cancel` becomes true the transfer stops within about
  // a second with error "cancelled".
  Result get(const std::string& url, double timeoutSeconds, const std::atomic<bool>* cancel = nullptr) const;

  const Options& options() const { return options_; }

  // Whether a host name is under a reserved name that never resolves (".invalid"): a request to it
  // fails at once, without asking the resolver.
  static bool neverResolves(std::string_view host);
  // The host of an http or https address whose authority is plain (a name or IPv4 address and
  // perhaps a port; no user part, escapes or brackets), read from the text without loading the
  // network stack, lower case; nullopt for anything else, which only libcurl's parser may judge.
  static std::optional<std::string> plainHost(std::string_view url);

 private:
  Options options_;
};

}  // namespace sdk
