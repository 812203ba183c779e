#include "platform/sdk/AsyncHttpRequest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "platform/engine/World.h"
#include "platform/sdk/TestHttpServer.h"

namespace sdk {
namespace {

using sdktest::TestHttpServer;
using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

TEST(AsyncHttpRequestTest, PollGivesNothingUntilDoneThenTheSameResult) {
  TestHttpServer server(TestHttpServer::Mode::Answer, 200, "config");
  AsyncHttpRequest request(HttpClient(), server.url(), 5.0);
  std::optional<HttpClient::Result> r;
  const auto start = Clock::now();
  while (!(r = request.poll()) && secondsSince(start) < 10.0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(r.has_value());
  EXPECT_TRUE(r->ok);
  EXPECT_EQ(r->body, "config");
  EXPECT_TRUE(request.done());
  EXPECT_EQ(request.poll()->body, "config");
}

TEST(AsyncHttpRequestTest, PollNeverWaitsForASilentServer) {
  TestHttpServer silent(TestHttpServer::Mode::Silent);
  AsyncHttpRequest request(HttpClient(), silent.url(), 1.0);
  const auto start = Clock::now();
  for (int i = 0; i < 100; ++i) EXPECT_FALSE(request.poll().has_value());
  EXPECT_LT(secondsSince(start), 0.5);
  std::optional<HttpClient::Result> r;
  while (!(r = request.poll()) && secondsSince(start) < 10.0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(r.has_value());
  EXPECT_FALSE(r->ok);
  EXPECT_EQ(r->status, 0);
}

// Leaving a scene mid-request must not hold the frame thread for the whole timeout.
TEST(AsyncHttpRequestTest, DestroyingARunningRequestCancelsIt) {
  TestHttpServer silent(TestHttpServer::Mode::Silent);
  auto request = std::make_unique<AsyncHttpRequest>(HttpClient(), silent.url(), 30.0);
  const auto connected = Clock::now();
  while (silent.connections() == 0 && secondsSince(connected) < 5.0)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_EQ(silent.connections(), 1);
  const auto start = Clock::now();
  request.reset();
  EXPECT_LT(secondsSince(start), 5.0);
}

// A request asked for during a frame goes out at the start of the next one (a headless frame then
// waits for it, so the game sees the answer in that frame whatever the server's delay); one whose
// world never steps again is dropped without a connection.
// While a headless frame waits for the answer, the world's own work for that time runs (one
// piece a call) until the answer is in or the work is done; a world whose clock does not wait
// never runs it.
TEST(AsyncHttpRequestTest, AHeldFrameDoesItsWaitingWorkUntilTheAnswerIsIn) {
  TestHttpServer server(TestHttpServer::Mode::Answer, 200, "config");
  server.setAnswerDelay(std::chrono::milliseconds(150));
  {
    engine::World w;
    w.holdClockForOutsideAnswers = true;
    int pieces = 0;
    w.whileHeld = [&] {
      ++pieces;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      return true;  // never done: only the answer ends it
    };
    AsyncHttpRequest request(HttpClient(), server.url(), 5.0);
    w.Step();
    ASSERT_TRUE(request.poll().has_value());
    EXPECT_EQ(request.poll()->body, "config");
    EXPECT_GE(pieces, 2);
    EXPECT_LT(pieces, 200) << "the work went on after the answer came";
    const int before = pieces;
    w.Step();  // nothing is out: no waiting, no work
    EXPECT_EQ(pieces, before);
  }
  {
    engine::World w;
    w.holdClockForOutsideAnswers = true;
    int pieces = 0;
    w.whileHeld = [&] { return ++pieces < 3; };
    AsyncHttpRequest request(HttpClient(), server.url(), 5.0);
    w.Step();
    EXPECT_TRUE(request.poll().has_value());
    EXPECT_EQ(pieces, 3);
    EXPECT_FALSE(w.whileHeld) << "work that said it was done is kept";
  }
  {
    engine::World w;  // a desktop clock: the frame goes on without the answer
    int pieces = 0;
    w.whileHeld = [&] { return ++pieces < 3; };
    AsyncHttpRequest request(HttpClient(), server.url(), 5.0);
    w.Step();
    EXPECT_EQ(pieces, 0);
  }
}

TEST(AsyncHttpRequestTest, AWorldSendsTheRequestAtTheStartOfItsNextFrame) {
  TestHttpServer server(TestHttpServer::Mode::Answer, 200, "config");
  server.setAnswerDelay(std::chrono::milliseconds(150));
  {
    engine::World w;
    w.holdClockForOutsideAnswers = true;
    AsyncHttpRequest request(HttpClient(), server.url(), 5.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(request.sent());
    EXPECT_EQ(server.connections(), 0);
    w.Step();
    EXPECT_TRUE(request.sent());
    ASSERT_TRUE(request.poll().has_value());  // the frame waited for it
    EXPECT_EQ(request.poll()->body, "config");
    EXPECT_EQ(server.connections(), 1);
  }
  {
    engine::World w;
    auto request = std::make_unique<AsyncHttpRequest>(HttpClient(), server.url(), 5.0);
    request.reset();  // the run ended in the frame that asked
    w.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(server.connections(), 1);
  }
}

}  // namespace
}  // namespace sdk
