#pragma once
// Moving a damaged SQLite file out of the way, with its side files (write-ahead log, shared index,
// rollback journal): left behind, an old log could be replayed into the fresh file made at the
// same name. Used for the progress store and for the in-app store's ledger.
#include <string>

namespace engine {

class StoreFileAside {
 public:
  // Renames `path` (whatever it is: a file, a folder, a link, which is moved and not followed)
  // to PATH.corrupt-<unix time>, or -2, -3, ... after it when that name is taken, never replacing
  // anything. Returns the new path, or "" with `why` set.
  static std::string move(const std::string& path, std::string& why);
};

}  // namespace engine
