#pragma once
// An HTTPS server on 127.0.0.1 for the TLS tests: `openssl s_server -www` with a self-signed
// certificate made for the test in a fresh temporary directory. The openssl command runs from an
// argument vector (no shell). Every wait is bounded; the destructor kills the server, reaps it and
// removes the directory.
#include <string>
#include <sys/types.h>

namespace sdktest {

class TlsTestServer {
 public:
  // `subjectAltName` in openssl's form, e.g. "IP:127.0.0.1" or "DNS:elsewhere.test".
  explicit TlsTestServer(const std::string& subjectAltName);
  ~TlsTestServer();
  TlsTestServer(const TlsTestServer&) = delete;
  TlsTestServer& operator=(const TlsTestServer&) = delete;

  bool started() const { return port_ > 0; }
  const std::string& error() const { return error_; }  // why it did not start
  int port() const { return port_; }
  std::string url() const { return "https://127.0.0.1:" + std::to_string(port_) + "/"; }
  const std::string& certFile() const { return certFile_; }  // also usable as a CA file

 private:
  std::string dir_;
  std::string certFile_;
  std::string error_;
  pid_t pid_ = -1;
  int out_ = -1;  // read end of the server's standard output
  int port_ = 0;
};

}  // namespace sdktest
