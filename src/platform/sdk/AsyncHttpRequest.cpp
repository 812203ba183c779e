/*
 * Carries one request from construction to a polled answer through a State shared by the request,
 * its transfer and, when there is one, the current world. The transfer ends in finish(), which
 * stores the result under the mutex and then sets done; poll() reads it once done is set. With a
 * session tap, poll() also records the answer when it is first seen, or takes it from the
 * recording instead.
 */
#include "platform/sdk/AsyncHttpRequest.h"

#include <cstdio>
#include <utility>

#include "platform/engine/World.h"

namespace sdk {

namespace {
// An answer as a recorded session keeps it: "ok status\nerror-length\nerror body".
std::string encode(const HttpClient::Result& r) {
  // The error's length marks where the body begins: status 404 with error "HTTP 404" and body
  // "gone" becomes "0 404\n8\nHTTP 404gone".
  return std::to_string(r.ok ? 1 : 0) + " " + std::to_string(r.status) + "\n" + std::to_string(r.error.size()) + "\n" +
         r.error + r.body;
}
std::optional<HttpClient::Result> decode(std::string_view text) {
  HttpClient::Result r;
  const std::string s(text);
  unsigned ok = 0;
  long status = 0;
  std::size_t errorBytes = 0;
  int used = 0;
  if (std::sscanf(s.c_str(), "%u %ld\n%zu\n%n", &ok, &status, &errorBytes, &used) != 3 || used <= 0 || ok > 1 ||
      errorBytes > s.size() - std::size_t(used))
    return std::nullopt;
  r.ok = ok == 1;
  r.status = status;
  r.error = s.substr(std::size_t(used), errorBytes);
  r.body = s.substr(std::size_t(used) + errorBytes);
  return r;
}
}  // namespace

bool AsyncHttpRequest::validAnswer(std::string_view payload) { return decode(payload).has_value(); }

void AsyncHttpRequest::State::finish(HttpClient::Result r) {
  {
    std::lock_guard lock(mutex);
    result = std::move(r);
    // Set last, so a reader that sees done finds the result stored.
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
  start(*this, std::move(run));
}

void AsyncHttpRequest::State::waitUntilAnswered() {
  std::unique_lock lock(mutex);
  answered.wait_until(lock, deadline, [this] { return done.load(); });
}

bool AsyncHttpRequest::State::settled() const { return done.load() || std::chrono::steady_clock::now() >= deadline; }

AsyncHttpRequest::AsyncHttpRequest(HttpClient client, std::string url, double timeoutSeconds)
    : state_(std::make_shared<State>()) {
  // A timeout of 5 gives a deadline 7 seconds away; one outside the range counts as 0 and leaves
  // the 2 second margin.
  const double bound = timeoutSeconds > 0 && timeoutSeconds < 3600 ? timeoutSeconds : 0;
  state_->deadline = std::chrono::steady_clock::now() +
                     std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(bound + 2));
  state_->transfer = transport(*state_, std::move(client), std::move(url), timeoutSeconds);
  world_ = engine::World::currentOrNull();
  if (world_ && world_->sessionTap() && world_->sessionTap()->replaying()) {
    state_->transfer = nullptr;  // the answer comes from the recording
    state_->sent = true;
  } else if (world_) {
    world_->awaitOutsideAnswer(state_);
  } else {
    state_->ask();
  }
}

AsyncHttpRequest::~AsyncHttpRequest() {
  // Set before the join, so a running transfer can stop early; the join must come before state_ is
  // released because the native worker holds a plain pointer to it.
  state_->cancel = true;
  state_->transfer = nullptr;
  state_->sent = true;  // a world that still holds it will not start it now
  if (state_->worker.joinable()) state_->worker.join();
}

std::optional<HttpClient::Result> AsyncHttpRequest::poll() const {
  if (seen_) return seen_;
  std::optional<HttpClient::Result> live;
  if (state_->done.load()) {
    std::lock_guard lock(state_->mutex);
    live = state_->result;
  }
  engine::SessionTap* tap = world_ ? world_->sessionTap() : nullptr;
  if (!tap) return live;
  if (tap->replaying()) {
    if (auto recorded = tap->answer(*world_, "http", std::nullopt)) {
      seen_ = decode(*recorded);
      if (!seen_) seen_ = HttpClient::Result{false, 0, "", "the recorded answer cannot be read"};  // checked when read
    }
  } else if (live) {
    tap->answer(*world_, "http", encode(*live));
    // Kept so that later calls return at the top and the answer is recorded once.
    seen_ = live;
  }
  return seen_;
}

}  // namespace sdk
