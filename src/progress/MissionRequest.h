#pragma once
// What a mission is asked to play: the environment and level, the mode, the player's weapon and
// companion, and the level-list mission's level and weapon. The screens of the menu write these
// choices to the store under their keys (level selection, mode selection, weapon and team
// selection); `fromStore` is the one place that reads them back, once per mission. The menu (or
// the bot, or a test) hands the request on with the scene load; the mission scene's builder
// receives it (the handed one, else the store's) and gives each of its components the copy it
// needs. No mission component reads these keys itself.
//
//   MissionRequest::hand(MissionRequest::fromStore());   // the menu, just before LoadScene
//   MissionRequest r = MissionRequest::receive();        // the builder: handed, else read now
//   r.settleMode("ChapterScene");                        // a mission stores a mode it can play
//   director.request = r;
#include <optional>
#include <string>

#include "platform/engine/WorldStatic.h"

namespace game {

struct MissionRequest {
  // --- the campaign's chapters ---
  int environment = 0;       // "SelectedEnvironment" clamped into 0..5: the scene "Chapter_" + (e + 1)
  int level = 0;             // e + "Level_Num" of that environment as stored: 0-based, the readers clamp it
  std::string mode = "No";   // "InfiniteMode" as stored: "No" the campaign, "Yes" the endless mode
  // --- the player's side ---
  int weapon = 0;            // "Selected_Gun": the weapon number raised at start
  bool trialWeapon = false;  // "TryWeapon" is 1: `weapon` is lent for this mission by a video
  int companion = 0;         // "TeamMember": the team member fighting alongside, as stored
  // --- the level-list mission ("GamePlay") ---
  int listLevel = 0;         // "SelectedLevel", 1-based as stored
  int listWeapon = 0;        // "SelectedItem", 1-based as stored
  bool listWeaponChosen = false;  // "SelectedItem" is present (a weapon screen wrote it)

  bool campaign() const { return mode == "No"; }
  bool endless() const { return mode == "Yes"; }
  // `level` clamped into 0..19 (one warning naming `who` and the key when it had to clamp): past
  // the last level (an environment finished) the last level is the one played.
  int levelIndex(const std::string& who) const;

  // The one read of the keys above (a stored environment outside 0..5 warns once, naming `who`).
  static MissionRequest fromStore(const std::string& who = "MissionRequest");
  // The level stored for `environment` (e + "Level_Num", as stored): what a mission of that
  // environment would be asked to play. fromStore reads the chosen environment's with it; the
  // campaign planner, the next chapter's.
  static int storedLevel(int environment);
  // "SelectedLevel" as stored now (1-based): the level list's choice, which its screen may change.
  static int storedListLevel();
  // A mission plays the campaign or the endless mode: a stored mode that is neither (a new player
  // who started from the menu's start button never had one written) is the campaign, and "No" is
  // stored (one info line naming `who`), so every later step of the mission knows its way.
  void settleMode(const std::string& who);

  // The request for the next mission scene built in this world: kept until a builder receives it.
  static void hand(const MissionRequest& request);
  // The handed request (taken, so it serves one build), else the store's read now.
  static MissionRequest receive(const std::string& who);

 private:
  static engine::WorldStatic<std::optional<MissionRequest>> handed_;
};

}  // namespace game
