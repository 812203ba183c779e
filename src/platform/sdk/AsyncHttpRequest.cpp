#include "platform/sdk/AsyncHttpRequest.h"

#include <system_error>
#include <utility>

namespace sdk {

AsyncHttpRequest::AsyncHttpRequest(HttpClient client, std::string url, double timeoutSeconds) {
  auto work = [this, client = std::move(client), url = std::move(url), timeoutSeconds] {
    HttpClient::Result r = client.get(url, timeoutSeconds, &cancel_);
    std::lock_guard lock(mutex_);
    result_ = std::move(r);
    done_ = true;
  };
  try {
    worker_ = std::thread(std::move(work));
  } catch (const std::system_error& e) {
    HttpClient::Result r;
    r.error = std::string("cannot start the request thread: ") + e.what();
    result_ = std::move(r);
    done_ = true;
  }
}

AsyncHttpRequest::~AsyncHttpRequest() {
  cancel_ = true;
  if (worker_.joinable()) worker_.join();
}

std::optional<HttpClient::Result> AsyncHttpRequest::poll() const {
  if (!done_.load()) return std::nullopt;
  std::lock_guard lock(mutex_);
  return result_;
}

}  // namespace sdk
