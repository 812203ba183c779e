/*
 * Points the data and assets variables at an installed copy, provided the running program sits in
 * one.
 */
#include "app/InstallLayout.h"

#include <cstdlib>
#include <filesystem>

namespace app {

namespace fs = std::filesystem;

std::string InstallLayout::shareDirFor(const std::string& programPath) {
  std::error_code ec;
  // Two steps up, then down: /usr/bin/fpsgame gives /usr/share/fpsgame.
  const fs::path share = fs::path(programPath).parent_path().parent_path() / "share" / "fpsgame";
  if (!fs::is_regular_file(share / "data" / "app.json", ec) || !fs::is_directory(share / "assets", ec)) return "";
  return share.string();
}

void InstallLayout::apply() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  // Without a readable link the environment stays as it was.
  if (ec) return;
  const std::string share = shareDirFor(self.string());
  if (share.empty()) return;
  ::setenv("FPS_DATA_DIR", (share + "/data").c_str(), 0);  // 0: an override already set stands
  ::setenv("FPS_ASSETS_DIR", (share + "/assets").c_str(), 0);
}

}  // namespace app
