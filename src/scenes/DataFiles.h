#pragma once
// The designer data the program reads (data/*.json: the six chapters and their looks, the front
// end's, the level-list mission's, weapons, services, app, products), checked once before anything
// runs: a bad value stops the program with one line naming the file and the field (exit 2),
// instead of an abort or a game that plays on without its services.
#include <functional>
#include <string>

namespace engine { class World; }

namespace scenes {

class DataFiles {
 public:
  // "" when every file loads, else the first error ("<file>: <field>: <what>").
  static std::string check();
  // Where check() remembers the data it found sound (DataCheckCache): "" (the default) keeps
  // nothing and checks every time; the program sets defaultCheckCachePath(). Set before any check.
  static void setCheckCache(std::string entryPath);
  static std::string defaultCheckCachePath();
  // $FPS_DATA_DIR/app.json, else the build's data folder.
  static std::string appDataPath();
  // The package identifier and version of data/app.json into the world (checked by check()).
  static void applyAppData(engine::World& w);
  // Reads the designer files the scenes will read, one group a call, and keeps their parse for
  // them (whatever their errors: the builds report those); false once all are read. A headless
  // world runs it while it waits for the services' answer (World::whileHeld), time that would
  // otherwise go idle: a start-up that found the check remembered has parsed nothing yet.
  static std::function<bool()> readAhead();

 private:
  static std::string checkEveryFile();
};

}  // namespace scenes
