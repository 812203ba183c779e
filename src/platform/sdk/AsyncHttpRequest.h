#pragma once
// One HTTP GET on its own thread, so the frame thread never waits for the network. The request starts
// in the constructor; poll() from the frame loop. Not copyable or movable: the worker writes into
// this object until it is joined.
#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/sdk/HttpClient.h"

namespace sdk {

class AsyncHttpRequest {
 public:
  AsyncHttpRequest(HttpClient client, std::string url, double timeoutSeconds);
  // Cancels a transfer still running and joins the worker; returns within about a second.
  ~AsyncHttpRequest();
  AsyncHttpRequest(const AsyncHttpRequest&) = delete;
  AsyncHttpRequest& operator=(const AsyncHttpRequest&) = delete;

  // Never blocks: empty while the request runs, then the result (the same one on every later call).
  std::optional<HttpClient::Result> poll() const;
  bool done() const { return done_.load(); }

 private:
  mutable std::mutex mutex_;
  std::optional<HttpClient::Result> result_;  // guarded by mutex_
  std::atomic<bool> done_{false};
  std::atomic<bool> cancel_{false};
  std::thread worker_;  // last: started once the fields above exist
};

}  // namespace sdk
