/*
 * Runs a local openssl HTTPS server for the lifetime of one object and finds out which port it
 * got. The constructor makes a temporary directory, generates a key and certificate in it, starts
 * the server with its stdout on a pipe, and reads that pipe until a port appears. A step that
 * fails sets error_ and returns with port_ still 0. The object then still counts as constructed,
 * so the destructor runs and checks pid_, out_ and dir_ to clean up only what was set.
 */
#include "platform/sdk/TlsTestServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

extern char** environ;

namespace sdktest {

namespace {

using Clock = std::chrono::steady_clock;

// Starts argv[0] from PATH with stdin from /dev/null, stdout to `stdoutFd` (or /dev/null when -1)
// and stderr to /dev/null. Returns the pid or -1.
pid_t spawn(const std::vector<std::string>& args, int stdoutFd) {
  std::vector<char*> argv;
  // The pointers borrow from `args`, which outlives the call. The cast is there because
  // posix_spawnp takes non-const char pointers.
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
  if (stdoutFd >= 0)
    posix_spawn_file_actions_adddup2(&fa, stdoutFd, 1);
  else
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int rc = posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  return rc == 0 ? pid : -1;
}

// Waits at most `seconds` for the process; kills it when it overruns. True when it exited with 0.
bool waitBounded(pid_t pid, double seconds) {
  const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
  int status = 0;
  while (Clock::now() < deadline) {
    const pid_t r = ::waitpid(pid, &status, WNOHANG);
    // A process ended by a signal counts as a failure, like a non-zero exit code.
    if (r == pid) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (r < 0) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, &status, 0);
  return false;
}

}  // namespace

TlsTestServer::TlsTestServer(const std::string& subjectAltName) {
  std::string tmpl = (std::filesystem::temp_directory_path() / "sdk_tls_XXXXXX").string();
  // mkdtemp fills in the X's in place. dir_ is set only after it succeeds, so the destructor has
  // no path to remove otherwise.
  if (!::mkdtemp(tmpl.data())) {
    error_ = "mkdtemp failed";
    return;
  }
  dir_ = tmpl;
  certFile_ = dir_ + "/cert.pem";
  const std::string keyFile = dir_ + "/key.pem";

  const pid_t gen = spawn({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                           "-nodes", "-keyout", keyFile, "-out", certFile_, "-days", "1", "-subj", "/CN=sdk-test",
                           "-addext", "subjectAltName=" + subjectAltName},
                          -1);
  if (gen < 0 || !waitBounded(gen, 20.0)) {
    error_ = "openssl req failed";
    return;
  }

  int pipeFds[2];
  // Close-on-exec keeps the pipe out of the server except for the copy placed on its stdout. With
  // the parent's write end closed as well, the server's exit reads as end of file below.
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
    error_ = "pipe failed";
    return;
  }
  // Port 0 lets the system pick a free port.
  pid_ = spawn({"openssl", "s_server", "-accept", "127.0.0.1:0", "-cert", certFile_, "-key", keyFile, "-www"},
               pipeFds[1]);
  ::close(pipeFds[1]);
  out_ = pipeFds[0];
  if (pid_ < 0) {
    error_ = "openssl s_server did not start";
    return;
  }
  // The server prints "ACCEPT 127.0.0.1:PORT" once it listens.
  std::string text;
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  while (Clock::now() < deadline) {
    const auto nl = text.find('\n', text.find("ACCEPT "));
    if (text.find("ACCEPT ") != std::string::npos && nl != std::string::npos) {
      const auto colon = text.rfind(':', nl);
      port_ = std::atoi(text.c_str() + colon + 1);
      return;
    }
    pollfd p{out_, POLLIN, 0};
    // The short timeout lets the loop recheck its deadline while the server is silent.
    if (::poll(&p, 1, 100) <= 0) continue;
    char buf[512];
    const ssize_t n = ::read(out_, buf, sizeof buf);
    if (n <= 0) break;
    text.append(buf, std::size_t(n));
  }
  error_ = "openssl s_server did not report its port: " + text;
}

TlsTestServer::~TlsTestServer() {
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    waitBounded(pid_, 3.0);  // escalates to SIGKILL
  }
  if (out_ >= 0) ::close(out_);
  if (!dir_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
}

}  // namespace sdktest
