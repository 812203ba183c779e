// AsyncHttpRequest in the page: the browser's own request (emscripten's fetch) instead of a
// worker thread with libcurl. The answer arrives on the page's event loop between frames, so
// poll() sees it at a frame's start as on the desktop. The browser does what libcurl's options
// do natively: it verifies certificates, refuses an http request from an https page and applies
// the origin's rules; only http:// and https:// addresses are sent.
#include <emscripten/fetch.h>

#include <cstring>
#include <utility>

#include "platform/engine/World.h"
#include "platform/sdk/AsyncHttpRequest.h"

namespace sdk {
namespace {

struct Transfer {
  std::shared_ptr<void> keep;  // the request's state, alive until the browser answers
  void (*deliver)(void* state, HttpClient::Result r) = nullptr;
  std::size_t maxBodyBytes = 0;
};

void answered(emscripten_fetch_t* f) {
  auto* t = static_cast<Transfer*>(f->userData);
  HttpClient::Result r;
  r.status = long(f->status);
  if (f->numBytes > 0 && std::size_t(f->numBytes) > t->maxBodyBytes) {
    r.error = "answer too long";
  } else {
    if (f->data && f->numBytes > 0) r.body.assign(f->data, std::size_t(f->numBytes));
    r.ok = f->status >= 200 && f->status < 300;
    if (!r.ok) r.error = f->status == 0 ? std::string("no answer") : "HTTP " + std::to_string(f->status);
  }
  t->deliver(t->keep.get(), std::move(r));
  emscripten_fetch_close(f);
  delete t;
}

}  // namespace

void AsyncHttpRequest::State::finish(HttpClient::Result r) {
  {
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
  run();
}

// The page's clock never waits for the network: the answer is taken in the frame it arrives.
void AsyncHttpRequest::State::waitUntilAnswered() {}

AsyncHttpRequest::AsyncHttpRequest(HttpClient client, std::string url, double timeoutSeconds)
    : state_(std::make_shared<State>()) {
  state_->transfer = [weak = std::weak_ptr<State>(state_), url = std::move(url), timeoutSeconds,
                      maxBody = client.options().maxBodyBytes] {
    auto state = weak.lock();
    if (!state) return;
    if (!(timeoutSeconds > 0 && timeoutSeconds < 3600) || (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0)) {
      HttpClient::Result r;
      r.error = timeoutSeconds > 0 && timeoutSeconds < 3600 ? "only http and https addresses are sent" : "bad timeout";
      state->finish(std::move(r));
      return;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(timeoutSeconds * 1000);
    auto* t = new Transfer{state, [](void* s, HttpClient::Result r) {
                             auto* st = static_cast<State*>(s);
                             if (!st->cancel) st->finish(std::move(r));
                           },
                           maxBody};
    attr.userData = t;
    attr.onsuccess = answered;
    attr.onerror = answered;
    emscripten_fetch(&attr, url.c_str());
  };
  if (auto* w = engine::World::currentOrNull()) w->awaitOutsideAnswer(state_);
  else state_->ask();
}

AsyncHttpRequest::~AsyncHttpRequest() {
  state_->cancel = true;  // an answer still on its way is dropped when it comes
  state_->transfer = nullptr;
  state_->sent = true;
}

std::optional<HttpClient::Result> AsyncHttpRequest::poll() const {
  if (!state_->done.load()) return std::nullopt;
  std::lock_guard lock(state_->mutex);
  return state_->result;
}

}  // namespace sdk
