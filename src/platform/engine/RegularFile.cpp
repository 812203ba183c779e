#include "platform/engine/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

std::string notRegular(mode_t mode) { return S_ISDIR(mode) ? "is a folder" : "not a regular file"; }

}  // namespace

bool RegularFile::read(const std::string& path, std::string& out, std::string& why) {
  out.clear();
  // Looked at before it is opened, so nothing but a plain file is ever opened (opening a device
  // can do things); O_NONBLOCK covers a FIFO swapped in between the two.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    why = errno == ENOENT ? "no such file" : std::strerror(errno);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    why = notRegular(st.st_mode);
    return false;
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    why = ::fstat(fd, &st) == 0 ? notRegular(st.st_mode) : std::strerror(errno);
    ::close(fd);
    return false;
  }
  if (st.st_size > 0) out.reserve(std::size_t(st.st_size));
  char chunk[65536];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n > 0) {
      out.append(chunk, std::size_t(n));
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      why = std::strerror(errno);
      ::close(fd);
      out.clear();
      return false;
    }
  }
  ::close(fd);
  return true;
}

}  // namespace engine
