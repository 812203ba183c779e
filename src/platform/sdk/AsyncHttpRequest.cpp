/*
 * Runs one GET on a worker thread and hands its result to the frame thread through a shared state.
 * The constructor packs the transfer, ask starts it at most once, finish publishes the answer, and
 * poll or waitUntilAnswered picks it up. Destruction cancels and joins.
 */
#include "platform/sdk/AsyncHttpRequest.h"

#include <system_error>
#include <utility>

#include "platform/engine/World.h"

namespace sdk {

void AsyncHttpRequest::State::finish(HttpClient::Result r) {
  {
    // The waiter tests done under this same mutex, so the notification cannot slip between its
    // test and its sleep.
    std::lock_guard lock(mutex);
    result = std::move(r);
    done = true;
  }
  answered.notify_all();
}

void AsyncHttpRequest::State::ask() {
  if (sent) return;
  sent = true;
  auto run = std::move(transfer);
  transfer = nullptr;
  if (cancel || !run) return;
  try {
    worker = std::thread(std::move(run));
  } catch (const std::system_error& e) {
    // A thread that cannot start still produces an answer, so nobody waits out the deadline.
    HttpClient::Result r;
    r.error = std::string("cannot start the request thread: ") + e.what();
    finish(std::move(r));
  }
}

void AsyncHttpRequest::State::waitUntilAnswered() {
  std::unique_lock lock(mutex);
  answered.wait_until(lock, deadline, [this] { return done.load(); });
}

AsyncHttpRequest::AsyncHttpRequest(HttpClient client, std::string url, double timeoutSeconds)
    : state_(std::make_shared<State>()) {
  // A 10 s timeout gives a 12 s deadline; zero, negative or NaN counts as 0 and leaves the 2 s
  // margin.
  const double bound = timeoutSeconds > 0 && timeoutSeconds < 3600 ? timeoutSeconds : 0;
  state_->deadline = std::chrono::steady_clock::now() +
                     std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(bound + 2));
  // The worker shares the state, never the request: it may outlive neither, as the destructor joins.
  state_->transfer = [state = state_.get(), client = std::move(client), url = std::move(url), timeoutSeconds] {
    state->finish(client.get(url, timeoutSeconds, &state->cancel));
  };
  if (auto* w = engine::World::currentOrNull()) w->awaitOutsideAnswer(state_);
  else state_->ask();
}

AsyncHttpRequest::~AsyncHttpRequest() {
  // Set before the join, so a running transfer sees it and stops early.
  state_->cancel = true;
  state_->transfer = nullptr;
  state_->sent = true;  // a world that still holds it will not start it now
  if (state_->worker.joinable()) state_->worker.join();
}

std::optional<HttpClient::Result> AsyncHttpRequest::poll() const {
  if (!state_->done.load()) return std::nullopt;
  std::lock_guard lock(state_->mutex);
  return state_->result;
}

}  // namespace sdk
