#include "platform/engine/StoreFileAside.h"

#include <fcntl.h>
#include <stdio.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace engine {

namespace {

namespace fs = std::filesystem;

// Renames from -> to only when `to` does not exist; false (errno set) otherwise.
bool renameNoReplace(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // File systems without the flag: check, then rename (a race here needs a second game process).
  std::error_code ec;
  if (fs::exists(to, ec)) {
    errno = EEXIST;
    return false;
  }
  return ::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace

std::string StoreFileAside::move(const std::string& path, std::string& why) {
  const std::string stem = path + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
  for (int n = 1; n <= 1000; ++n) {
    const std::string aside = n == 1 ? stem : stem + "-" + std::to_string(n);
    std::error_code ec;
    bool taken = false;
    for (const char* side : {"-wal", "-shm", "-journal"})
      if (fs::exists(aside + side, ec)) taken = true;
    if (taken) continue;
    if (!renameNoReplace(path, aside)) {
      if (errno == EEXIST) continue;
      why = std::strerror(errno);
      return "";
    }
    for (const char* side : {"-wal", "-shm", "-journal"}) {
      if (fs::exists(path + side, ec)) renameNoReplace(path + side, aside + side);
    }
    return aside;
  }
  why = "no free name";
  return "";
}

}  // namespace engine
