#include "platform/sdk/AsyncHttpRequest.h"

#include <system_error>
#include <utility>

#include "platform/engine/World.h"

namespace sdk {

void AsyncHttpRequest::State::finish(HttpClient::Result r) {
  {
    std::lock_guard lock(mutex);
    result = std::move(r);
    done = true;
  }
  answered.notify_all();
}

void AsyncHttpRequest::State::waitUntilAnswered() {
  std::unique_lock lock(mutex);
  answered.wait_until(lock, deadline, [this] { return done.load(); });
}

AsyncHttpRequest::AsyncHttpRequest(HttpClient client, std::string url, double timeoutSeconds)
    : state_(std::make_shared<State>()) {
  const double bound = timeoutSeconds > 0 && timeoutSeconds < 3600 ? timeoutSeconds : 0;
  state_->deadline = std::chrono::steady_clock::now() +
                     std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(bound + 2));
  if (auto* w = engine::World::currentOrNull()) w->awaitOutsideAnswer(state_);
  auto work = [state = state_, client = std::move(client), url = std::move(url), timeoutSeconds] {
    state->finish(client.get(url, timeoutSeconds, &state->cancel));
  };
  try {
    worker_ = std::thread(std::move(work));
  } catch (const std::system_error& e) {
    HttpClient::Result r;
    r.error = std::string("cannot start the request thread: ") + e.what();
    state_->finish(std::move(r));
  }
}

AsyncHttpRequest::~AsyncHttpRequest() {
  state_->cancel = true;
  if (worker_.joinable()) worker_.join();
}

std::optional<HttpClient::Result> AsyncHttpRequest::poll() const {
  if (!state_->done.load()) return std::nullopt;
  std::lock_guard lock(state_->mutex);
  return state_->result;
}

}  // namespace sdk
