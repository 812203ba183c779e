// The same seed, store and configuration answer replay the same mission whatever the answer's
// timing: the headless frames wait for the answer, so the frame at which it is seen is fixed.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <random>
#include <string>

#include "driver/Autoplay.h"
#include "platform/engine/World.h"
#include "platform/sdk/RecordingAnalytics.h"
#include "platform/sdk/TestHttpServer.cpp"  // the SDK tests' local server, built into this program
#include "services/RXAnalyticsServerController.h"

namespace {

constexpr const char* kConfig =
    R"({"AnalyticsEnabled": true, "DebugMode": false, "AnalyticsIDs": {"BriskoID": "b-1", "OneSignalID": "o-1"}})";

std::string playWithAnswerAfter(std::chrono::milliseconds delay, long long& frames) {
  sdktest::TestHttpServer server(sdktest::TestHttpServer::Mode::Answer, 200, kConfig);
  server.setAnswerDelay(delay);
  engine::World w;
  w.setService<sdk::Analytics>(std::make_shared<sdk::RecordingAnalytics>());
  w.random().Seed(7);
  auto& config = game::RXAnalyticsServerController::Instance();
  config.baseURLOverride = server.url("/");
  config.allowLoopbackHttp = true;
  const auto r = driver::Autoplay::play(w, 20000);
  EXPECT_EQ(server.connections(), 1);
  frames = r.frames;
  driver::CommandLineOptions o;
  o.seed = 7;
  return driver::Autoplay::transcript(r, o) + " after " + std::to_string(w.time().frameCount) + " frames in all";
}

TEST(AutoplayReplay, TheConfigurationAnswersTimingDoesNotChangeTheRun) {
  long long frames = 0;
  const std::string first = playWithAnswerAfter(std::chrono::milliseconds(0), frames);
  EXPECT_NE(first.find("GameLaunch_"), std::string::npos) << "the answer started analytics:\n" << first;
  std::mt19937 rng(12345);
  std::uniform_int_distribution<int> delayMs(0, 500);
  for (int run = 0; run < 6; ++run) {
    const int d = run == 0 ? 500 : delayMs(rng);
    SCOPED_TRACE("answer after " + std::to_string(d) + " ms");
    long long f = 0;
    EXPECT_EQ(playWithAnswerAfter(std::chrono::milliseconds(d), f), first);
  }
}

}  // namespace
