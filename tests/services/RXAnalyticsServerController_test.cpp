// The configuration step against servers on 127.0.0.1 started here: each answer shape, HTTP errors,
// bodies that are not JSON, a server that never answers, a certificate that does not verify, and
// the shipped fallback resource.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <unistd.h>

#include "platform/engine/World.h"
#include "platform/sdk/RecordingAnalytics.h"
#include "platform/sdk/RefusingPort.h"
#include "platform/sdk/TestHttpServer.h"
#include "platform/sdk/TlsTestServer.h"
#include "services/RXAllPluginsDonotDestroy.h"
#include "services/RXAnalyticsManager.h"
#include "services/RXAnalyticsServerController.h"
#include "services/RXConstants.h"
#include "services/RXUtils.h"

using game::RXAnalyticsManager;
using game::RXAnalyticsServerController;
using sdktest::TestHttpServer;

namespace {

// Runs the start-up configuration step from end to end: a local server gives some kind of answer,
// the controller fetches it, and the manager applies it or the shipped resource before the SDK
// starts and the start-up events go out. A fixture test prepares the resource and the server,
// calls start() to build the world, then runStartup() to step frames until nothing is pending. The
// outcome is read from the manager's fields, the recording analytics and the log. The server
// address is a static value, so it has to be set again for each server, whose port can differ.
const char* const kEnabledDoc =
    R"({"AnalyticsEnabled": true, "DebugMode": false, "AnalyticsIDs": {"BriskoID": "srv-key-123", "OneSignalID": "push-456"}})";
// Its key differs from the one in kEnabledDoc, so the key the SDK was started with tells which
// document decided.
const char* const kFallbackDoc =
    R"({"AnalyticsEnabled": true, "AnalyticsIDs": {"BriskoID": "shipped-key", "OneSignalID": ""}})";

// A fresh temporary resources folder, removed at the end.
class TempDir {
 public:
  // mkdtemp replaces the X characters in place, so it needs a writable string. If it fails, path_
  // stays empty and the destructor removes nothing.
  TempDir() {
    std::string t = (std::filesystem::temp_directory_path() / "rxcfg-XXXXXX").string();
    path_ = mkdtemp(t.data()) ? t : "";
  }
  ~TempDir() {
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  // The temporary stream is closed at the end of the statement, so the file is complete on return.
  // An existing file of that name is overwritten.
  void write(const std::string& name, const std::string& text) const { std::ofstream(path_ + "/" + name) << text; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Holds one world with its temporary resources folder. start() must run before runStartup(),
// because it creates the manager that mgr points to.
class ConfigFetchTest : public ::testing::Test {
 protected:
  // Selector 1 pointing at `baseUrl`; the manager wakes and starts the step in the first frame.
  void start(const std::string& baseUrl, game::DomainName selector = game::DomainName::KESTREL_DOT_COM) {
    // The identifier ends up in the request path and the GameLaunch event, the version in the
    // VersionNo event.
    w.app().identifier = "com.test.game";
    w.app().version = "2.5";
    w.app().resourcesDir = resources.path();
    w.setService<sdk::Analytics>(rec);
    // The default selector reads this address, so pointing it at the local server redirects the
    // request without touching the selector.
    game::RXConstants::KEY_KESTREL_DOT_COM = baseUrl;
    auto& ctl = RXAnalyticsServerController::Instance();
    ctl.allowLoopbackHttp = true;
    // Short enough that a silent server gives up well within the five seconds runStartup() allows.
    ctl.requestTimeoutSeconds = 1.0;
    engine::World::BuildScope scope(w);
    // The selector must be set before the first frame, since the manager starts the configuration
    // step there.
    w.CreateGameObject("Plugins").AddComponent<game::RXAllPluginsDonotDestroy>()._domianNameURL = selector;
    mgr = &w.CreateGameObject("RXAnalyticsManager").AddComponent<RXAnalyticsManager>();
  }
  // Steps frames until the start-up events are out (bounded: 5 s of wall time). Returns the longest
  // frame in milliseconds.
  double runStartup() {
    using clock = std::chrono::steady_clock;
    // A steady clock is not moved by changes of the system time, so the limit holds.
    const auto deadline = clock::now() + std::chrono::seconds(5);
    double longest = 0;
    do {
      const auto t0 = clock::now();
      w.Step();
      // Only Step() is timed, not the sleep below, so the figure shows how long a frame itself was
      // held up.
      longest = std::max(longest, std::chrono::duration<double, std::milli>(clock::now() - t0).count());
      if (!mgr->startupPending()) break;
      // The 2 ms pause gives the request and the server time to progress, instead of spinning
      // through frames.
      usleep(2000);
    } while (clock::now() < deadline);
    // Not an ASSERT, because googletest allows those only in functions that return void.
    EXPECT_FALSE(mgr->startupPending()) << "start-up did not finish";
    return longest;
  }
  bool logged(const std::string& fragment) { return w.log().contains(fragment); }
  // The three events in the order they must be sent, built from the identity and the default
  // selector set in start().
  std::vector<std::string> startupEvents() const {
    return {"GameLaunch_com.test.game", "VersionNo_2.5", "DomainName_KESTREL_DOT_COM"};
  }

  // Declared before the world, so it is destroyed after it and the folder exists for as long as
  // the world does.
  TempDir resources;
  engine::World w;
  std::shared_ptr<sdk::RecordingAnalytics> rec = std::make_shared<sdk::RecordingAnalytics>();
  // Points to a component in w, which owns it; null until start() has run.
  RXAnalyticsManager* mgr = nullptr;
};

TEST_F(ConfigFetchTest, RequestAddressIsBasePathPackageAndRandomNumber) {
  TestHttpServer server(TestHttpServer::Mode::Answer, 200, kEnabledDoc);
  // Stops here if the server could not open its port, since its address would be of no use.
  ASSERT_TRUE(server.listening());
  start(server.url("/"));
  runStartup();
  // Kept as a named string because the match results in m refer to its characters.
  const std::string url = RXAnalyticsServerController::Instance().lastRequestURL;
  std::smatch m;
  ASSERT_TRUE(std::regex_match(url, m, std::regex(R"(http://127\.0\.0\.1:\d+/RXAnalytics/com\.test\.game\.json\?random=([0-9.e+-]+))")))
      << url;
  // The captured group may use an exponent, such as 1.5e-05 for a very small number, which stod
  // also reads.
  const double n = std::stod(m[1]);
  EXPECT_GE(n, 0.0);
  EXPECT_LE(n, 100.0);
  // Checks the request line the server received, independently of the address the controller
  // recorded.
  EXPECT_NE(server.lastRequest().find("GET /RXAnalytics/com.test.game.json?random="), std::string::npos);
}

TEST_F(ConfigFetchTest, EnabledDocumentStartsTheSdkThenTheStartupEventsFollow) {
  TestHttpServer server(TestHttpServer::Mode::Answer, 200, kEnabledDoc);
  start(server.url("/"));
  w.Step();  // Start: request sent, nothing applied yet
  EXPECT_FALSE(mgr->_AnalyticsEnabled);
  runStartup();
  EXPECT_TRUE(mgr->_AnalyticsEnabled);
  EXPECT_TRUE(rec->startedWithKey("srv-key-123"));
  // Ends the test if the ids are absent, because the next check dereferences both optionals.
  ASSERT_TRUE(mgr->_adAnalyticsIDS && mgr->_adAnalyticsIDS->_OneSignalID);
  EXPECT_EQ(*mgr->_adAnalyticsIDS->_OneSignalID, "push-456");
  // Compares the whole list, so an extra, lost or reordered event fails.
  EXPECT_EQ(rec->events(), startupEvents());
  EXPECT_TRUE(logged("Analytics are enabled From Server Side"));
  // The document is logged, its ids are not.
  EXPECT_TRUE(logged("RXLogsManager: RXAnalyticsServerController: AllJsonData: "));
  EXPECT_FALSE(logged("srv-key-123"));
  EXPECT_FALSE(logged("push-456"));
}

TEST_F(ConfigFetchTest, DocumentShapes) {
  // One server answer and what must follow from it: the two flags on the manager, whether the SDK
  // started, whether the format error is logged and whether the callback is raised.
  struct Shape {
    const char* name;
    const char* body;
    bool enabled, debug, sdkStarted, idsError, raised;
  };
  // Enabled must be a real JSON true: the text "true" counts as off. Once enabled, the callback is
  // raised even if the ids are absent or the key is empty, though the SDK then does not start.
  // Only absent ids log the format error; an empty key does not.
  const Shape shapes[] = {
      {"disabled", R"({"AnalyticsEnabled": false, "AnalyticsIDs": {"BriskoID": "k"}})", false, false, false, false, false},
      {"enabled missing", R"({"DebugMode": true})", false, false, false, false, false},
      {"enabled as text", R"({"AnalyticsEnabled": "true"})", false, false, false, false, false},
      {"not an object", R"([true])", false, false, false, false, false},
      {"no ids", R"({"AnalyticsEnabled": true})", true, false, false, true, true},
      {"empty key", R"({"AnalyticsEnabled": true, "AnalyticsIDs": {"BriskoID": ""}})", true, false, false, false, true},
      {"debug", R"({"AnalyticsEnabled": true, "DebugMode": true, "AnalyticsIDs": {"BriskoID": "k"}})", true, true, true, false, true},
  };
  for (const Shape& s : shapes) {
    SCOPED_TRACE(s.name);
    engine::World fresh;  // each shape in its own world
    TestHttpServer server(TestHttpServer::Mode::Answer, 200, s.body);
    auto recorder = std::make_shared<sdk::RecordingAnalytics>();
    fresh.setService<sdk::Analytics>(recorder);
    fresh.app().resourcesDir = resources.path();
    game::RXConstants::KEY_KESTREL_DOT_COM = server.url("/");
    RXAnalyticsServerController::Instance().allowLoopbackHttp = true;
    // Counts calls instead of noting one, so a callback raised twice for a single answer also
    // fails.
    int raised = 0;
    RXAnalyticsServerController::onPopulateRXAdsParmsCallback->AddListener([&] { ++raised; });
    RXAnalyticsManager* m = nullptr;
    {
      engine::World::BuildScope scope(fresh);
      fresh.CreateGameObject("Plugins").AddComponent<game::RXAllPluginsDonotDestroy>()._domianNameURL =
          game::DomainName::KESTREL_DOT_COM;
      m = &fresh.CreateGameObject("RXAnalyticsManager").AddComponent<RXAnalyticsManager>();
    }
    // The first pass runs without asking startupPending(), since start-up begins only with the
    // first frame. With 2 ms of sleep each, 2500 passes bound the wait at roughly five seconds.
    for (int i = 0; i < 2500 && (i == 0 || m->startupPending()); ++i) {
      fresh.Step();
      usleep(2000);
    }
    ASSERT_FALSE(m->startupPending());
    EXPECT_EQ(m->_AnalyticsEnabled, s.enabled);
    EXPECT_EQ(m->_DebugMode, s.debug);
    EXPECT_EQ(recorder->isStarted(), s.sdkStarted);
    EXPECT_EQ(fresh.log().contains("RXAnalyticsServerController: Error in json response format"), s.idsError);
    EXPECT_EQ(raised, s.raised ? 1 : 0);
    // The disabled line is expected for each shape that does not enable analytics, even an answer
    // that is not an object.
    EXPECT_EQ(fresh.log().contains("Analytics are Disabled From Server Side"), !s.enabled);
    // Events are sent only with a started SDK; otherwise dropped without failing.
    EXPECT_EQ(recorder->events().size(), s.sdkStarted ? 3u : 0u);
    EXPECT_FALSE(fresh.log().contains("jsonString: "));  // an answer never reads the fallback
  }
}

TEST_F(ConfigFetchTest, NotFoundWritesBothLinesAndTheShippedResourceDecides) {
  resources.write("AnalyticsData.json", kFallbackDoc);
  TestHttpServer server(TestHttpServer::Mode::Answer, 404, "no such file");
  start(server.url("/"));
  runStartup();
  EXPECT_TRUE(logged("RXLogsManager: RXAnalyticsServerController: HTTP 404"));
  // The package line comes in addition to the status line and names the file that was asked for.
  EXPECT_TRUE(logged("RXLogsManager: RXAnalyticsServerController: Package Name: com.test.game.json not Found On Server"));
  EXPECT_TRUE(logged("RXLogsManager: RXAnalyticsManager: jsonString: "));
  // The shipped document is logged like a server answer, and its key has to be left out in the
  // same way.
  EXPECT_FALSE(logged("shipped-key"));
  EXPECT_TRUE(rec->startedWithKey("shipped-key"));
  EXPECT_EQ(rec->events(), startupEvents());
}

TEST_F(ConfigFetchTest, BodyThatIsNotJsonLeavesAnalyticsOffWithoutFallback) {
  // The shipped file would enable analytics, so analytics staying off proves that it was not used.
  // A body that cannot be parsed is still an answer.
  resources.write("AnalyticsData.json", kFallbackDoc);
  TestHttpServer server(TestHttpServer::Mode::Answer, 200, "<html>BriskoID=leak</html>");
  start(server.url("/"));
  runStartup();
  EXPECT_TRUE(logged("RXLogsManager: RXAnalyticsServerController: Error in json response format"));
  // The body carries a marker word, which shows that unparsed text is not copied into the log.
  EXPECT_FALSE(logged("leak"));
  EXPECT_FALSE(logged("jsonString: "));
  EXPECT_FALSE(mgr->_AnalyticsEnabled);
  EXPECT_TRUE(rec->events().empty());
}

TEST_F(ConfigFetchTest, SilentServerTimesOutThenFallsBackWithoutStallingFrames) {
  resources.write("AnalyticsData.json", kFallbackDoc);
  TestHttpServer server(TestHttpServer::Mode::Silent);
  start(server.url("/"));
  // Taken after start(), so the time spent building the world is not counted as waiting.
  const auto t0 = std::chrono::steady_clock::now();
  const double longestFrameMs = runStartup();
  const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  // A request that blocked its frame would hold it for about the whole one-second timeout, far
  // above 100 ms.
  EXPECT_LT(longestFrameMs, 100.0);
  EXPECT_GE(waited, 0.9);  // the injected 1-s total timeout ran out first
  // At least one connection shows that the server was reached and merely kept silent, unlike a
  // refused connection.
  EXPECT_GE(server.connections(), 1);
  EXPECT_TRUE(rec->startedWithKey("shipped-key"));
  EXPECT_EQ(rec->events(), startupEvents());
  EXPECT_FALSE(logged("Package Name: "));  // a network failure, not an HTTP error
}

TEST_F(ConfigFetchTest, RefusedConnectionFallsBack) {
  resources.write("AnalyticsData.json", kFallbackDoc);
  sdktest::RefusingPort refusing;
  start("http://127.0.0.1:" + std::to_string(refusing.port()) + "/");
  runStartup();
  EXPECT_TRUE(rec->startedWithKey("shipped-key"));
  // No answer is the ordinary offline path: one information line, no warning or error.
  int said = 0;
  for (const auto& line : w.log().lines()) {
    EXPECT_EQ(line.level, engine::LogLevel::Info) << line.text;
    // Matches the start and the end of the message separately, so the reason between them may
    // vary.
    if (line.text.find("RXAnalyticsServerController: ") != std::string::npos &&
        line.text.find("; reading the shipped configuration") != std::string::npos)
      ++said;
  }
  EXPECT_EQ(said, 1);
}

TEST_F(ConfigFetchTest, MissingShippedResourceLeavesAnalyticsOff) {
  sdktest::RefusingPort refusing;
  start("http://127.0.0.1:" + std::to_string(refusing.port()) + "/");
  runStartup();
  // The resources folder exists but nothing was written to it, so the fallback has no document to
  // apply.
  EXPECT_TRUE(logged("RXLogsManager: RXAnalyticsManager: ReadJsonAdsDataFromFile() Analytics Json Data Not Found"));
  EXPECT_FALSE(mgr->_AnalyticsEnabled);
}

TEST_F(ConfigFetchTest, ShippedResourceThatIsNotJsonAppliesTheEmptyConfiguration) {
  resources.write("AnalyticsData.json", "{broken");
  sdktest::RefusingPort refusing;
  start("http://127.0.0.1:" + std::to_string(refusing.port()) + "/");
  // Set beforehand so that false afterwards shows the empty configuration was really applied, not
  // just that the field kept its default.
  mgr->_DebugMode = true;
  runStartup();
  EXPECT_FALSE(mgr->_AnalyticsEnabled);
  EXPECT_FALSE(mgr->_DebugMode);
  ASSERT_TRUE(mgr->_adAnalyticsIDS.has_value());
  // An absent id would give "?" and fail; only an id that is present and empty passes.
  EXPECT_EQ(mgr->_adAnalyticsIDS->_BriskoID.value_or("?"), "");
}

TEST_F(ConfigFetchTest, SelfSignedCertificateIsANetworkFailure) {
  resources.write("AnalyticsData.json", kFallbackDoc);
  // The certificate names the address being contacted, so a name mismatch cannot be the cause: it
  // is refused because it is self-signed.
  sdktest::TlsTestServer tls("IP:127.0.0.1");
  ASSERT_TRUE(tls.started()) << tls.error();
  start(tls.url());
  runStartup();
  EXPECT_TRUE(rec->startedWithKey("shipped-key"));  // the fallback decided, not the server
  EXPECT_TRUE(logged("jsonString: "));
}

TEST_F(ConfigFetchTest, PlainHttpToAnOutsideHostIsNeverRequested) {
  resources.write("AnalyticsData.json", kFallbackDoc);
  // Loopback HTTP is allowed by start(), yet this host is not loopback, so the switch must not let
  // it through.
  start("http://config.example.invalid/");
  runStartup();
  EXPECT_TRUE(RXAnalyticsServerController::Instance().lastRequestURL.empty());
  EXPECT_TRUE(logged("Configuration server address refused"));
  // The shipped file would have enabled analytics, so a refused address does not lead to the
  // fallback as a failed connection does.
  EXPECT_FALSE(mgr->_AnalyticsEnabled);
}

TEST_F(ConfigFetchTest, NoServerSelectedMakesNoRequest) {
  resources.write("AnalyticsData.json", kFallbackDoc);
  // A working server is at hand, so zero connections can only come from the selector.
  TestHttpServer server(TestHttpServer::Mode::Answer, 200, kEnabledDoc);
  start(server.url("/"), game::DomainName::NONE);
  runStartup();
  EXPECT_EQ(server.connections(), 0);
  EXPECT_TRUE(logged("Dear Developer Select Domain Name"));
  // With no server chosen the step ends without reading the shipped resource, although one was
  // written.
  EXPECT_FALSE(logged("jsonString: "));
  EXPECT_FALSE(mgr->_AnalyticsEnabled);
}

TEST(RXUtils, DomainSelectorGivesItsBaseAddress) {
  engine::World w;
  game::RXConstants::KEY_KESTREL_DOT_COM = "https://a.test/";
  game::RXConstants::KEY_TOLBERN_DOT_COM = "https://b.test/";
  game::RXConstants::KEY_MARVAL_DOT_COM = "https://c.test/";
  game::RXConstants::KEY_QUENTOR_DOT_COM = "https://d.test/";
  // Each selector from 1 to 4 gives its own address. 0 is the unselected value, and 5 and -1 lie
  // outside the range; all three give an empty string.
  const std::pair<int, const char*> cases[] = {{0, ""}, {1, "https://a.test/"}, {2, "https://b.test/"},
                                               {3, "https://c.test/"}, {4, "https://d.test/"}, {5, ""}, {-1, ""}};
  for (auto [value, want] : cases) EXPECT_EQ(game::RXUtils::GetDomainStringFromEnum(game::DomainName(value)), want);
}

}  // namespace
