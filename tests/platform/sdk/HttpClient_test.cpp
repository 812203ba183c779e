/*
 * Sends blocking GET requests, mostly to small servers on this machine, and checks the result that
 * comes back. The servers count connections and keep the last request, so a test can also tell
 * whether an address was contacted at all. Limits such as timeouts, body size and the trusted
 * certificate file go in through the options or the call. Failures that yield no usable answer
 * share one helper, which fixes what such a result looks like.
 */
#include "platform/sdk/HttpClient.h"

#include <gtest/gtest.h>

#include <optional>

#include <chrono>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdk/RefusingPort.h"
#include "platform/sdk/TestHttpServer.h"
#include "platform/sdk/TlsTestServer.h"

namespace sdk {
namespace {

using sdktest::RefusingPort;
using sdktest::TestHttpServer;
using sdktest::TlsTestServer;

// Status 0 is what separates this kind of failure from an HTTP error: a 404 is not ok either, but
// keeps its status and body. The error text must be there, as nothing else says what happened.
void expectFailedWithoutAnswer(const HttpClient::Result& r) {
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(r.body.empty());
  EXPECT_FALSE(r.error.empty());
}

TEST(HttpClientTest, AnswersComeBackWithStatusBodyAndError) {
  struct Case {
    int status;
    std::string body;
    bool ok;
    std::string error;
  };
  const std::vector<Case> cases = {
      {200, R"({"AnalyticsEnabled":true})", true, ""},
      {204, "", true, ""},
      {404, "no such document", false, "HTTP 404"},
      {500, "", false, "HTTP 500"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    TestHttpServer server(TestHttpServer::Mode::Answer, c.status, c.body);
    ASSERT_TRUE(server.listening());
    const auto r = HttpClient().get(server.url("/RXAnalytics/com.studio.fps.json?random=42.5"), 5.0);
    EXPECT_EQ(r.ok, c.ok);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.body, c.body);
    EXPECT_EQ(r.error, c.error);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // path and query must arrive unchanged in the request line.
    EXPECT_EQ(server.lastRequest().rfind("GET /RXAnalytics/com.studio.fps.json?random=42.5 HTTP/1.1\r\n", 0), 0u)
        << server.lastRequest();
  }
}

TEST(HttpClientTest, RedirectsAreReportedNotFollowed) {
  TestHttpServer target(TestHttpServer::Mode::Answer, 200, "elsewhere");
  // The location names a live server that would answer 200, so a followed redirect would show up
  // both in the status and in the target's connection count.
  TestHttpServer redirecting(TestHttpServer::Mode::Answer, 302, "", "Location: " + target.url() + "\r\n");
  const auto r = HttpClient().get(redirecting.url(), 5.0);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.status, 302);
  EXPECT_NE(r.error.find("redirects are not followed"), std::string::npos) << r.error;
  EXPECT_EQ(target.connections(), 0);
}

TEST(HttpClientTest, RefusedBadAddressesAndBadTimeoutsFailWithoutAnAnswer) {
  RefusingPort refusing;
  ASSERT_GT(refusing.port(), 0);
  TestHttpServer server(TestHttpServer::Mode::Answer, 200, "fine");
  const std::string ok = server.url();
  struct Case {
    std::string url;
    double timeout;
  };
  // The last three rows use an address that works, so only the timeout can make them fail. NaN
  // needs its own row because every ordered comparison with it is false, and a test for "zero or
  // less" would let it through.
  const std::vector<Case> cases = {
      {"http://127.0.0.1:" + std::to_string(refusing.port()) + "/", 5.0},
      {"file:///etc/hostname", 5.0},
      {"ftp://127.0.0.1/", 5.0},
      {"", 5.0},
      {ok, 0.0},
      {ok, -1.0},
      {ok, std::numeric_limits<double>::quiet_NaN()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url + " " + std::to_string(c.timeout));
    expectFailedWithoutAnswer(HttpClient().get(c.url, c.timeout));
  }
  // The bad timeouts were turned down before connecting, not after a request had gone out.
  EXPECT_EQ(server.connections(), 0);
}

TEST(HttpClientTest, ASilentServerTimesOutAfterTheTotalTimeout) {
  TestHttpServer silent(TestHttpServer::Mode::Silent);
  const auto start = std::chrono::steady_clock::now();
  const auto r = HttpClient().get(silent.url(), 1.0);
  const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  expectFailedWithoutAnswer(r);
  // The connection was made, so the time measured is spent waiting for an answer and not on a
  // failed connect.
  EXPECT_EQ(silent.connections(), 1);
  EXPECT_GE(elapsed, 0.9);
  EXPECT_LE(elapsed, 3.0);
}

// A server that takes the connection and never speaks: over https the TLS handshake never ends,
// and the connection phase's own bound ends the request long before its total timeout.
TEST(HttpClientTest, AConnectionPhaseThatHangsEndsAtItsOwnBound) {
  TestHttpServer silent(TestHttpServer::Mode::Silent);
  std::string url = silent.url();
  // Replaces the four letters of "http" and keeps host and port, so the client starts a TLS
  // handshake with a server that never replies.
  url.replace(0, 4, "https");
  // The earlier of the two limits must end the request: 0.3 against 30 ends after about 0.3 s, and
  // 5.0 against 0.5 after about 0.5 s. The lower bounds sit slightly under those times, and the
  // upper ones leave room for a busy machine.
  struct Case {
    double connect, total, atLeast, atMost;
  } cases[] = {
      {HttpClient::Options().connectTimeoutSeconds, 30.0, 1.4, 6.0},  // the shipped bound, 1.5 s
      {0.3, 30.0, 0.25, 4.0},
      {5.0, 0.5, 0.45, 4.0},  // never beyond the request's own timeout
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.connect);
    HttpClient::Options o;
    o.connectTimeoutSeconds = c.connect;
    const auto start = std::chrono::steady_clock::now();
    const auto r = HttpClient(o).get(url, c.total);
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    expectFailedWithoutAnswer(r);
    EXPECT_GE(elapsed, c.atLeast);
    EXPECT_LE(elapsed, c.atMost);
  }
}

