/*
 * Loads the payment amounts from economy.json and turns counts of kills, head shots, coin packs
 * and seconds into cash. load() reads the whole document through one DataReader and hands back a
 * value only if that reader met no failure. current() keeps one value per world, filled by the
 * first call or beforehand by use(), and the calculations are const methods on it. Their integer
 * products and sums saturate, so large counts stop at the limit instead of wrapping.
 */
#include "progress/Economy.h"

#include <cstdlib>

#include "platform/engine/DataReader.h"
#include "platform/engine/World.h"
#include "progress/Money.h"
#include "progress/Saturating.h"
#include "progress/StoredIndex.h"
#include "progress/StoredKeys.h"

namespace game {

// Empty until the first current() or use() in a world, which is how current() knows that it still
// has to read the file.
engine::WorldStatic<std::optional<Economy>> Economy::current_;

namespace {

constexpr long long kMaxPayment = 1000000;  // cash: no single payment of the file above this

// A list of rewards, each within limits and none below the one before (a later level pays at
// least as much).
std::vector<int> rewardList(engine::DataReader& r, const nlohmann::json& list, const std::string& path, std::size_t count) {
  std::vector<int> out;
  // A count of 0 accepts any length, as the level list does; otherwise the length must match
  // exactly, as for a chapter's kLevelCount rewards.
  if (!list.is_array() || (count && list.size() != count)) {
    r.fail(path, count ? "must be a list of " + std::to_string(count) + " rewards" : "must be a list of rewards");
    return out;
  }
  // Only reachable with a count of 0, since an exact count has already turned an empty list away.
  if (list.empty()) r.fail(path, "needs at least 1 entry (has 0)");
  for (std::size_t i = 0; i < list.size() && r.ok(); ++i) {
    const std::string p = engine::DataReader::at(path, i);
    const int v = r.integerAt(list[i], p, 0, kMaxPayment);
    // Equal neighbours pass: 100, 100, 250 is accepted, while 100, 90 fails at its second entry.
    // ok() is tested first so that a value from a failed read is not compared.
    if (r.ok() && !out.empty() && v < out.back())
      r.fail(p, "must not be below the level before (" + std::to_string(out.back()) + ")");
    out.push_back(v);
  }
  return out;
}

}  // namespace

// With killCash 50 and cashPerSecondLeft 2, 12 kills and a clock of 1:30 give killsCash 600,
// timeBonus 180 and credited 780.
Economy::ChapterResult Economy::chapterResult(int kills, int headShots, int coinPacks, float minutesLeft,
                                              int wholeSecondsLeft) const {
  ChapterResult r;
  r.kills = kills;
  r.killsCash = saturatingMul(kills, killCash);
  r.headShotsCash = saturatingMul(headShots, headShotCash);
  r.coinsCash = saturatingMul(coinPacks, coinCash);
  // The two arguments are parts of one clock reading, so minutesLeft must hold whole minutes: 8
  // and 40 make 520 seconds. A fraction in it would count seconds twice.
  r.timeBonusShown = (minutesLeft * 60 + float(wholeSecondsLeft)) * float(cashPerSecondLeft);
  r.timeBonus = int(r.timeBonusShown);
  // Head shots and coin packs are reported but left out here, because they were paid as they
  // happened and would otherwise be paid twice.
  r.credited = saturatingAdd(r.killsCash, r.timeBonus);
  return r;
}

int Economy::missionTotal(int headShots, int coinPacks, int resultCash) const {
  // With coinCash 100 and headShotCash 50, 3 packs, 4 head shots and a result of 700 make 300 +
  // 200 + 700 = 1200.
  return saturatingAdd(saturatingAdd(saturatingMul(coinPacks, coinCash), saturatingMul(headShots, headShotCash)), resultCash);
}

int Economy::doubledTotal(int total) const { return saturatingMul(total, 2); }

int Economy::moreCoinsPercent(int talentLevel) const { return saturatingMul(talentLevel, moreCoinsPercentPerTalentLevel); }

// The division comes first and drops the remainder, so only whole hundreds earn a bonus: 10
// percent of 1250 pays 10 x 12 = 120, and a result below 100 pays 0.
int Economy::moreCoinsBonus(int percent, int resultCash) const { return saturatingMul(percent, resultCash / 100); }

const std::vector<int>& Economy::chapterRewards(int environment) const {
  static const std::vector<int> none;
  // Without this return the upper bound below would be -1. Callers must be ready for an empty
  // list, which is what an economy that failed to load gives them.
  if (levelRewards.empty()) return none;
  return levelRewards[std::size_t(clampIndex(environment, 0, int(levelRewards.size()) - 1, "Economy", "environment"))];
}

const Economy::Purchase& Economy::purchase(const std::string& id) const {
  static const Purchase none;
  // find() leaves the map untouched for an unknown id, and the shared all-zero Purchase lets
  // callers read the amounts without a null check.
  auto it = purchases.find(id);
  return it == purchases.end() ? none : it->second;
}

std::string Economy::withAmount(std::string text, long long amount) {
  static const std::string kMark = "{amount}";
  const std::string number = std::to_string(amount);
  // The search resumes behind the inserted number, so replaced text is not scanned again. The
  // number goes in without commas; grouped() is the one that adds them.
  for (std::size_t at = text.find(kMark); at != std::string::npos; at = text.find(kMark, at + number.size()))
    text.replace(at, kMark.size(), number);
  return text;
}

std::string Economy::grouped(long long amount) {
  const std::string digits = std::to_string(amount);
  const std::size_t sign = amount < 0 ? 1 : 0;
  std::string out(digits, 0, sign);
  for (std::size_t i = sign; i < digits.size(); ++i) {
    // A comma goes before a digit when the digits left, itself included, are a multiple of three:
    // in 20000 that is the third digit. The test against sign keeps a comma from leading, so -100
    // does not become "-,100".
    if (i > sign && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

int Economy::levelListReward(int levelReward, int headShots, int kills) const {
  // The kill product is taken in 64 bits, where two ints cannot overflow. With a level reward of
  // 500, 4 head shots at 20, 10 kills at 5 and a bonus of 100, the sum is 730.
  return saturatingAdd(saturatingAdd(saturatingAdd(levelReward, saturatingMul(headShots, listHeadShotCash)),
                                     int64_t(kills) * listKillCash),
                       listCompletionBonus);
}

std::optional<Economy> Economy::load(const std::string& path, std::string& error) {
  std::string text;
  if (!engine::DataReader::readFile(path, text, error)) return std::nullopt;
  std::optional<nlohmann::json> doc = engine::DataReader::parseObject(text, path, error);
  if (!doc) return std::nullopt;
  engine::DataReader r(path);
  Economy e;
  e.headShotCash = r.integer(*doc, "", "headShotCash", 0, kMaxPayment);
  e.coinCash = r.integer(*doc, "", "coinCash", 0, kMaxPayment);
  if (const nlohmann::json* c = r.object(*doc, "", "chapter")) {
    e.killCash = r.integer(*c, "chapter", "killCash", 0, kMaxPayment);
    e.cashPerSecondLeft = r.integer(*c, "chapter", "cashPerSecondLeft", 0, 10000);
    e.moreCoinsPercentPerTalentLevel = r.integer(*c, "chapter", "moreCoinsPercentPerTalentLevel", 0, 100);
    // Exactly one list per environment, each with kLevelCount entries, so a loaded economy can be
    // indexed by any valid environment and level.
    if (const nlohmann::json* lists = r.arrayBetween(*c, "chapter", "levelRewards", kEnvironmentCount, kEnvironmentCount))
      for (std::size_t i = 0; i < lists->size() && r.ok(); ++i)
        e.levelRewards.push_back(rewardList(r, (*lists)[i], engine::DataReader::at("chapter.levelRewards", i), kLevelCount));
  }
  if (const nlohmann::json* l = r.object(*doc, "", "levelList")) {
    e.listKillCash = r.integer(*l, "levelList", "killCash", 0, kMaxPayment);
    e.listHeadShotCash = r.integer(*l, "levelList", "headShotCash", 0, kMaxPayment);
    e.listCompletionBonus = r.integer(*l, "levelList", "completionBonus", 0, kMaxPayment);
    if (const nlohmann::json* rewards = r.member(*l, "levelList", "levelRewards"))
      e.listLevelRewards = rewardList(r, *rewards, "levelList.levelRewards", 0);
  }
  if (const nlohmann::json* v = r.object(*doc, "", "rewards")) {
    const std::pair<const char*, int*> payments[] = {
        {"mainMenuVideoCash", &e.mainMenuVideoCash},   {"weaponScreenVideoCash", &e.weaponScreenVideoCash},
        {"cashPlusVideoCash", &e.cashPlusVideoCash},   {"storeVideoCash", &e.storeVideoCash},
        {"topBarVideoCash", &e.topBarVideoCash},       {"bundlesVideoCash", &e.bundlesVideoCash},
        {"bundlesThreeVideosCash", &e.bundlesThreeVideosCash}, {"freeClaimCash", &e.freeClaimCash},
    };
    for (const auto& [key, into] : payments) *into = r.integer(*v, "rewards", key, 0, kMaxPayment);
    if (const nlohmann::json* list = r.array(*v, "rewards", "cashKitVideoCash", 1))
      for (std::size_t i = 0; i < list->size() && r.ok(); ++i)
        e.cashKitVideoCash.push_back(r.integerAt((*list)[i], engine::DataReader::at("rewards.cashKitVideoCash", i), 0, kMaxPayment));
  }
  if (const nlohmann::json* days = r.arrayBetween(*doc, "", "dailyRewards", kDailyRewardDays, kDailyRewardDays))
    for (std::size_t i = 0; i < days->size() && r.ok(); ++i) {
      const std::string p = engine::DataReader::at("dailyRewards", i);
      DayReward day;
      day.key = r.text((*days)[i], p, "key", true);  // an empty key: that day pays nothing
      day.amount = r.integer((*days)[i], p, "amount", 0, kMaxPayment);
      e.dailyRewards.push_back(day);
    }
  if (const nlohmann::json* products = r.object(*doc, "", "purchases")) {
    for (auto it = products->begin(); it != products->end() && r.ok(); ++it) {
      const std::string p = "purchases." + it.key();
      if (!it->is_object()) {
        r.fail(p, "must be an object");
        break;
      }
      Purchase paid;
      const std::pair<const char*, int*> parts[] = {
          {"cash", &paid.cash}, {"grenades", &paid.grenades}, {"medicKits", &paid.medicKits}};
      // These parts are optional: an absent one keeps its 0, which means it pays nothing.
      for (const auto& [key, into] : parts)
        if (it->contains(key)) *into = r.integer(*it, p, key, 0, kMaxPayment);
      if (it->contains("weapon")) paid.weapon = r.integer(*it, p, "weapon", 1, keys::kWeaponCount);
      // Unknown fields are refused so that a misspelt one, such as "grenade", stops the load
      // instead of silently paying nothing.
      for (auto field = it->begin(); field != it->end() && r.ok(); ++field)
        if (field.key() != "cash" && field.key() != "grenades" && field.key() != "medicKits" && field.key() != "weapon")
          r.fail(p + "." + field.key(), "is not a payment (cash, grenades, medicKits or weapon)");
      if (r.ok() && !paid.cash && !paid.grenades && !paid.medicKits && !paid.weapon)
        r.fail(p, "pays nothing (give cash, grenades, medicKits or a weapon)");
      e.purchases[it.key()] = paid;
    }
  }
  if (const nlohmann::json* items = r.object(*doc, "", "items")) {
    const std::pair<const char*, int*> gifts[] = {
        {"shopGrenadePack", &e.shopGrenadePack},         {"shopMedicKitPack", &e.shopMedicKitPack},
        {"firstShopVisitGrenades", &e.firstShopVisitGrenades}, {"firstShopVisitMedicKits", &e.firstShopVisitMedicKits},
        {"giftGrenades", &e.giftGrenades},               {"giftMedicKits", &e.giftMedicKits},
    };
    for (const auto& [key, into] : gifts) *into = r.integer(*items, "items", key, 0, 1000);
    // Only the two shop packs must be above 0; the first-visit and gift amounts may be 0. The ok()
    // test keeps a failed read from being reported as a zero pack.
    if (r.ok() && (!e.shopGrenadePack || !e.shopMedicKitPack))
      r.fail(!e.shopGrenadePack ? "items.shopGrenadePack" : "items.shopMedicKitPack", "must be at least 1 (a purchase gives something)");
  }
  // The one exit for field errors: the reads above may leave partly filled values in e, which are
  // dropped here.
  if (!r.ok()) {
    error = r.error();
    return std::nullopt;
  }
  return e;
}

std::string Economy::defaultPath() {
  const char* dir = std::getenv("FPS_DATA_DIR");
  // A variable that is set but empty counts as unset, which keeps the path from becoming
  // "/economy.json".
  return std::string(dir && *dir ? dir : FPS_DATA_DIR) + "/economy.json";
}

const Economy& Economy::current() {
  std::optional<Economy>& slot = current_.get();
  if (!slot) {
    std::string error;
    slot = load(defaultPath(), error);
    if (!slot) {
      engine::World::current().log().error("Economy: " + error + "; missions pay nothing");
      // Storing the zero economy fills the slot, so a bad file is read and logged once per world
      // and not on each call.
      slot = Economy{};
    }
  }
  return *slot;
}

// Called before the first current(), this keeps the file from being read. It replaces the whole
// value, so references from purchase() or chapterRewards() must not be held across it.
void Economy::use(const Economy& economy) { current_ = economy; }

}  // namespace game
