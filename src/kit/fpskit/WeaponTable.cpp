#include "kit/fpskit/WeaponTable.h"

#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "platform/engine/JsonFile.h"
#include "platform/engine/ParsedFileCache.h"
#include "platform/engine/World.h"

namespace fpskit {
namespace {

using nlohmann::json;

[[noreturn]] void fail(const std::string& file, const std::string& field, const std::string& what) {
  throw std::runtime_error(file + ": " + field + ": " + what);
}

float number(const json& obj, const char* key, const std::string& file, const std::string& at, bool allowZero) {
  std::string field = at + "." + key;
  if (!obj.contains(key)) fail(file, field, "missing");
  const json& v = obj[key];
  if (!v.is_number()) fail(file, field, "expected a number");
  float f = v.get<float>();
  if (f < 0 || (!allowZero && f == 0)) fail(file, field, allowZero ? "must not be negative" : "must be above 0");
  return f;
}

int integer(const json& obj, const char* key, const std::string& file, const std::string& at, bool allowZero) {
  std::string field = at + "." + key;
  if (!obj.contains(key)) fail(file, field, "missing");
  const json& v = obj[key];
  if (!v.is_number_integer()) fail(file, field, "expected a whole number");
  long long i = v.get<long long>();
  if (i < 0 || (!allowZero && i == 0) || i > 1'000'000) fail(file, field, "out of range");
  return int(i);
}

}  // namespace

WeaponTable WeaponTable::parseUncached(const std::string& text, const std::string& file) {
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) fail(file, "(document)", "not valid JSON");
  if (!doc.is_object()) fail(file, "(document)", "expected an object");
  if (!doc.contains("weapons") || !doc["weapons"].is_array()) fail(file, "weapons", "expected an array");
  const json& list = doc["weapons"];
  if (list.size() != kWeaponCount) fail(file, "weapons", "expected " + std::to_string(kWeaponCount) + " weapons");

  WeaponTable t;
  t.weapons_.resize(kWeaponCount);
  std::vector<bool> seen(kWeaponCount, false);
  for (std::size_t i = 0; i < list.size(); ++i) {
    const json& w = list[i];
    std::string at = "weapons[" + std::to_string(i) + "]";
    if (!w.is_object()) fail(file, at, "expected an object");
    int n = integer(w, "number", file, at, false);
    if (n > kWeaponCount) fail(file, at + ".number", "must be 1 to 17");
    if (seen[std::size_t(n - 1)]) fail(file, at + ".number", "weapon " + std::to_string(n) + " is listed twice");
    seen[std::size_t(n - 1)] = true;
    WeaponStats s;
    s.number = n;
    if (!w.contains("name") || !w["name"].is_string() || w["name"].get<std::string>().empty())
      fail(file, at + ".name", "expected a non-empty text");
    s.name = w["name"].get<std::string>();
    s.damage = number(w, "damage", file, at, false);
    s.range = number(w, "range", file, at, false);
    s.spread = number(w, "spread", file, at, true);
    s.pellets = integer(w, "pellets", file, at, false);
    s.roundsPerClip = integer(w, "roundsPerClip", file, at, false);
    s.ammo = integer(w, "ammo", file, at, true);
    s.maxAmmo = integer(w, "maxAmmo", file, at, false);
    if (s.ammo > s.maxAmmo) fail(file, at + ".ammo", "exceeds maxAmmo");
    s.fireRate = number(w, "fireRate", file, at, false);
    s.reloadTime = number(w, "reloadTime", file, at, true);
    s.force = number(w, "force", file, at, true);
    t.weapons_[std::size_t(n - 1)] = s;
  }

  if (!doc.contains("grenade") || !doc["grenade"].is_object()) fail(file, "grenade", "expected an object");
  const json& g = doc["grenade"];
  t.grenade_.damage = number(g, "damage", file, "grenade", false);
  t.grenade_.radius = number(g, "radius", file, "grenade", false);
  t.grenade_.force = number(g, "force", file, "grenade", true);
  t.grenade_.fuse = number(g, "fuse", file, "grenade", false);
  t.grenade_.throwSpeed = number(g, "throwSpeed", file, "grenade", false);
  t.grenade_.ammo = integer(g, "ammo", file, "grenade", true);
  t.grenade_.maxAmmo = integer(g, "maxAmmo", file, "grenade", false);
  t.grenade_.fireRate = number(g, "fireRate", file, "grenade", false);
  return t;
}

WeaponTable WeaponTable::parse(const std::string& text, const std::string& file) {
  // Read at start-up for the check and again by every world: parsed once per text. A bad file
  // throws the same message each time.
  std::string error;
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
  if (!engine::JsonFile::readText(path, text, error)) throw std::runtime_error(error);
  return parse(text, path);
}

std::string WeaponTable::defaultPath() {
  if (const char* dir = std::getenv("FPS_DATA_DIR"); dir && *dir) return std::string(dir) + "/weapons.json";
  return std::string(FPS_DATA_DIR) + "/weapons.json";
}

const WeaponTable& WeaponTable::of(engine::World& world) {
  if (auto* t = world.service<WeaponTable>()) return *t;
  auto t = std::make_shared<WeaponTable>(load(defaultPath()));
  world.setService<WeaponTable>(t);
  return *t;
}

const WeaponStats& WeaponTable::weapon(int number) const {
  if (number < 1 || number > kWeaponCount) throw std::out_of_range("weapon number " + std::to_string(number));
  return weapons_[std::size_t(number - 1)];
}

}  // namespace fpskit
