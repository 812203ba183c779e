/*
 * Turns the weapons JSON into a checked table and keeps one per world. A call to of() returns the
 * world's table if it has one; otherwise load reads the file, parse looks in a cache by file and
 * text, and parseUncached does the checking. The DataReader records a failure instead of throwing,
 * so the parser tests ok() before it relies on a value and throws once at the end.
 */
#include "kit/fpskit/WeaponTable.h"

#include <cstdlib>
#include <memory>
#include <optional>
#include <stdexcept>

#include "platform/engine/DataReader.h"
#include "platform/engine/ParsedFileCache.h"
#include "platform/engine/World.h"

namespace fpskit {
namespace {

using engine::DataReader;
using json = DataReader::json;

constexpr int kMaxWeapons = 1000;
// Low enough that an accepted count fits the int fields it is stored in.
constexpr long long kMaxCount = 1'000'000;  // rounds, pellets
constexpr float kMaxValue = 1e6f;

// A value that must be above 0 (a rate, a range): zero is refused by name.
float positive(DataReader& r, const json& obj, const std::string& at, const char* key) {
  float f = r.floatNumber(obj, at, key, 0, kMaxValue);
  // The range given above lets 0 through, so zero needs its own test. Asking ok() first avoids
  // raising this message after an earlier failure.
  if (r.ok() && f == 0) r.fail(DataReader::join(at, key), "must be above 0");
  return f;
}

float nonNegative(DataReader& r, const json& obj, const std::string& at, const char* key) {
  return r.floatNumber(obj, at, key, 0, kMaxValue);
}

}  // namespace

WeaponTable WeaponTable::parseUncached(const std::string& text, const std::string& file) {
  std::string error;
  std::optional<json> doc = DataReader::parseObject(text, file, error);
  if (!doc) throw std::runtime_error(error);
  DataReader r(file, {.objectBeforeKey = true});
  WeaponTable t;
  const json* list = r.array(*doc, "", "weapons", 1, kMaxWeapons);
  // Sized before the loop because records are stored by number, not in file order.
  if (list) t.weapons_.resize(list->size());
  std::vector<bool> seen(t.weapons_.size(), false);
  for (std::size_t i = 0; list && i < list->size() && r.ok(); ++i) {
    const json& w = (*list)[i];
    const std::string at = DataReader::at("weapons", i);
    WeaponStats s;
    // Numbers must lie within the list's size and repeats are refused, so a list that passes fills
    // every slot: 3 records must carry 1, 2 and 3, in any order.
    s.number = r.integer(w, at, "number", 1, static_cast<long long>(list->size()));
    // ok() has to come first: after a failed read the number may be out of range, and so would the
    // index.
    if (r.ok() && seen[std::size_t(s.number - 1)])
      r.fail(at + ".number", "weapon " + std::to_string(s.number) + " is listed twice");
    s.name = r.text(w, at, "name");
    s.damage = positive(r, w, at, "damage");
    s.range = positive(r, w, at, "range");
    s.spread = nonNegative(r, w, at, "spread");
    s.pellets = r.integer(w, at, "pellets", 1, kMaxCount);
    s.roundsPerClip = r.integer(w, at, "roundsPerClip", 1, kMaxCount);
    s.ammo = r.integer(w, at, "ammo", 0, kMaxCount);
    s.maxAmmo = r.integer(w, at, "maxAmmo", 1, kMaxCount);
    if (r.ok() && s.ammo > s.maxAmmo) r.fail(at + ".ammo", "exceeds maxAmmo");
    s.fireRate = positive(r, w, at, "fireRate");
    s.reloadTime = nonNegative(r, w, at, "reloadTime");
    s.force = nonNegative(r, w, at, "force");
    // Leaves before the two writes below, so they never index with a number that failed its check.
    if (!r.ok()) break;
    seen[std::size_t(s.number - 1)] = true;
    t.weapons_[std::size_t(s.number - 1)] = s;
  }

  // Reached even when a weapon has failed, but no partly filled table gets out, because the ok()
  // check below throws.
  if (const json* g = r.object(*doc, "", "grenade")) {
    t.grenade_.damage = positive(r, *g, "grenade", "damage");
    t.grenade_.radius = positive(r, *g, "grenade", "radius");
    t.grenade_.force = nonNegative(r, *g, "grenade", "force");
    t.grenade_.fuse = positive(r, *g, "grenade", "fuse");
    t.grenade_.throwSpeed = positive(r, *g, "grenade", "throwSpeed");
    t.grenade_.ammo = r.integer(*g, "grenade", "ammo", 0, kMaxCount);
    t.grenade_.maxAmmo = r.integer(*g, "grenade", "maxAmmo", 1, kMaxCount);
    t.grenade_.fireRate = positive(r, *g, "grenade", "fireRate");
  }
  if (!r.ok()) throw std::runtime_error(r.error());
  return t;
}

WeaponTable WeaponTable::parse(const std::string& text, const std::string& file) {
  // Read at start-up for the check and again by every world: parsed once per text. A bad file
  // throws the same message each time.
  std::string error;
  // The cache expects failure as an empty optional plus a message, so the exception is caught
  // inside the lambda and raised again below with the same text.
  std::optional<WeaponTable> t = engine::ParsedFileCache<WeaponTable>::get(file, text, error, [&](std::string& e) -> std::optional<WeaponTable> {
    try {
      return parseUncached(text, file);
    } catch (const std::runtime_error& x) {
      e = x.what();
      return std::nullopt;
    }
  });
  if (!t) throw std::runtime_error(error);
  return std::move(*t);
}

WeaponTable WeaponTable::load(const std::string& path) {
  std::string text, error;
  if (!DataReader::readFile(path, text, error)) throw std::runtime_error(error);
  return parse(text, path);
}

std::string WeaponTable::defaultPath() {
  // A variable set to an empty string counts as unset.
  if (const char* dir = std::getenv("FPS_DATA_DIR"); dir && *dir) return std::string(dir) + "/weapons.json";
  return std::string(FPS_DATA_DIR) + "/weapons.json";
}

const WeaponTable& WeaponTable::of(engine::World& world) {
  if (auto* t = world.service<WeaponTable>()) return *t;
  auto t = std::make_shared<WeaponTable>(load(defaultPath()));
  // The world must hold the table from here on: the local pointer ends with this call, and the
  // returned reference is good only while the service stays. A failed load throws before this
  // line, so the next call tries again.
  world.setService<WeaponTable>(t);
  return *t;
}

const WeaponStats& WeaponTable::weapon(int number) const {
  // Refusing 0 also keeps number - 1 from becoming a huge unsigned index.
  if (number < 1 || number > count()) throw std::out_of_range("weapon number " + std::to_string(number));
  return weapons_[std::size_t(number - 1)];
}

}  // namespace fpskit
