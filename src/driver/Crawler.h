#pragma once
// The UI crawler: taps every interactable button of every screen state a player can reach from the
// splash, breadth first, headless and deterministic (a fresh in-memory store, the same seed, the
// fixed clock), and reports what it found.
//
// A state is the active scene and its set of active panels (objects named "...Panel", "...Popup",
// "...Notice", "...Root", "...Screen", "PanelMain", "BlackOut" and "GamePlayUI", by their paths).
// After each tap the game runs until the state has held for a second with a button to press
// (at most kMaxSettleSeconds), so timed panels (loading, banners, the objectives) have come and
// gone. Every state is reached again for each of its taps by replaying its tap path from the
// splash in a fresh world, so a state is the same whoever reaches it.
//
// Failures: a dead button (a tap after which nothing differs: no panel, scene, stored key,
// analytics event, sound, text, picture or object shown or hidden, beyond what the same state
// left alone for as long shows: a count-up, a clock), a trap (an explored state from
// which no tap path leads back to the main menu's home panel), and an error line in the log.
// The controls a finger holds (fire, jump, ...) are read by the kit, not UI actions, and are not tapped.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace driver {

class Crawler {
 public:
  enum class Store {
    Fresh,     // a new player
    Unlocked,  // everything bought and unlocked, a million in cash
  };
  struct Options {
    Store store = Store::Fresh;
    uint64_t seed = 1;
    int maxStates = 1000;  // states explored at most (the rest are listed, not tapped)
    int maxTaps = 20000;   // buttons tapped at most
    std::ostream* progress = nullptr;  // one line per state explored, when set
  };
  struct State {
    std::string scene;
    std::vector<std::string> panels;  // paths, sorted
    std::vector<std::string> path;    // button addresses tapped from the splash, in order
    bool explored = false;
    bool home = false;                // the main menu's home panel shows
  };
  struct Report {
    std::vector<State> states;        // in the order found
    int buttonsTapped = 0;
    int replays = 0;
    bool budgetReached = false;
    std::vector<std::string> deadButtons;  // "<state> :: <button>"
    std::vector<std::string> traps;        // state lines
    std::vector<std::string> errors;       // log error lines, with the tap path that led to them
    bool ok() const { return deadButtons.empty() && traps.empty() && errors.empty(); }
  };

  static constexpr double kMaxSettleSeconds = 12;  // headless seconds a tap may take to settle

  static Report run(const Options& options);
  // Runs `w` until its state held a second with a button to press (at most kMaxSettleSeconds):
  // what the crawler does after each tap, and the driver's `settle`. Returns the frames it ran.
  static int settle(engine::World& w);
  // One line of the states file: scene, tab, panels joined by ",", tab, the path joined by " > ".
  static std::string stateLine(const State& s);
  // The report for people: the figures, then every failure on its own line.
  static void print(const Report& r, const char* storeName, std::ostream& out);
  // `fpsgame --crawl FILE`: both stores, the states of both written to FILE: the fresh store's one a
  // line (stateLine), then the unlocked store's states not already listed, each as a comment line
  // "# unlocked store: " + stateLine (their taps replay only on that store). Exit 0 when neither
  // found a failure, else 1.
  static int main(const std::string& statesFile, uint64_t seed, std::ostream& out, std::ostream& err);
};

}  // namespace driver
