/*
 * Turns five JSON files into one SelectionData and rejects values that are out of range or
 * disagree with each other. load joins the paths and texts of the files into a cache key, and
 * loadUncached does the real work by passing each text to parse. parse picks the parser for that
 * file, which fills only its own part of the shared object. The parsers report problems through
 * one DataReader, and its ok() state decides whether the result counts.
 */
#include "scenes/SelectionData.h"

#include "platform/engine/ParsedFileCache.h"

#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "progress/StoredIndex.h"
#include "progress/StoredKeys.h"
#include "scenes/ChapterData.h"
#include "platform/engine/DataReader.h"

namespace scenes {
namespace {

using json = nlohmann::json;

constexpr long long kMaxPrice = 2147483647;  // cash is a 32-bit count

// The same count is given as lower and upper bound, so the list must have exactly one entry per
// environment. Clearing first makes a second parse into the same object replace the entries
// instead of adding to them.
void parseLevels(engine::DataReader& r, const json& doc, SelectionData& d) {
  d.environments.clear();
  const json* envs = r.arrayBetween(doc, "", "environments", game::kEnvironmentCount, game::kEnvironmentCount);
  // A null list skips the loop before its size is read. After an entry with a problem r.ok() ends
  // the loop; that entry is still pushed, so the vector is only meaningful when parse returns
  // true.
  for (std::size_t i = 0; envs && i < envs->size() && r.ok(); ++i) {
    const std::string p = engine::DataReader::at("environments", i);
    SelectionData::Environment e;
    e.threshold = r.integer((*envs)[i], p, "threshold", 0, 120);
    e.description = r.text((*envs)[i], p, "description");
    e.levelBox = r.text((*envs)[i], p, "levelBox");
    d.environments.push_back(e);
  }
}

void parseTeam(engine::DataReader& r, const json& doc, SelectionData& d) {
  d.members.clear();
  const json* list = r.arrayBetween(doc, "", "members", SelectionData::kMembers, SelectionData::kMembers);
  std::set<std::string> names;
  for (std::size_t i = 0; list && i < list->size() && r.ok(); ++i) {
    const std::string p = engine::DataReader::at("members", i);
    const json& m = (*list)[i];
    SelectionData::Member x;
    x.name = r.text(m, p, "name");
    x.price = r.integer(m, p, "price", 0, kMaxPrice);
    x.health = r.fraction(m, p, "health");
    x.damage = r.fraction(m, p, "damage");
    x.fireRate = r.fraction(m, p, "fireRate");
    x.accuracy = r.fraction(m, p, "accuracy");
    // insert returns false in second when the name is already in the set. Testing r.ok() first
    // keeps a name that failed to read from being reported as a duplicate too.
    if (r.ok() && !names.insert(x.name).second) r.fail(p + ".name", "\"" + x.name + "\" is used twice (it is the ownership key)");
    d.members.push_back(x);
  }
  // r.ok() must be tested before the index: it means the list had its full kMembers entries, so
  // members[0] exists. A failure here also makes the next check skip itself.
  if (r.ok() && d.members[0].name != "Phoniex") r.fail("members[0].name", "must be \"Phoniex\", the member owned from the start");
  if (r.ok() && d.members[0].price != 0) r.fail("members[0].price", "must be 0 (the first member is free)");
}

void parseTalents(engine::DataReader& r, const json& doc, SelectionData& d) {
  d.talents.clear();
  d.upgradePrices.clear();
  const json* list = r.arrayBetween(doc, "", "talents", SelectionData::kTalents, SelectionData::kTalents);
  for (std::size_t i = 0; list && i < list->size() && r.ok(); ++i) {
    const std::string p = engine::DataReader::at("talents", i);
    const json& t = (*list)[i];
    SelectionData::Talent x;
    x.name = r.text(t, p, "name");
    x.popupName = r.text(t, p, "popupName");
    x.message = r.text(t, p, "message");
    x.sprite = r.text(t, p, "sprite");
    // Both arrays have one number per talent level, so one loop reads them. The key selects the
    // vector to fill and also goes into the path given for a bad number.
    for (const char* key : {"levelValues", "combat"}) {
      auto& out = std::string(key) == "combat" ? x.combat : x.levelValues;
      const json* vals = r.arrayBetween(t, p, key, SelectionData::kTalentLevels, SelectionData::kTalentLevels);
      for (std::size_t k = 0; vals && k < vals->size(); ++k)
        out.push_back(r.integerAt((*vals)[k], engine::DataReader::at(engine::DataReader::join(p, key), k), 0, 100000));
    }
    d.talents.push_back(x);
  }
  // One ladder serves all talents together, so it is read from the top of the document and not
  // from each talent. Its 24 steps are 6 talents times 4 upgrades, from level 0 up to level 4.
  const json* prices = r.arrayBetween(doc, "", "upgradePrices", SelectionData::kLadderSteps, SelectionData::kLadderSteps);
  for (std::size_t k = 0; prices && k < prices->size(); ++k)
    d.upgradePrices.push_back(r.integerAt((*prices)[k], engine::DataReader::at("upgradePrices", k), 0, kMaxPrice));
}

void parseWeapons(engine::DataReader& r, const json& doc, SelectionData& d) {
  d.weapons.clear();
  // Every weapon the store keeps an ownership key for, in display order.
  const json* list = r.arrayBetween(doc, "", "weapons", game::keys::kWeaponCount, game::keys::kWeaponCount);
  std::set<int> numbers;
  for (std::size_t i = 0; list && i < list->size() && r.ok(); ++i) {
    const std::string p = engine::DataReader::at("weapons", i);
    const json& w = (*list)[i];
    SelectionData::Weapon x;
    x.number = r.integer(w, p, "number", 1, game::keys::kWeaponCount);
    x.name = r.text(w, p, "name");
    // The ownership key is looked up only after the number has passed its range check. The file
    // therefore cannot rename a weapon without breaking the match with its stored key.
    if (r.ok() && x.name != game::keys::WeaponOwned(x.number).name)
      r.fail(p + ".name", "must be \"" + game::keys::WeaponOwned(x.number).name + "\", the key of weapon " + std::to_string(x.number));
    // Together with the exact list length and the range of number, refusing repeats proves that
    // every weapon is present. With 17 entries numbered 1 to 17, a second 5 would have to leave
    // some other number out.
    if (r.ok() && !numbers.insert(x.number).second) r.fail(p + ".number", "weapon " + std::to_string(x.number) + " is listed twice");
    x.itemIndex = r.integer(w, p, "itemIndex", 0, 1000);
    x.price = r.integer(w, p, "price", 0, kMaxPrice);
    x.description = r.text(w, p, "description");
    x.mobility = r.fraction(w, p, "mobility");
    d.weapons.push_back(x);
  }
  // Weapon 1 is somewhere in the list by now; this fixes its place at the front, because the
  // vector keeps the order of the file.
  if (r.ok() && d.weapons[0].number != 1) r.fail("weapons[0].number", "must be 1 (the free starting weapon comes first)");
  if (r.ok() && d.weapons[0].price != 0) r.fail("weapons[0].price", "must be 0 (the starting weapon is free)");
}

// Nothing needs clearing here, as each field is a single value that gets overwritten.
void parseShop(engine::DataReader& r, const json& doc, SelectionData& d) {
  d.shop.grenadePrice = r.integer(doc, "", "grenadePrice", 0, kMaxPrice);
  d.shop.medicKitPrice = r.integer(doc, "", "medicKitPrice", 0, kMaxPrice);
  d.shop.grenadeDescription = r.text(doc, "", "grenadeDescription");
  d.shop.medicKitDescription = r.text(doc, "", "medicKitDescription");
}

}  // namespace

// Paths are relative to the data folder. The switch has no default, so a compiler can warn when a
// new File value lacks a case; the empty string after it only satisfies the return type.
const char* SelectionData::fileName(File which) {
  switch (which) {
    case File::Levels: return "menu/levels.json";
    case File::Team: return "menu/team.json";
    case File::Talents: return "menu/talents.json";
    case File::Weapons: return "weapons.json";
    case File::Shop: return "menu/shop.json";
  }
  return "";
}

std::string SelectionData::defaultDir() { return ChapterData::dataDir(); }

// Writes straight into the caller's object, so after false that file's part may be cleared or half
// filled. Callers should drop the object then, as loadUncached does.
bool SelectionData::parse(File which, const std::string& text, const std::string& file, SelectionData& into, std::string& error) {
  std::optional<json> parsed = engine::DataReader::parseObject(text, file, error);
  if (!parsed) return false;
  const json& doc = *parsed;
  engine::DataReader r(file);
  switch (which) {
    case File::Levels: parseLevels(r, doc, into); break;
    case File::Team: parseTeam(r, doc, into); break;
    case File::Talents: parseTalents(r, doc, into); break;
    case File::Weapons: parseWeapons(r, doc, into); break;
    case File::Shop: parseShop(r, doc, into); break;
  }
  if (!r.ok()) {
    error = r.error();
    return false;
  }
  return true;
}

namespace {
// Reads and parses the files in a fixed order and gives up at the first failure, so the caller
// gets all five parts or none.
std::optional<SelectionData> loadUncached(const std::string& dir, std::string& error) {
  using File = SelectionData::File;
  SelectionData d;
  for (File f : {File::Levels, File::Team, File::Talents, File::Weapons, File::Shop}) {
    const std::string path = dir + "/" + SelectionData::fileName(f);
    std::string text;
    if (!engine::DataReader::readFile(path, text, error)) return std::nullopt;
    if (!SelectionData::parse(f, text, path, d, error)) return std::nullopt;
  }
  return d;
}
}  // namespace

std::optional<SelectionData> SelectionData::load(const std::string& dir, std::string& error) {
  // Read at start-up for the check and again by every build of the menu: parsed once per set of
  // texts. The key is every file's path and text; a file that cannot be read is left to the
  // uncached load, so problems are reported in the order it finds them.
  std::string key, text, readError;
  for (File f : {File::Levels, File::Team, File::Talents, File::Weapons, File::Shop}) {
    const std::string path = dir + "/" + fileName(f);
    // readError is dropped on purpose: the uncached load meets the problem itself and writes it to
    // error, or reports an earlier file's bad value first.
    if (!engine::DataReader::readFile(path, text, readError)) return loadUncached(dir, error);
    // The zero character marks where each path and text ends. Without it, "ab" then "c" and "a"
    // then "bc" would both give "abc".
    key.append(path).push_back('\0');
    key.append(text).push_back('\0');
  }
  // An edit to any of the five files changes key even though dir stays the same, so the old result
  // no longer matches.
  return engine::ParsedFileCache<SelectionData>::get(dir, key, error, [&](std::string& e) { return loadUncached(dir, e); });
}

}  // namespace scenes
