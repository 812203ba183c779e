#pragma once
// `fpsgame --headless --autoplay [--seed N] [--store PATH|memory]`: the whole road of one mission
// played by the kit's bot through the same controls a person uses. With an empty store it first
// writes what a new player has after choosing level 1-1; then it loads the mission scene of the
// stored environment, presses the objectives OK, lets the bot play, takes the gift panel's
// "No Thanks" if it comes, and prints a short transcript:
//   autoplay: scene Chapter_1, level 1-1, seed 1
//   kills 4 / 4, head shots 1
//   cash 0 -> 2214
//   outcome complete after 61.30 s of game time (3678 frames)
//   events: Episode-1-level-1-play, Episode-1-level-1-complete
// With --scene GamePlay it plays the level-list level of the stored "SelectedLevel" instead,
// reached through the mode chooser's level list (AutoplayMenus::playLevelListThroughMenus):
//   autoplay: scene GamePlay, level 3, seed 1
// and the same lines after it (kills against the level's enemies, waves included).
// Exit 0 when the mission was completed, 1 when it was lost or did not end, 2 when it could not
// start (bad data, missing scene).
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "driver/CommandLineOptions.h"

namespace engine { class World; }

namespace driver {

class Autoplay {
 public:
  // The store of `w` is the one the key catalogue reaches (the current world's) while this lives.
  class CurrentWorld {
   public:
    explicit CurrentWorld(engine::World& w);
    ~CurrentWorld();
    CurrentWorld(const CurrentWorld&) = delete;
    CurrentWorld& operator=(const CurrentWorld&) = delete;

   private:
    engine::World* before_;
  };

  struct Result {
    bool started = false;       // the mission scene loaded and its objectives appeared
    std::string error;          // why it did not start
    std::string scene;
    bool levelList = false;     // the "GamePlay" scene: `level` is the 1-based "SelectedLevel"
    int environment = 0;        // 0-based
    int level = 0;              // 0-based (a chapter's level)
    int kills = 0;
    int quota = 0;
    int headShots = 0;
    int cashBefore = 0;
    int cashAfter = 0;
    std::string outcome;        // "complete", "failed (time)", "failed (health)", "unfinished"
    std::string cause;          // what ended it: "completion", "time", "health"; empty when unfinished
    double gameSeconds = 0;     // game time from the objectives' OK to the end panel
    long long frames = 0;
    std::vector<std::string> events;  // analytics events sent during the mission
    // Through the menus only: the scenes passed in order, and the keys the mission found.
    std::vector<std::string> scenes;
    std::string found;          // "SelectedEnvironment 0, 0Level_Num 0, InfiniteMode No, ..."
    std::vector<std::string> purchases;  // what the walk bought before the mission, in order
    std::string weapon;         // the weapon carried in (its name), when the walk chose it
    // The whole run of the program's job, set by run(): game time and frames from the first
    // frame (the splash on the road through the menus) to the last.
    double roadSeconds = 0;
    long long roadFrames = 0;
  };

  // How a chapter is reached once the menu is up: empty loads it directly; set, it is called in
  // "MainMenu" and returns with the chapter scene active (false and `error` when it could not).
  using MenuWalk = std::function<bool(engine::World& w, std::string& error)>;

  // Plays one mission in `w` (store and seed already set; scenes registered here when missing).
  // Stops at the end panel or after `maxFrames` frames. `scene` empty: the stored environment's
  // chapter; "GamePlay": the level list; a chapter's name: that chapter (stored as the environment).
  // With `reach`, an empty store stays empty: the menus make it a new player's.
  static Result play(engine::World& w, long long maxFrames = 200000, const std::string& scene = {},
                     const MenuWalk& reach = {});
  static std::string transcript(const Result& r, const CommandLineOptions& options);
  // The program's --autoplay job; the caller has checked the shipped data files (GameApp::main).
  static int run(const CommandLineOptions& options, std::ostream& out, std::ostream& err);
  // The world a bot run plays in: the log echoed, the app's data applied, the store the options
  // name (memory or a file), the seed, the build list. Shared by one mission and a campaign.
  static void prepareWorld(engine::World& w, const CommandLineOptions& options);
  // The end of a bot's headless run: a world that kept everything in memory (store, analytics, no
  // session file) is left to the end of a process that ends right after (options'
  // processEndsAfter), as tearing it down would only free memory; any other is torn down here,
  // which closes what it has open.
  static void endRun(std::unique_ptr<engine::World>& w, const CommandLineOptions& options);
  // The store of a new player who chose level 1-1 of the campaign with the starting weapon.
  static void writeNewPlayerStore(engine::World& w);
};

}  // namespace driver
