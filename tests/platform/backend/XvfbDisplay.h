#pragma once
// A virtual X display for the tests that open a window: starts Xvfb (Mesa's software renderer
// draws into it) on a free display number and points DISPLAY at it for the life of the object;
// SDL writes sound to a file (its "disk" driver) or nowhere, never to a device. Stops the server
// again at the end. The desktop's URL handler (`xdg-open`) is a stand-in for the life of the
// object that writes each address it is handed, one a line, to openedUrlsFile(): a window test
// never starts a browser, and can check what the game opened.
#include <fcntl.h>
#include <sys/stat.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace testing_support {

class XvfbDisplay {
 public:
  explicit XvfbDisplay(const char* screen = "1280x720x24") {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      // The server ends with the test process, also when that one crashes or is killed.
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      close(fds[0]);
      int devnull = open("/dev/null", O_WRONLY);
      dup2(devnull, 1);
      dup2(devnull, 2);
      std::string fd = std::to_string(fds[1]);
      std::string geometry = screen;
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", geometry.c_str(), "-nolisten", "tcp", "-noreset",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    // Xvfb writes its display number once it accepts clients.
    char buf[16] = {};
    ssize_t n = pid_ > 0 ? read(fds[0], buf, sizeof buf - 1) : -1;
    close(fds[0]);
    if (n <= 0) {
      stop();
      return;
    }
    std::string number(buf, std::size_t(n));
    while (!number.empty() && (number.back() == '\n' || number.back() == ' ')) number.pop_back();
    // Ready means a client can connect: wait (at most 5 s) until the server's socket answers.
    bool up = false;
    for (int i = 0; i < 250 && !up; ++i) {
      int sock = socket(AF_UNIX, SOCK_STREAM, 0);
      sockaddr_un addr{};
      addr.sun_family = AF_UNIX;
      std::snprintf(addr.sun_path, sizeof addr.sun_path, "/tmp/.X11-unix/X%s", number.c_str());
      up = connect(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
      close(sock);
      if (!up) usleep(20000);
    }
    if (!up) {
      stop();
      return;
    }
    display_ = ":" + number;
    if (const char* old = std::getenv("DISPLAY")) oldDisplay_ = old;
    setenv("DISPLAY", display_.c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    standInUrlHandler();
  }
  ~XvfbDisplay() {
    stop();
    if (!display_.empty()) {
      if (oldDisplay_.empty()) unsetenv("DISPLAY");
      else setenv("DISPLAY", oldDisplay_.c_str(), 1);
      unsetenv("SDL_VIDEODRIVER");
    }
    if (!handlerDir_.empty()) {
      setenv("PATH", oldPath_.c_str(), 1);
      std::remove(urlsFile_.c_str());
      std::remove((handlerDir_ + "/xdg-open").c_str());
      rmdir(handlerDir_.c_str());
    }
  }
  XvfbDisplay(const XvfbDisplay&) = delete;
  XvfbDisplay& operator=(const XvfbDisplay&) = delete;

  bool ok() const { return !display_.empty(); }
  const std::string& name() const { return display_; }
  // Where the stand-in URL handler writes the addresses it was handed.
  const std::string& openedUrlsFile() const { return urlsFile_; }

 private:
  void standInUrlHandler() {
    char dir[] = "/tmp/fps-url-handler-XXXXXX";
    if (!mkdtemp(dir)) return;
    handlerDir_ = dir;
    urlsFile_ = handlerDir_ + "/opened";
    const std::string script = handlerDir_ + "/xdg-open";
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << urlsFile_ << "'\n";
    chmod(script.c_str(), 0755);
    if (const char* old = std::getenv("PATH")) oldPath_ = old;
    setenv("PATH", (handlerDir_ + ":" + oldPath_).c_str(), 1);
  }
  void stop() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
      pid_ = -1;
    }
  }
  pid_t pid_ = -1;
  std::string display_;
  std::string oldDisplay_;
  std::string handlerDir_, urlsFile_, oldPath_;
};

}  // namespace testing_support
