#pragma once
// The menu phase of the bot: it walks the menus the way a player taps them (only active,
// interactable buttons can be pressed), then hands the loaded mission over to the mission bot
// (Autoplay::play). Used by `--autoplay` (splash, menu, level, weapon selection, mission, home)
// and by `--campaign N` (until N levels are cleared), where it follows the player's progress from
// chapter to chapter, tries a lost level again, and between missions spends its cash as a
// sensible player would (SpendingPlan).
// Everything runs on the world's headless clock: the same seed and store give the same walk.
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "driver/Autoplay.h"
#include "driver/CommandLineOptions.h"

namespace engine { class World; }

namespace driver {

class CampaignReport;

class AutoplayMenus {
 public:
  // Object paths of the menu scene the walk presses (the menu's canvas and its panels).
  static constexpr const char* kStartButton = "Canvas/MainMenuPanel/StartBtn";
  static constexpr const char* kTalentButton = "Canvas/MainMenuPanel/TalentBtn";
  static constexpr const char* kTeamButton = "Canvas/MainMenuPanel/TeamBtn";

  // What the walk did, in order: the scenes it passed and the purchases it made.
  struct Walk {
    std::vector<std::string> scenes;     // each scene once, in the order it became active
    std::vector<std::string> purchases;  // "weapon PLUSER", "mate Viper", "talent 3", "grenade", "kit"
    std::string weapon;                  // the weapon it carries into the mission
    std::string error;                   // why the walk stopped; empty when it reached a mission
  };

  // Where the player stands in the campaign, as the store has it before the menus touch it (the
  // level selection stores its first chapter each time it opens): the stored chapter and its
  // stored level; a chapter whose last level has been won hands over to the next one, and after
  // the last chapter's the campaign is finished. Reads the current world's store.
  struct Place {
    int environment = 0;  // 0-based chapter
    int level = 0;        // 0-based level of that chapter
    bool finished = false;
  };
  static Place storedPlace();
  // The chapters (1-based) whose last level has been won.
  static std::vector<int> chaptersFinished();

  // Steps frames until `scene` is the active scene (at most `maxFrames`), noting scenes passed.
  static bool waitForScene(engine::World& w, const std::string& scene, Walk& walk, long long maxFrames = 3000);
  // Presses a button by object path; false (and `walk.error`) when a player could not press it.
  static bool press(engine::World& w, const std::string& path, Walk& walk);

  // In "MainMenu": start, the stored place's chapter and level, the weapon selection's play
  // button, and the wait for the mission scene. With `spend`, the team mate and the talents are
  // bought on the home panel and the weapon, grenades and kits on the way through the weapon
  // selection (SpendingPlan); the strongest weapon owned is carried either way.
  static bool walkToMission(engine::World& w, bool spend, Walk& walk);
  // In "MainMenu": the mode chooser's level list, the stored level-list level (its screen stores
  // its highest open level when it opens, so the wish is read first), the weapon selection with
  // the strongest weapon owned, and the wait for "GamePlay".
  static bool walkToLevelList(engine::World& w, Walk& walk);
  // On a mission's end panel: its home button, and the wait for "MainMenu".
  static bool goHome(engine::World& w, Walk& walk);

  // One mission through the menus: the walk (with the campaign's spending when `spend`), the
  // mission bot, then home. The result's `scenes` lists every scene passed, home included.
  static Autoplay::Result playThroughMenus(engine::World& w, bool spend, long long maxFrames = 200000);
  // The same road to the level-list mission "GamePlay" (walkToLevelList), the bot, then home.
  static Autoplay::Result playLevelListThroughMenus(engine::World& w, long long maxFrames = 200000);
  // The program's --campaign N job: missions in a row on one store until N levels are cleared,
  // a lost level tried again as a player would, or the last chapter is finished first, or at
  // most maxTries(N) missions are played; one line per mission and a summary (levels cleared,
  // tries, the chapters finished); with --report, one CSV row per mission (CampaignReport).
  // Exit 0 when N levels were cleared or the campaign finished, 1 when the tries ran out, a
  // mission did not end or the menus stuck, 2 when it could not start. The caller has checked
  // the data files (GameApp::main).
  static int runCampaign(const CommandLineOptions& options, std::ostream& out, std::ostream& err);
  // One mission of the campaign from the menu to home (playThroughMenus with the spending).
  using MissionPlay = std::function<Autoplay::Result(engine::World& w)>;
  // The campaign in a prepared world (store, seed and build list set), `options.campaign` levels
  // to clear, rows into `report` when it is open; each mission played by `play` (empty: through
  // the menus).
  static int runCampaign(engine::World& w, const CommandLineOptions& options, CampaignReport& report, std::ostream& out,
                         const MissionPlay& play = {});
  // The tries a campaign of `levels` levels may take: three a level, so a run always ends.
  static long long maxTries(long long levels) { return 3 * levels; }
  static std::string missionLine(int n, const Autoplay::Result& r);

  // The weapon to save for (SpendingPlan::nextWeapon) when the cash covers it; else -1.
  static int nextAffordableWeapon(engine::World& w);
};

}  // namespace driver
