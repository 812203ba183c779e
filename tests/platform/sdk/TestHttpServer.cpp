/*
 * Accepts loopback connections on a background thread, one at a time, and either sends a canned
 * reply or holds them open without a word. The constructor binds, listens and starts the thread;
 * the destructor raises stop_, which each waiting loop checks, and joins. The last request passes
 * to the test's thread under a mutex, while the stop flag, counter and delay are atomics.
 */
#include "platform/sdk/TestHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <utility>

namespace sdktest {

namespace {

// On failure returns -1 and leaves port unchanged, with no descriptor left open.
int bindLoopbackImpl(int& port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free one; getsockname() then reads back which it was.
  addr.sin_port = 0;
  socklen_t len = sizeof addr;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    ::close(fd);
    return -1;
  }
  port = ntohs(addr.sin_port);
  return fd;
}

const char* reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 302: return "Found";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
  }
}

}  // namespace

int TestHttpServer::bindLoopback(int& port) { return bindLoopbackImpl(port); }

TestHttpServer::TestHttpServer(Mode mode, int status, std::string body, std::string extraHeaders)
    : mode_(mode), status_(status), body_(std::move(body)), extraHeaders_(std::move(extraHeaders)) {
  listenFd_ = bindLoopback(port_);
  if (listenFd_ >= 0 && ::listen(listenFd_, 16) != 0) {
    ::close(listenFd_);
    // With -1 here listening() reports false and no thread is started.
    listenFd_ = -1;
  }
  if (listenFd_ >= 0) thread_ = std::thread([this] { run(); });
}

TestHttpServer::~TestHttpServer() {
  stop_ = true;
  // The join comes before the closes, because the thread uses heldFds_ and listenFd_ without a
  // lock.
  if (thread_.joinable()) thread_.join();
  for (int fd : heldFds_) ::close(fd);
  if (listenFd_ >= 0) ::close(listenFd_);
}

std::string TestHttpServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::string TestHttpServer::lastRequest() const {
  std::lock_guard lock(mutex_);
  return lastRequest_;
}

void TestHttpServer::run() {
  while (!stop_) {
    pollfd p{listenFd_, POLLIN, 0};
    // The 50 ms limit brings the loop back to check stop_ when no client connects.
    if (::poll(&p, 1, 50) <= 0) continue;
    const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    ++connections_;
    if (mode_ == Mode::Silent) {
      heldFds_.push_back(fd);
    } else {
      answer(fd);
      ::close(fd);
    }
  }
}

void TestHttpServer::answer(int fd) {
  // Read the head of the request: at most 16 KiB, at most 2 s, stop at the blank line.
  std::string request;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (!stop_ && request.find("\r\n\r\n") == std::string::npos && request.size() < 16384 &&
         std::chrono::steady_clock::now() < deadline) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 50) <= 0) continue;
    char buf[2048];
    const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    // The client closed or the read failed; what arrived so far is still recorded and answered.
    if (n <= 0) break;
    request.append(buf, std::size_t(n));
  }
  {
    std::lock_guard lock(mutex_);
    lastRequest_ = request;
  }
  // Sleeps in 2 ms steps so that stopping the server cuts a long delay short.
  for (const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(answerDelayMs_.load());
       !stop_ && std::chrono::steady_clock::now() < until;)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  // extraHeaders_ brings its own line ends, so the single "\r\n" after it is the blank line that
  // ends the head.
  const std::string reply = "HTTP/1.1 " + std::to_string(status_) + " " + reason(status_) +
                            "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body_.size()) +
                            "\r\nConnection: close\r\n" + extraHeaders_ + "\r\n" + body_;
  std::size_t sent = 0;
  while (sent < reply.size()) {
    // One send may take just part of the reply, hence the loop. MSG_NOSIGNAL turns a client that
    // has gone into an error, where SIGPIPE would end the test program.
    const ssize_t n = ::send(fd, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) break;
    sent += std::size_t(n);
  }
}

}  // namespace sdktest