// ".invalid" never resolves: the request fails at once with its own line, never asking the
// resolver (which, unanswered, takes seconds to say the same).
TEST(HttpClientTest, AReservedNameThatNeverResolvesFailsWithoutALookup) {
  // Only the last label counts, in any letter case and with one closing dot ignored. "notinvalid"
  // shows that the match needs a whole label and not just the ending, and "invalid.example.com"
  // that a leading label does not count.
  struct Case {
    const char* host;
    bool never;
  } cases[] = {
      {"config.kestrel.invalid", true}, {"CONFIG.Kestrel.INVALID", true}, {"invalid", true},
      {"x.invalid.", true},            {"invalid.example.com", false},   {"notinvalid", false},
      {"example.com", false},          {"127.0.0.1", false},             {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(HttpClient::neverResolves(c.host), c.never) << c.host;
  const auto r = HttpClient().get("https://config.kestrel.invalid/RXAnalytics/x.json", 10.0);
  expectFailedWithoutAnswer(r);
  EXPECT_EQ(r.error, "Could not resolve host: config.kestrel.invalid (a reserved name that never resolves)");
}

// A plain address's host is read from the text, so a request to ".invalid" loads nothing; what
// a parser might read another way is left to libcurl's.
TEST(HttpClientTest, APlainAddressHasItsHostReadWithoutTheNetworkStack) {
  // A host comes back in lower case without its port, and ends at the first slash, question mark
  // or hash; in "x.invalid#@example.com" the at sign is therefore part of the fragment. No value
  // means the text was not plain enough to decide, as with user names, escapes, brackets,
  // backslashes, spaces, or an empty or non-numeric port.
  struct Case {
    const char* url;
    std::optional<std::string> host;
  } cases[] = {
      {"https://config.kestrel.invalid/RXAnalytics/", "config.kestrel.invalid"},
      {"http://127.0.0.1:9/", "127.0.0.1"},
      {"https://Config.Example:443/a?b#c", "config.example"},
      {"https://x.invalid?random=3", "x.invalid"},
      {"https://x.invalid#@example.com/", "x.invalid"},
      {"https://user@x.invalid/", std::nullopt},
      {"https://example.com%2e/", std::nullopt},
      {"http://[::1]:9/", std::nullopt},
      {"https://x.invalid\\@example.com/", std::nullopt},
      {"https://x :9/", std::nullopt},
      {"https://x:port/", std::nullopt},
      {"https://x:/", std::nullopt},
      {"https://:9/", std::nullopt},
      {"ftp://x.invalid/", std::nullopt},
      {"x.invalid", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(HttpClient::plainHost(c.url), c.host) << c.url;
}

TEST(HttpClientTest, AnAnswerOverTheSizeLimitFails) {
  TestHttpServer server(TestHttpServer::Mode::Answer, 200, std::string(100, 'x'));
  HttpClient::Options small;
  // The limit is inclusive: a body of 100 bytes fails at 99 and passes at 100. The failed request
  // gives back neither the 200 nor a part of the body.
  small.maxBodyBytes = 99;
  const auto r = HttpClient(small).get(server.url(), 5.0);
  expectFailedWithoutAnswer(r);
  EXPECT_NE(r.error.find("larger than 99"), std::string::npos) << r.error;
  small.maxBodyBytes = 100;
  EXPECT_TRUE(HttpClient(small).get(server.url(), 5.0).ok);
}

TEST(HttpClientTest, CallsFromSeveralWorkerThreadsAtOnce) {
  TestHttpServer server(TestHttpServer::Mode::Answer, 200, "shared");
  constexpr int kThreads = 4;
  // Sized before the threads start, so each one writes to its own element and the vector never
  // moves; no lock is needed. The results are read only after the joins.
  std::vector<HttpClient::Result> results(kThreads);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i)
    threads.emplace_back([&, i] { results[i] = HttpClient().get(server.url(), 5.0); });
  for (auto& t : threads) t.join();
  for (const auto& r : results) {
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.body, "shared");
  }
}

// The same kind of server three ways: untrusted, trusted, trusted but named for another host. Only the
// second one may answer.
TEST(HttpClientTest, TlsAnswersOnlyWhenPeerAndHostVerify) {
  // The certificate names the loopback address the client connects to, so for this server trust is
  // the only thing that varies.
  TlsTestServer forLoopback("IP:127.0.0.1");
  ASSERT_TRUE(forLoopback.started()) << forLoopback.error();

  const auto untrusted = HttpClient().get(forLoopback.url(), 5.0);
  expectFailedWithoutAnswer(untrusted);

  HttpClient::Options trust;
  // Makes the server's own certificate the trusted one for this client; the default options used
  // above know nothing of it.
  trust.caFile = forLoopback.certFile();
  const auto trusted = HttpClient(trust).get(forLoopback.url(), 5.0);
  EXPECT_TRUE(trusted.ok) << trusted.error;
  EXPECT_EQ(trusted.status, 200);
  EXPECT_NE(trusted.body.find("<HTML>"), std::string::npos);

  TlsTestServer forOtherHost("DNS:elsewhere.test");
  ASSERT_TRUE(forOtherHost.started()) << forOtherHost.error();
  // This certificate is trusted too, which leaves the name mismatch as the reason to fail. Keeping
  // the first server's file here would make the request fail for lack of trust and prove nothing
  // about host names.
  trust.caFile = forOtherHost.certFile();
  expectFailedWithoutAnswer(HttpClient(trust).get(forOtherHost.url(), 5.0));
}

}  // namespace
}  // namespace sdk
