#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 with an ephemeral port, for the HTTP tests. It runs on its own
// thread from construction to destruction; every wait inside it is bounded, and the destructor stops
// it within about 50 ms and closes every socket it opened.
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace sdktest {

class TestHttpServer {
 public:
  enum class Mode {
    Answer,  // read the request, send the canned answer, close
    Silent   // accept and hold the connection open, never answering
  };

  // `extraHeaders`: whole header lines, each ending in "\r\n" (e.g. a Location for redirects).
  TestHttpServer(Mode mode, int status = 200, std::string body = "", std::string extraHeaders = "");
  ~TestHttpServer();
  TestHttpServer(const TestHttpServer&) = delete;
  TestHttpServer& operator=(const TestHttpServer&) = delete;

  bool listening() const { return listenFd_ >= 0; }
  int port() const { return port_; }
  std::string url(const std::string& path = "/") const;
  int connections() const { return connections_.load(); }
  std::string lastRequest() const;  // request line and headers of the last request read
  // Answer mode: each answer waits this long after the request was read (the server's delay).
  void setAnswerDelay(std::chrono::milliseconds delay) { answerDelayMs_ = int(delay.count()); }

  // Binds a TCP socket to 127.0.0.1 on an ephemeral port: the fd (or -1), the port in `port`.
  static int bindLoopback(int& port);

 private:
  void run();
  void answer(int fd);

  Mode mode_;
  int status_;
  std::string body_;
  std::string extraHeaders_;
  int listenFd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> connections_{0};
  std::atomic<int> answerDelayMs_{0};
  mutable std::mutex mutex_;
  std::string lastRequest_;   // guarded by mutex_
  std::vector<int> heldFds_;  // Silent mode; owned by the server thread
  std::thread thread_;
};

}  // namespace sdktest
