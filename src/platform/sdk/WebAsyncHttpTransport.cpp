// AsyncHttpRequest's transport in the page: the browser's own request (emscripten's fetch)
// instead of a worker thread with libcurl. The answer arrives on the page's event loop between
// frames, so the game sees it at a frame's start as on the desktop. The browser does what
// libcurl's options do natively: it verifies certificates, refuses an http request from an https
// page and applies the origin's rules; only http:// and https:// addresses are sent.
#include <emscripten/fetch.h>

#include <cstring>
#include <memory>
#include <utility>

#include "platform/sdk/AsyncHttpRequest.h"

namespace sdk {
namespace {

// One request in flight: whom to tell (gone when the request was dropped meanwhile).
struct Flight {
  std::function<void(HttpClient::Result)> deliver;
  std::size_t maxBodyBytes = 0;
};

void answered(emscripten_fetch_t* f) {
  std::unique_ptr<Flight> flight(static_cast<Flight*>(f->userData));
  HttpClient::Result r;
  r.status = long(f->status);
  if (f->numBytes > 0 && std::size_t(f->numBytes) > flight->maxBodyBytes) {
    r.error = "answer too long";
  } else {
    if (f->data && f->numBytes > 0) r.body.assign(f->data, std::size_t(f->numBytes));
    r.ok = f->status >= 200 && f->status < 300;
    if (!r.ok) r.error = f->status == 0 ? std::string("no answer") : "HTTP " + std::to_string(f->status);
  }
  emscripten_fetch_close(f);
  flight->deliver(std::move(r));
}

}  // namespace

std::function<void()> AsyncHttpRequest::transport(State& s, HttpClient client, std::string url, double timeoutSeconds) {
  return [weak = s.weak_from_this(), url = std::move(url), timeoutSeconds, maxBody = client.options().maxBodyBytes] {
    auto state = weak.lock();
    if (!state) return;
    const bool timeoutOk = timeoutSeconds > 0 && timeoutSeconds < 3600;
    if (!timeoutOk || (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0)) {
      HttpClient::Result r;
      r.error = timeoutOk ? "only http and https addresses are sent" : "bad timeout";
      state->finish(std::move(r));
      return;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(timeoutSeconds * 1000);
    attr.userData = new Flight{[weak](HttpClient::Result r) {
                                 if (auto st = weak.lock(); st && !st->cancel) st->finish(std::move(r));
                               },
                               maxBody};
    attr.onsuccess = answered;
    attr.onerror = answered;
    emscripten_fetch(&attr, url.c_str());
  };
}

// Sent at once: the browser answers later, between frames.
void AsyncHttpRequest::start(State&, std::function<void()> transfer) { transfer(); }

}  // namespace sdk
