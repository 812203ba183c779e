#pragma once
// Remembers that this build found the shipped designer data sound, so a later start with the same
// files skips the check (reading and parsing every data file is most of a start-up). The
// fingerprint covers every file under the data folder (names, sizes and bytes) and the program's
// own build id: a changed byte, a new file or a new build checks everything again. Only a check
// that passed is remembered, so every error is found and worded by the check itself. The one
// entry lives in the user's cache folder; a missing, unreadable or unwritable entry only means a
// full check.
#include <optional>
#include <string>
#include <string_view>

namespace scenes {

class DataCheckCache {
 public:
  // `entryPath` "" keeps nothing (every start checks).
  explicit DataCheckCache(std::string entryPath) : entry_(std::move(entryPath)) {}

  // The fingerprint of the files under `dataDir` and `buildId`; nullopt when the folder or a file
  // cannot be read, or when there is no build id (nothing then tells two builds apart).
  static std::optional<std::string> fingerprint(const std::string& dataDir, std::string_view buildId);
  // This program's build id (the linker's GNU build-id note) in hex, or "" when it has none.
  static std::string buildId();

  bool passedBefore(const std::string& fingerprint) const;
  // Written to a temporary file and renamed over the entry, so a reader never sees half of it.
  void rememberPassed(const std::string& fingerprint) const;

 private:
  std::string entry_;
};

}  // namespace scenes
