/*
 * Gathers the start-up checks of the designer data and the loading of the app's own values. The
 * check hands each data file to its loader in turn and returns the text of the first failure, or
 * an empty string when all of them load. What the loaders fill here is thrown away; only the apply
 * step keeps values, in the world it is given.
 */
#include "app/DataFiles.h"

#include <cstdlib>
#include <exception>

#include "platform/engine/World.h"
#include "platform/fpskit/WeaponTable.h"
#include "scenes/ChapterLook.h"
#include "scenes/SceneRegistry.h"
#include "platform/sdk/SandboxInAppStore.h"
#include "scenes/ServicesBootstrap.h"
#include "store/ProductCatalogue.h"

namespace app {

std::string DataFiles::appDataPath() {
  const char* dir = std::getenv("FPS_DATA_DIR");
  // An FPS_DATA_DIR variable that is unset or empty falls back to the folder compiled in under the
  // same name.
  return std::string(dir && *dir ? dir : FPS_DATA_DIR) + "/app.json";
}

std::string DataFiles::check() {
  if (std::string error = scenes::SceneRegistry::checkChapterData(); !error.empty()) return error;
  if (std::string error = scenes::SceneRegistry::checkFrontendData(); !error.empty()) return error;
  if (std::string error; !scenes::ChapterLook::load(scenes::ChapterLook::path(), error)) return error;
  try {
    (void)fpskit::WeaponTable::load(fpskit::WeaponTable::defaultPath());
  } catch (const std::exception& e) {
    // The weapon table reports by exception, so its message is turned into the returned text here.
    return e.what();
  }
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
  return {};
}

void DataFiles::applyAppData(engine::World& w) {
  std::string error;
  if (!w.app().loadAppData(appDataPath(), error)) w.log().error(error);
}

}  // namespace app
