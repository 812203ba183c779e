#pragma once
// One HTTP GET on its own thread, so the frame thread never waits for the network; poll() from the
// frame loop. Not copyable or movable. A request made while a world is current is one of that
// world's outside answers: it goes out at the start of the next frame (so a run that ends before
// then never loads the network stack), and a headless run waits for it there (bounded by the
// timeout), so a seed replays whatever the network's timing. Without a world it starts at once.
// In a recorded session the answer is noted the frame the game first sees it; in a replayed one
// nothing goes out and the recorded answer comes at the recorded frame.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "platform/engine/OutsideAnswer.h"
#include "platform/sdk/HttpClient.h"

namespace engine { class World; }

namespace sdk {

class AsyncHttpRequest {
 public:
  AsyncHttpRequest(HttpClient client, std::string url, double timeoutSeconds);
  // Cancels a transfer still running and joins the worker; returns within about a second. A
  // request that never went out is dropped.
  ~AsyncHttpRequest();
  AsyncHttpRequest(const AsyncHttpRequest&) = delete;
  AsyncHttpRequest& operator=(const AsyncHttpRequest&) = delete;

  // Never blocks: empty while the request waits to go out or runs, then the result (the same one
  // on every later call).
  std::optional<HttpClient::Result> poll() const;
  // Whether `payload` is an answer as a recorded session keeps it (channel "http").
  static bool validAnswer(std::string_view payload);
  bool done() const { return state_->done.load(); }
  // Whether the transfer has gone out (its worker started).
  bool sent() const { return state_->sent; }

 private:
  // Shared by the request, its worker and the world that waits for it.
  struct State final : engine::OutsideAnswer, std::enable_shared_from_this<State> {
    std::mutex mutex;
    std::condition_variable answered;
    std::optional<HttpClient::Result> result;  // guarded by mutex
    std::atomic<bool> done{false};
    std::atomic<bool> cancel{false};
    std::chrono::steady_clock::time_point deadline;  // the timeout and a margin for the worker
    std::function<void()> transfer;  // until it goes out (frame thread only)
    std::thread worker;              // joined by the request's destructor
    bool sent = false;               // frame thread only
    void finish(HttpClient::Result r);
    void ask() override;
    void waitUntilAnswered() override;
    bool settled() const override;
  };
  // The transport, one per platform: natively libcurl's blocking request on a worker thread
  // (AsyncHttpTransport.cpp), in the page the browser's own request (WebAsyncHttpTransport.cpp).
  // transport() makes the transfer that finishes `s` with the answer; start() sends it.
  static std::function<void()> transport(State& s, HttpClient client, std::string url, double timeoutSeconds);
  static void start(State& s, std::function<void()> transfer);

  std::shared_ptr<State> state_;
  engine::World* world_ = nullptr;  // the world it was asked in (its session tap sees the answer)
  mutable std::optional<HttpClient::Result> seen_;  // the answer once the game has seen it
};

}  // namespace sdk
