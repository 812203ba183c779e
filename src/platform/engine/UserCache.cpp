/*
 * Builds the path from environment variables alone and never touches the disk, so the returned
 * folder may not exist.
 */
#include "platform/engine/UserCache.h"

#include <cstdlib>

namespace engine {

std::string UserCache::dir(const std::string& kind) {
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && xdg[0] == '/') return std::string(xdg) + "/fpsgame/" + kind;
  const char* home = std::getenv("HOME");
  if (!home || !*home) return "";
  return std::string(home) + "/.cache/fpsgame/" + kind;
}

}  // namespace engine
