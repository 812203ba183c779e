/*
 * Parses the level-list mission's document into a GamePlayData, or gives nothing and one error
 * line. load() fetches the text and goes through the parsed-file cache to parse(), which reads the
 * arena first, then the enemy kind and weapons, then the levels. That order counts: start points,
 * enemies, spawn points and destinations are tested against the arena's walls and boxes. The loops
 * stop at the first problem, and half-filled values are dropped at the end.
 */
#include "scenes/GamePlayData.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/engine/DataReader.h"
#include "platform/engine/ParsedFileCache.h"
#include "progress/StoredKeys.h"

namespace scenes {
namespace {

using json = nlohmann::json;
using R = engine::DataReader;

// A point where a person stands: inside the outer walls and clear of every box.
void checkStandingPoint(R& r, const ChapterData& a, engine::Vector3 p, const std::string& path) {
  // After an earlier problem p may be a default rather than a position from the file, so it is not
  // tested.
  if (!r.ok()) return;
  // With a halfSize of 20 the limit is 19.4, which leaves room for the 0.5 m half-width used
  // below.
  const float inner = a.halfSize - 0.6f;
  if (std::fabs(p.x) > inner || std::fabs(p.z) > inner) {
    r.fail(path, "must lie inside the outer walls (|x|, |z| <= " + R::fmt(inner) + ")");
    return;
  }
  for (auto& b : a.boxes) {
    engine::Vector3 h = b.size * 0.5f;
    // The person reaches 0.5 m to each side and 1.8 m up from p. Take a box 2 wide and 1 high,
    // centred at x 5, y 0.5: a floor point at x 6.4 and the same z is 1.4 away, under 1 + 0.5, and
    // is refused; x 6.5 passes. The strict comparisons let a person stand on the box's top, at y
    // 1.
    if (std::fabs(p.x - b.center.x) < h.x + 0.5f && std::fabs(p.z - b.center.z) < h.z + 0.5f &&
        p.y < b.center.y + h.y && p.y + 1.8f > b.center.y - h.y) {
      r.fail(path, "lies inside box \"" + b.name + "\"");
      return;
    }
  }
}

// Two limits in turn: a coordinate beyond halfSize fails in vec3, one between the inner limit and
// halfSize fails as outside the walls.
engine::Vector3 standingPoint(R& r, const ChapterData& a, const json& v, const std::string& path) {
  engine::Vector3 p = r.vec3(v, path, a.halfSize);
  checkStandingPoint(r, a, p, path);
  return p;
}

GamePlayData::Point point(R& r, const ChapterData& a, const json& obj, const std::string& path) {
  GamePlayData::Point pt;
  if (!obj.is_object()) {
    r.fail(path, "must be an object");
    return pt;
  }
  if (const json* pos = r.member(obj, path, "position")) pt.position = standingPoint(r, a, *pos, path + ".position");
  pt.yaw = float(r.number(obj, path, "yaw", -360, 360, 0.0));
  return pt;
}

}  // namespace

std::string GamePlayData::path() { return ChapterData::dataDir() + "/gameplay.json"; }

std::optional<GamePlayData> GamePlayData::load(const std::string& p, std::string& error) {
  std::string text;
  if (!engine::DataReader::readFile(p, text, error)) return std::nullopt;
  // Every menu build reads it again for its level list: parsed once per text.
  return engine::ParsedFileCache<GamePlayData>::get(p, text, error, [&](std::string& e) { return parse(text, p, e); });
}

std::optional<GamePlayData> GamePlayData::parse(const std::string& text, const std::string& file, std::string& error) {
  std::optional<json> parsed = engine::DataReader::parseObject(text, file, error);
  if (!parsed) return std::nullopt;
  const json& doc = *parsed;
  R r(file);
  GamePlayData d;
  d.file = file;
  // A reference into the result, so readArena fills d.arena itself and the points read later can
  // be tested against it.
  ChapterData& a = d.arena;

  // --- arena ---
  ChapterData::readArena(r, doc, a, 0);

  // --- enemy kind and weapons ---
  if (const json* e = r.member(doc, "", "enemyType")) d.enemyType = ChapterData::namedEnemyType(r, *e, "enemyType");
  if (const json* ws = r.array(doc, "", "weapons", 1, game::keys::kWeaponCount)) {
    for (std::size_t i = 0; i < ws->size() && r.ok(); ++i) {
      // integer() reads a named field, so each bare list entry is wrapped as {"n": value}; the key
      // n also goes into the error path.
      json wrapper = {{"n", (*ws)[i]}};
      d.weapons.push_back(r.integer(wrapper, R::at("weapons", i), "n", 1, game::keys::kWeaponCount));
    }
  }

  // --- levels ---
  if (const json* levels = r.array(doc, "", "levels", kMinLevels, 100)) {
    for (std::size_t i = 0; i < levels->size() && r.ok(); ++i) {
      std::string p = R::at("levels", i);
      const json& l = (*levels)[i];
      if (!l.is_object()) {
        r.fail(p, "must be an object");
        break;
      }
      Level lv;
      lv.name = r.text(l, p, "name");
      lv.type = r.text(l, p, "type");
      // The scene's levelType() takes any other word for "simple", so a misspelt type has to be
      // caught here.
      if (r.ok() && lv.type != "simple" && lv.type != "destination" && lv.type != "wave")
        r.fail(p + ".type", "must be \"simple\", \"destination\" or \"wave\" (is \"" + lv.type + "\")");
      lv.objective = r.text(l, p, "objective");
      lv.time = float(r.number(l, p, "time", 10, 3600));
      if (const json* cut = r.member(l, p, "cutScene", false)) {
        if (!cut->is_boolean()) r.fail(p + ".cutScene", "must be true or false");
        else lv.cutScene = cut->get<bool>();
      }
      if (const json* s = r.member(l, p, "start")) lv.start = point(r, a, *s, p + ".start");
      if (const json* diff = r.object(l, p, "difficulty")) {
        std::string dp = p + ".difficulty";
        lv.difficulty.enemyHitPoints = float(r.number(*diff, dp, "hitPoints", 1, 10000));
        lv.difficulty.enemyDamage = float(r.number(*diff, dp, "damage", 0, 1000));
        lv.difficulty.enemyFireRate = float(r.number(*diff, dp, "fireRate", 0.05, 10));
        lv.difficulty.enemyViewRange = float(r.number(*diff, dp, "viewRange", 1, 500));
      }
      // Wave levels and those with arrivals may have an empty enemies list; a destination level,
      // or a simple one without arrivals, needs at least one placed enemy.
      const bool wave = lv.type == "wave";
      const json* arrivals = r.member(l, p, "arrivals", false);
      if (arrivals && r.ok()) {
        std::string ap = p + ".arrivals";
        if (lv.type != "simple") r.fail(ap, "only a \"simple\" level has arrivals");
        else if (!arrivals->is_object()) r.fail(ap, "must be an object");
        // Asked again because either test above may just have failed.
        if (r.ok()) {
          // At least 1, so a count above 0 later means that the level has arrivals.
          lv.arrivals.count = r.integer(*arrivals, ap, "count", 1, 50);
          lv.arrivals.delay = float(r.number(*arrivals, ap, "delay", 0, 120));
          lv.arrivals.interval = float(r.number(*arrivals, ap, "interval", 0, 120));
          if (const json* sps = r.array(*arrivals, ap, "spawnPoints", 1, 50))
            for (std::size_t k = 0; k < sps->size() && r.ok(); ++k)
              lv.arrivals.spawnPoints.push_back(standingPoint(r, a, (*sps)[k], R::at(ap + ".spawnPoints", k)));
        }
      }
      // A level whose enemies all arrive needs none placed.
      if (const json* es = r.array(l, p, "enemies", wave || lv.arrivals.count > 0 ? 0 : 1, 50)) {
        for (std::size_t k = 0; k < es->size() && r.ok(); ++k) lv.enemies.push_back(point(r, a, (*es)[k], R::at(p + ".enemies", k)));
      }
      // The field is read for this type alone; in another level it is ignored, as waves are
      // outside wave levels.
      if (lv.type == "destination") {
        if (const json* dest = r.member(l, p, "destination")) lv.destination = standingPoint(r, a, *dest, p + ".destination");
      }
      if (wave) {
        if (const json* w = r.object(l, p, "waves")) {
          std::string wp = p + ".waves";
          lv.waves.count = r.integer(*w, wp, "count", 1, 50);
          lv.waves.size = r.integer(*w, wp, "size", 1, 30);
          lv.waves.interval = float(r.number(*w, wp, "interval", 0, 120));
          if (const json* sps = r.array(*w, wp, "spawnPoints", 1, 50))
            for (std::size_t k = 0; k < sps->size() && r.ok(); ++k)
              lv.waves.spawnPoints.push_back(standingPoint(r, a, (*sps)[k], R::at(wp + ".spawnPoints", k)));
        }
      }
      d.levels.push_back(lv);
    }
  }

  if (!r.ok()) {
    error = r.error();
    return std::nullopt;
  }
  return d;
}

}  // namespace scenes
