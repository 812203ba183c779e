#pragma once
// Creates every persistent in-house service object once per world (the first scene calls Start;
// later calls do nothing) and installs the SDK implementations that run here where the world has
// none yet: the simulated ads network (ticked every frame), file analytics beside the progress
// store (AppState::userFilesDir; in memory without one), the recording Android bridge. Tests and the scenario driver install their own (recording) ones first.
//
// Settings come from data/services.json (see loadSettings); environment overrides:
//   FPS_DATA_DIR               the data folder
//   FPSGAME_CONFIG_BASE_URL    base address used for the selected configuration server (an https
//                              address, or http://127.0.0.1:PORT/ for a local test server)
//   FPSGAME_ANALYTICS_FILE     where file analytics append their lines (instead of the store's folder)
#include <array>
#include <string>
#include <vector>

#include "platform/engine/WorldStatic.h"
#include "services/AppDetails.h"
#include "services/DomainName.h"

namespace engine {
class World;
}

namespace game {

class ServicesBootstrap {
 public:
  struct Settings {
    std::string adsAppKey;                     // "adsAppKey"
    std::array<std::string, 4> configBaseUrls; // "configBaseUrls": KESTREL_DOT_COM .. QUENTOR_DOT_COM
    DomainName selector = DomainName::NONE;    // "configServer": "NONE" | "KESTREL_DOT_COM" | ...
    std::string buttonClickClip;               // "sounds"."buttonClick"
    std::vector<std::string> soundClips;       // "sounds"."clips"
    std::vector<AppDetails> promotedGames;     // "promotedGames": [{"url", "packageName", "icon"}]
  };

  // Reads and validates the settings file; false with `error` naming the file and the field.
  static bool loadSettings(const std::string& path, Settings& out, std::string& error);
  static std::string defaultSettingsPath();  // $FPS_DATA_DIR/services.json, else the build's data folder

  // Loads the default settings and starts; false (nothing created) when they do not load.
  static bool Start(engine::World& w, std::string& error);
  // Creates the service objects and installs missing SDKs. Idempotent per world.
  static void Start(engine::World& w, const Settings& settings);

  // Starts loading the network stack on a thread of its own when this run's configuration request
  // will need it: FPSGAME_CONFIG_BASE_URL or the selected server of the default settings names a
  // host that may answer (not one under ".invalid"). The program calls it before its start-up
  // check, so the load runs beside that and the splash's request finds it in. Returns at once.
  static void prepareNetwork();
  // Waits until a preparation started by prepareNetwork is over (at once when none runs).
  static void finishNetworkPreparation();

  static engine::WorldStatic<bool> started;

 private:
  static void createObjects(engine::World& w, const Settings& settings);
};

}  // namespace game
