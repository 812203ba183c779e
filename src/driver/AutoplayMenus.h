#pragma once
// The menu phase of the bot: it walks the menus the way a player taps them (only active,
// interactable buttons can be pressed), then hands the loaded mission over to the mission bot
// (Autoplay::play). Used by `--autoplay` (splash, menu, level, weapon selection, mission, home)
// and by `--campaign N`, where between missions it also spends its cash as a simple player would:
// the next weapon it can afford, then talents, then a grenade and a medical kit.
// Everything runs on the world's headless clock: the same seed and store give the same walk.
#include <iosfwd>
#include <string>
#include <vector>

#include "driver/Autoplay.h"
#include "driver/CommandLineOptions.h"

namespace engine { class World; }

namespace driver {

class AutoplayMenus {
 public:
  // Object paths of the menu scene the walk presses (the menu's canvas and its panels).
  static constexpr const char* kStartButton = "Canvas/MainMenuPanel/StartBtn";
  static constexpr const char* kTalentButton = "Canvas/MainMenuPanel/TalentBtn";

  // What the walk did, in order: the scenes it passed and the purchases it made.
  struct Walk {
    std::vector<std::string> scenes;     // each scene once, in the order it became active
    std::vector<std::string> purchases;  // "weapon PLUSER", "talent 3", "grenade", "kit"
    std::string error;                   // why the walk stopped; empty when it reached a mission
  };

  // Steps frames until `scene` is the active scene (at most `maxFrames`), noting scenes passed.
  static bool waitForScene(engine::World& w, const std::string& scene, Walk& walk, long long maxFrames = 3000);
  // Presses a button by object path; false (and `walk.error`) when a player could not press it.
  static bool press(engine::World& w, const std::string& path, Walk& walk);

  // In "MainMenu": start, the stored environment and level, the weapon selection's play button,
  // and the wait for the mission scene. With `spend`, the talents are bought on the home panel
  // and the weapon, grenade and kit on the way through the weapon selection.
  static bool walkToMission(engine::World& w, bool spend, Walk& walk);
  // On a mission's end panel: its home button, and the wait for "MainMenu".
  static bool goHome(engine::World& w, Walk& walk);

  // One mission through the menus: the walk (with the campaign's spending when `spend`), the
  // mission bot, then home. The result's `scenes` lists every scene passed, home included.
  static Autoplay::Result playThroughMenus(engine::World& w, bool spend, long long maxFrames = 200000);
  // The program's --campaign N job: N missions in a row on one store, one line per mission and
  // a summary. Exit 0 when every mission ended, 1 when one did not end or the menus stuck, 2 when
  // it could not start. The caller has checked the data files (GameApp::main).
  static int runCampaign(const CommandLineOptions& options, std::ostream& out, std::ostream& err);
  static std::string missionLine(int n, const Autoplay::Result& r);

  // The campaign's spending rules, applied to what the screens show.
  // The first weapon in display order not owned, when the cash covers it; else -1.
  static int nextAffordableWeapon(engine::World& w);
};

}  // namespace driver
