#pragma once
// The game's economy: every payment of cash, grenades and medical kits, computed in one place
// from one designer file, data/economy.json: a mission's (kills, head shots, coin packs, the time
// bonus, the levels' completion rewards, the "more coins" talent, the double reward, the
// level-list mission's reward, the gift panel) and the ones outside missions (rewarded videos,
// the free claim, the daily rewards, what each real-money product pays, the grenade and kit
// shop's packs). The payers credit what these return and the panels show it, and every text that
// states an amount is built from it (withAmount, grouped); no payment number lives anywhere else.
//
//   const Economy& e = Economy::current();     // this world's, read from the file on first use
//   addCash(e.headShotCash);
//   Economy::ChapterResult r = e.chapterResult(kills, headShots, coinPacks, min, secd);
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/WorldStatic.h"

namespace game {

class Economy {
 public:
  // --- every mission ---
  int headShotCash = 0;  // paid at once for every head-shot kill
  int coinCash = 0;      // paid for every coin pack picked up
  // --- a chapter mission ---
  int killCash = 0;                        // the result: per enemy killed
  int cashPerSecondLeft = 0;               // the result: per whole second left on the clock
  int moreCoinsPercentPerTalentLevel = 0;  // the "more coins" talent adds this percent per level
  std::vector<std::vector<int>> levelRewards;  // [environment][level]: paid for completing it
  // --- the level-list mission ---
  int listKillCash = 0;          // per enemy killed in the level
  int listHeadShotCash = 0;      // per head-shot kill, on top of headShotCash paid at once
  int listCompletionBonus = 0;   // for every completed level
  std::vector<int> listLevelRewards;  // [level]: paid for completing it
  // --- rewarded videos watched to the end, and the free claim ---
  int mainMenuVideoCash = 0;          // the main menu's video button
  int weaponScreenVideoCash = 0;      // the weapon selection's video button
  int cashPlusVideoCash = 0;          // a cash-plus button's video
  int storeVideoCash = 0;             // the in-app store screen's video
  int topBarVideoCash = 0;            // the mission top bar's video
  int bundlesVideoCash = 0;           // the cash-bundles screen's one video
  int bundlesThreeVideosCash = 0;     // the cash-bundles screen's three videos
  int freeClaimCash = 0;              // the cash-bundles screen's free claim, once
  std::vector<int> cashKitVideoCash;  // the cash kit's video offers, by option
  // --- the daily rewards, one per day of the dialog, in order ---
  struct DayReward {
    std::string key;  // the stored key it credits: "Cash", "TotalGernades", "TotalMedicKits" (added
                      // to) or any other key (set to the amount, a weapon's key for example)
    int amount = 0;
  };
  static constexpr int kDailyRewardDays = 7;  // the dialog's seven day tiles
  std::vector<DayReward> dailyRewards;
  // --- real-money products: what each pays, by product id (the catalogue names and prices them) ---
  struct Purchase {
    int cash = 0;
    int grenades = 0;
    int medicKits = 0;
    int weapon = 0;  // a weapon number it unlocks, 0 none
  };
  std::map<std::string, Purchase> purchases;
  // --- grenades and medical kits given in the game ---
  int shopGrenadePack = 0;          // grenades one cash purchase in the grenade and kit shop gives
  int shopMedicKitPack = 0;         // medical kits one such purchase gives
  int firstShopVisitGrenades = 0;   // given the first time the shop opens
  int firstShopVisitMedicKits = 0;
  int giftGrenades = 0;             // the mission gift panel's video, when the gift is a grenade
  int giftMedicKits = 0;            // ... when it is a medical kit

  // A chapter mission's result, as the outcome panels show it.
  struct ChapterResult {
    int kills = 0;
    int killsCash = 0;       // kills x killCash
    int headShotsCash = 0;   // head shots x headShotCash, paid as they happened
    int coinsCash = 0;       // coin packs x coinCash, paid as they were picked up
    float timeBonusShown = 0;  // the time bonus as the panel writes it
    int timeBonus = 0;       // whole seconds left x cashPerSecondLeft
    int credited = 0;        // what the result itself pays: killsCash + timeBonus
  };
  // `minutesLeft` and `wholeSecondsLeft` are the clock's (8 and 40 for 8:40).
  ChapterResult chapterResult(int kills, int headShots, int coinPacks, float minutesLeft, int wholeSecondsLeft) const;
  // Everything the mission earned: what was paid as it happened plus the result paid so far
  // (`resultCash`). The complete panel's total; a double reward pays it once more.
  int missionTotal(int headShots, int coinPacks, int resultCash) const;
  // What the double-reward panel shows: the total paid twice.
  int doubledTotal(int total) const;
  // The "more coins" talent at `talentLevel` (1..4): its percent, and the bonus it pays on the result.
  int moreCoinsPercent(int talentLevel) const;
  int moreCoinsBonus(int percent, int resultCash) const;
  // The reward of chapter `environment`'s level `level` (0-based; past the list: the last entry).
  const std::vector<int>& chapterRewards(int environment) const;
  // A completed level-list level: its own reward plus head shots, kills and the bonus.
  int levelListReward(int levelReward, int headShots, int kills) const;

  // What product `id` pays; nothing for an id the file does not list.
  const Purchase& purchase(const std::string& id) const;
  // `text` with every "{amount}" replaced by `amount` ("+{amount} Cash!" -> "+100 Cash!").
  static std::string withAmount(std::string text, long long amount);
  // `amount` with its thousands grouped by commas: 20000 -> "20,000".
  static std::string grouped(long long amount);

  // Reads and checks the file; nothing with one line naming the file and field when it is bad.
  static std::optional<Economy> load(const std::string& path, std::string& error);
  // $FPS_DATA_DIR/economy.json when that variable is set, else the build's data folder.
  static std::string defaultPath();
  // This world's economy: the one handed by use(), else the shipped file read on first use (a
  // file that does not load logs its error and pays nothing; the start-up check refuses it first).
  static const Economy& current();
  static void use(const Economy& economy);

 private:
  static engine::WorldStatic<std::optional<Economy>> current_;
};

}  // namespace game
