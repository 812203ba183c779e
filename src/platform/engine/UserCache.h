#pragma once
// The user's cache folder for this game: $XDG_CACHE_HOME/fpsgame, else ~/.cache/fpsgame (a
// relative XDG_CACHE_HOME is invalid by the XDG rules and ignored). What is kept there can be
// deleted at any time: it is rebuilt from the shipped data.
#include <string>

namespace engine {

class UserCache {
 public:
  // The folder for one kind of cached thing ("navmesh", "datacheck"), or "" when the user has
  // no home folder.
  static std::string dir(const std::string& kind);
};

}  // namespace engine
