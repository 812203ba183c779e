#pragma once
// Runs a check as a player who owns none of the test's files: files made by the test, made
// read-only, in a folder made read-only, are then really beyond that player's writing (the
// tests run as root here, and root writes read-only files). As root the body runs in a forked
// child under the "nobody" ids; otherwise in this process, where the permissions already hold.
// The body's answer (a short report the test compares) comes back as text.
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace test_support {

inline std::string asOtherUser(const std::function<std::string()>& body) {
  if (::geteuid() != 0) return body();
  int fds[2];
  if (::pipe(fds) != 0) return "no pipe";
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    std::string answer = ::setgid(65534) == 0 && ::setuid(65534) == 0 ? body() : "cannot drop privileges";
    (void)!::write(fds[1], answer.data(), answer.size());
    ::_exit(0);
  }
  ::close(fds[1]);
  std::string answer;
  char chunk[512];
  for (ssize_t n; (n = ::read(fds[0], chunk, sizeof chunk)) > 0;) answer.append(chunk, std::size_t(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? answer : "the check died";
}

}  // namespace test_support
