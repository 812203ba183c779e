#pragma once
// The designer data of the menu's selection screens, read from the data folder and checked
// before the menu scene is built: a bad value gives one line naming the file and the field.
//   menu/levels.json   environments: unlock threshold (summed open levels), description, level-box sprite
//   menu/team.json     the three companions (the chapters' names, in their order; the first free)
//   menu/talents.json  the six talents (names, texts, bonus and combat increment per level 0..4) and
//                      the shared price ladder
//   weapons.json       the one record of each weapon, in display order; the menu reads its number
//                      (1..17, every weapon once), name (= ownership key), price, itemIndex,
//                      description and mobility 0..1 (the other stat bars come from the combat
//                      values, WeaponStatBars); the first is weapon 1 and free. Its combat values
//                      are the FPS kit's (fpskit::WeaponTable).
//   menu/shop.json     grenade and medical-kit prices, pack sizes and descriptions
// No price may be negative. Prices are cash.
#include <optional>
#include <string>
#include <vector>

namespace scenes {

class SelectionData {
 public:
  static constexpr int kMembers = 3;
  static constexpr int kTalents = 6;
  static constexpr int kTalentLevels = 5;   // levels 0..4
  static constexpr int kLadderSteps = 24;   // four levels of six talents

  struct Environment {
    int threshold = 0;       // summed open levels that open it (unused for environment 0)
    std::string description;
    std::string levelBox;    // sprite name of its level buttons
  };
  struct Member {
    std::string name;
    int price = 0;
    float health = 0, damage = 0, fireRate = 0, accuracy = 0;  // 0..1
  };
  struct Talent {
    std::string name, popupName, message, sprite;
    std::vector<int> levelValues;  // percent, levels 0..4
    std::vector<int> combat;       // added when leaving levels 0..4
  };
  struct Weapon {
    int number = 1;          // in-mission weapon number
    std::string name;        // ownership key
    int itemIndex = 0;       // stored as "SelectedItem"
    int price = 0;
    std::string description;
    float mobility = 0;      // 0..1, the stat bar (the others: WeaponStatBars)
  };
  struct Shop {
    int grenadePrice = 0, medicKitPrice = 0;  // what one purchase gives is the economy's (items.shop...Pack)
    std::string grenadeDescription, medicKitDescription;
  };

  std::vector<Environment> environments;
  std::vector<Member> members;
  std::vector<Talent> talents;
  std::vector<int> upgradePrices;
  std::vector<Weapon> weapons;
  Shop shop;

  // All five files under the data folder `dir`; on failure nothing, and `error` is one line.
  static std::optional<SelectionData> load(const std::string& dir, std::string& error);
  // The data folder.
  static std::string defaultDir();

  // One file's text into `into` (its part only); false and `error` on a bad value. fileName() is
  // the file's path under the data folder.
  enum class File { Levels, Team, Talents, Weapons, Shop };
  static bool parse(File which, const std::string& text, const std::string& file, SelectionData& into, std::string& error);
  static const char* fileName(File which);
};

}  // namespace scenes
