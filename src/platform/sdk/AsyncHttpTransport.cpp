// AsyncHttpRequest's native transport: libcurl's blocking request (HttpClient) on a worker thread
// of its own, so the frame thread never waits for the network.
#include <system_error>
#include <thread>
#include <utility>

#include "platform/sdk/AsyncHttpRequest.h"

namespace sdk {

std::function<void()> AsyncHttpRequest::transport(State& s, HttpClient client, std::string url, double timeoutSeconds) {
  // The worker shares the state, never the request: it may outlive neither, as the destructor joins.
  return [state = &s, client = std::move(client), url = std::move(url), timeoutSeconds] {
    state->finish(client.get(url, timeoutSeconds, &state->cancel));
  };
}

void AsyncHttpRequest::start(State& s, std::function<void()> transfer) {
  try {
    s.worker = std::thread(std::move(transfer));
  } catch (const std::system_error& e) {
    HttpClient::Result r;
    r.error = std::string("cannot start the request thread: ") + e.what();
    s.finish(std::move(r));
  }
}

}  // namespace sdk
