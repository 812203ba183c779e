#pragma once
// The front end's designer values (data/frontend.json): the splash and loading pictures, the
// loading tips, the menu's links, the quality labels, the texts of the menu's buttons and
// titles, the profile's name limit, the ranking's rivals and the daily rewards' labels (what each
// day pays is data/economy.json's). Read and validated whole at load: a bad value is one line
// naming the file and the field. A text may hold "{amount}", filled with the amount it states.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "progress/Economy.h"

namespace engine { class World; }

namespace scenes {

struct FrontendData {
  struct Rival {
    std::string name;
    std::string icon;  // sprite names
    std::string rank;
  };

  std::string splashSprite;
  std::vector<std::string> loadingBackgrounds;  // may be empty: no background is drawn
  std::vector<std::string> tips;                // may be empty: no tip is shown
  std::string privacyLink;
  std::string moreGamesLink;
  std::string storeHost;  // host of the app store's details page
  std::array<std::string, 3> qualityLabels;  // low, medium, high
  std::map<std::string, std::string> texts;  // button and title texts by widget name
  int playerNameLimit = 12;                  // characters
  std::vector<Rival> rivals;
  std::vector<std::string> rivalNames;
  // A daily reward's tile label by the stored key it credits ("Cash": "{amount} Cash").
  std::map<std::string, std::string> dailyRewardLabels;

  // The text for a widget; the widget's own name when the file gives none.
  const std::string& text(const std::string& widget) const;

  // A day's label with its amount filled in; empty when the file has no label for its key
  // (checkDailyRewards refuses that at start).
  std::string dailyRewardLabel(const game::Economy::DayReward& day) const;
  // The first daily reward of `economy` whose key has no label: one line naming file and field.
  std::string checkDailyRewards(const game::Economy& economy) const;

  static std::string pathFor();  // $FPS_DATA_DIR/frontend.json, else the build's data folder
  static bool load(const std::string& path, FrontendData& out, std::string& error);
  // Loads pathFor(); on a bad file logs the error in `w` and returns false (the app checks the
  // file before any scene is built, so a build meets a bad one only when it changed meanwhile).
  static bool loadShipped(engine::World& w, FrontendData& out);
};

}  // namespace scenes
