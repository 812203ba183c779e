#include "scenes/DataFiles.h"

#include <cstdlib>
#include <optional>
#include <exception>
#include <iterator>

#include "scenes/DataCheckCache.h"
#include "platform/engine/UserCache.h"
#include "platform/engine/World.h"
#include "kit/fpskit/WeaponTable.h"
#include "scenes/ChapterData.h"
#include "scenes/ChapterLook.h"
#include "scenes/SceneRegistry.h"
#include "scenes/UiLayout.h"
#include "platform/sdk/SandboxInAppStore.h"
#include "scenes/ServicesBootstrap.h"
#include "progress/Economy.h"
#include "store/CashBundlesScreen.h"
#include "store/ProductCatalogue.h"

namespace scenes {

std::string DataFiles::appDataPath() {
  const char* dir = std::getenv("FPS_DATA_DIR");
  return std::string(dir && *dir ? dir : FPS_DATA_DIR) + "/app.json";
}

namespace {
std::string g_checkCacheEntry;  // set before any check runs (GameApp::main), read-only after

// What the catalogue sells for cash or as a pack, the economy pays: one line naming the economy's
// field, or empty.
std::string checkPurchasesPaid(const game::ProductCatalogue& catalogue, const game::Economy& economy) {
  const std::string from = game::ProductCatalogue::defaultPath();
  for (const auto& p : catalogue.products) {
    const bool cash = p.grant == game::ProductCatalogue::Grant::Cash;
    if (!cash && !(p.grant == game::ProductCatalogue::Grant::Bundle && game::CashBundlesScreen::paysFromEconomy(p.id))) continue;
    const bool listed = economy.purchases.count(p.id) > 0;
    if (!listed || (cash && economy.purchase(p.id).cash == 0))
      return game::Economy::defaultPath() + ": purchases." + p.id + (listed ? ".cash" : "") + ": is missing (" + from +
             " sells " + p.id + (cash ? " with a cash grant)" : ")");
  }
  return {};
}

}  // namespace

void DataFiles::setCheckCache(std::string entryPath) { g_checkCacheEntry = std::move(entryPath); }

std::string DataFiles::defaultCheckCachePath() {
  const std::string dir = engine::UserCache::dir("datacheck");
  return dir.empty() ? dir : dir + "/passed";
}

std::string DataFiles::check() {
  const DataCheckCache cache(g_checkCacheEntry);
  std::optional<std::string> fingerprint;
  if (!g_checkCacheEntry.empty()) {
    fingerprint = DataCheckCache::fingerprint(scenes::ChapterData::dataDir(), DataCheckCache::buildId());
    if (fingerprint && cache.passedBefore(*fingerprint)) return {};
  }
  std::string error = checkEveryFile();
  if (error.empty() && fingerprint) cache.rememberPassed(*fingerprint);
  return error;
}

namespace {
// The checks of the files whose parse the process keeps (engine::ParsedFileCache): the scene
// builds read the same files again and find them parsed. Each gives "" or the first error.
using Check = std::string (*)();
std::string checkLooks() {
  std::string error;
  return ChapterLook::load(ChapterLook::path(), error) ? std::string() : error;
}
std::string checkWeapons() {
  try {
    (void)fpskit::WeaponTable::load(fpskit::WeaponTable::defaultPath());
  } catch (const std::exception& e) {
    return e.what();
  }
  return {};
}
const Check kParsedOnce[] = {SceneRegistry::checkChapterData, SceneRegistry::checkFrontendData,
                             SceneRegistry::checkGamePlayData, checkLooks, UiLayout::checkAll, checkWeapons};
}  // namespace

std::function<bool()> DataFiles::readAhead() {
  // In the order the road reads them: the menu's layouts and screens, the level list's and the
  // looks, the weapons, then the chapters one at a time (a run plays one or two), so the wait
  // is never kept long past its answer.
  static constexpr Check kFirst[] = {UiLayout::checkAll, SceneRegistry::checkFrontendData,
                                     SceneRegistry::checkGamePlayData, checkLooks, checkWeapons};
  constexpr std::size_t kSteps = std::size(kFirst) + SceneRegistry::kChapters;
  return [next = std::size_t(0)]() mutable {
    if (next < std::size(kFirst)) {
      (void)kFirst[next]();
    } else if (next < kSteps) {
      std::string error;
      (void)ChapterData::load(ChapterData::pathFor(int(next - std::size(kFirst))), error);
    }
    return ++next < kSteps;
  };
}

std::string DataFiles::checkEveryFile() {
  for (Check check : kParsedOnce)
    if (std::string error = check(); !error.empty()) return error;
  std::string error;
  game::ServicesBootstrap::Settings settings;
  if (!game::ServicesBootstrap::loadSettings(game::ServicesBootstrap::defaultSettingsPath(), settings, error))
    return error;
  engine::AppState probe;
  if (!probe.loadAppData(appDataPath(), error)) return error;
  // The product catalogue (the game's grants and the sandbox store's prices).
  game::ProductCatalogue catalogue;
  std::vector<sdk::SandboxInAppStore::CatalogueEntry> storeCatalogue;
  if (!game::ProductCatalogue::load(game::ProductCatalogue::defaultPath(), catalogue, error) ||
      !sdk::SandboxInAppStore::loadCatalogue(sdk::SandboxInAppStore::defaultCataloguePath(), storeCatalogue, error))
    return error;
  auto economy = game::Economy::load(game::Economy::defaultPath(), error);
  if (!economy) return error;
  return checkPurchasesPaid(catalogue, *economy);
}

void DataFiles::applyAppData(engine::World& w) {
  std::string error;
  if (!w.app().loadAppData(appDataPath(), error)) w.log().error(error);
}

}  // namespace scenes
