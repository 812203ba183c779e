/*
 * Reads a chapter's JSON file into a ChapterData and refuses it with an error message if a checked
 * value is missing, out of range or inconsistent. load() reads the text, parse() goes through a
 * cache, and parseUncached() does the work with one DataReader that carries the failure state
 * through every section. The arena has to be read first, because later points are checked against
 * its half size and boxes. Enemy kinds are only named in the chapter; their speeds are looked up
 * in the shared enemies file.
 */
#include "scenes/ChapterData.h"

#include "platform/engine/ParsedFileCache.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/engine/DataReader.h"
#include "progress/StoredIndex.h"

namespace scenes {
namespace {

using json = nlohmann::json;

using Reader = engine::DataReader;

// Tests a standing person, 1.8 high with the feet at p, against a box; the margin widens the box
// sideways only. The comparisons are strict, so for a box from y = 0 to 2 a point at y = 2 stands
// on top and is clear, while y = 0 is inside. A box whose underside is at 2 leaves room to stand
// below it.
bool inside(const ChapterData::Box& b, engine::Vector3 p, float margin) {
  engine::Vector3 h = b.size * 0.5f;
  return std::fabs(p.x - b.center.x) < h.x + margin && std::fabs(p.z - b.center.z) < h.z + margin &&
         p.y < b.center.y + h.y && p.y + 1.8f > b.center.y - h.y;
}

// A point where a person stands must be on the floor, inside the walls and clear of every box.
void checkStandingPoint(Reader& r, const ChapterData& d, engine::Vector3 p, const std::string& path) {
  // After an earlier failure the half size or the boxes may be incomplete, so a check against them
  // would mean nothing.
  if (!r.ok()) return;
  // Keeps a body's width away from the walls: halfSize 20 allows coordinates up to 19.4.
  float inner = d.halfSize - 0.6f;
  if (std::fabs(p.x) > inner || std::fabs(p.z) > inner) {
    r.fail(path, "must lie inside the outer walls (|x|, |z| <= " + Reader::fmt(inner) + ")");
    return;
  }
  for (std::size_t i = 0; i < d.boxes.size(); ++i)
    if (inside(d.boxes[i], p, 0.5f)) {
      r.fail(path, "lies inside box \"" + d.boxes[i].name + "\"");
      return;
    }
}

// Reads a named array of positions where someone must be able to stand, stopping at the first bad
// one. The list may then be partial or hold the bad point; that does no harm, since
// parseUncached() discards the whole chapter once the reader has failed.
std::vector<engine::Vector3> points(Reader& r, const ChapterData& d, const json& obj, const std::string& path,
                                    const char* key, std::size_t minSize) {
  std::vector<engine::Vector3> out;
  const json* list = r.array(obj, path, key, minSize);
  if (!list) return out;
  std::string p = Reader::join(path, key);
  for (std::size_t i = 0; i < list->size() && r.ok(); ++i) {
    out.push_back(r.vec3((*list)[i], Reader::at(p, i), d.halfSize));
    checkStandingPoint(r, d, out.back(), Reader::at(p, i));
  }
  return out;
}

}  // namespace

std::string ChapterData::dataDir() {
  // A non-empty environment variable wins over the directory compiled in under the same name; one
  // that is set but empty counts as unset.
  if (const char* env = std::getenv("FPS_DATA_DIR"); env && *env) return env;
  return FPS_DATA_DIR;
}

std::string ChapterData::pathFor(int environment) {
  // Environments count from 0 and the files from 1, so environment 0 reads chapter_1.json.
  return dataDir() + "/chapters/chapter_" + std::to_string(environment + 1) + ".json";
}

// Fills halfSize and the boxes, which checkStandingPoint() and the coordinate limits depend on, so
// it must run before any point is read. The caller chooses how many boxes are required.
void ChapterData::readArena(engine::DataReader& r, const json& doc, ChapterData& d, std::size_t minBoxes) {
  if (const json* arena = r.object(doc, "", "arena")) {
    d.halfSize = float(r.number(*arena, "arena", "halfSize", 10, 80));
    d.wallHeight = float(r.number(*arena, "arena", "wallHeight", 2, 10, 3.0));
    if (const json* boxes = r.array(*arena, "arena", "boxes", minBoxes)) {
      for (std::size_t i = 0; i < boxes->size() && r.ok(); ++i) {
        std::string p = Reader::at("arena.boxes", i);
        const json& b = (*boxes)[i];
        if (!b.is_object()) {
          r.fail(p, "must be an object");
          break;
        }
        Box box;
        box.name = r.text(b, p, "name");
        if (const json* c = r.member(b, p, "center")) box.center = r.vec3(*c, p + ".center", d.halfSize);
        if (const json* s = r.member(b, p, "size")) box.size = r.vec3(*s, p + ".size", 2 * d.halfSize);
        // Checked only while the reader is ok, so that a size left at its default by a failed read
        // is not reported as a second error. A box without positive extents would also upset the
        // test in inside().
        if (r.ok() && (box.size.x <= 0 || box.size.y <= 0 || box.size.z <= 0)) r.fail(p + ".size", "must be positive on every axis");
        d.boxes.push_back(box);
      }
    }
  }
}

std::string ChapterData::enemiesPath() { return dataDir() + "/enemies.json"; }

// Resolves a kind's name to its walking and running speeds. Failures of the enemies file are
// reported on the chapter's reader under `field`, so the message leads to the chapter entry that
// asked for the kind.
ChapterData::EnemyType ChapterData::namedEnemyType(engine::DataReader& r, const json& name, const std::string& field) {
  EnemyType e;
  e.name = r.textAt(name, field);
  if (!r.ok()) return e;
  const std::string file = enemiesPath();
  std::string text, error;
  std::optional<json> kinds;
  if (engine::DataReader::readFile(file, text, error)) kinds = engine::DataReader::parseObject(text, file, error);
  if (!kinds) {
    r.fail(field, error);
    return e;
  }
  // A second reader, so that problems inside the enemies file are described with that file's name
  // and paths; its error is passed on to `r` after the loop.
  engine::DataReader k(file);
  const json* list = k.array(*kinds, "", "enemies", 1);
  for (std::size_t i = 0; list && i < list->size() && k.ok(); ++i) {
    const std::string p = engine::DataReader::at("enemies", i);
    // The first entry with the name wins, and entries after it are not looked at. A matching entry
    // with a bad speed makes `k` fail, which ends the loop and reports that error instead of an
    // unknown enemy.
    if (k.text((*list)[i], p, "name") != e.name) continue;
    e.walkSpeed = k.floatNumber((*list)[i], p, "walkSpeed", 0.5f, 10);
    e.runSpeed = k.floatNumber((*list)[i], p, "runSpeed", 0.5f, 12);
    if (k.ok()) return e;
  }
  if (!k.ok()) r.fail(field, k.error());
  else r.fail(field, "no enemy \"" + e.name + "\" in " + file);
  return e;
}

std::optional<ChapterData> ChapterData::load(const std::string& path, std::string& error) {
  std::string text;
  if (!engine::DataReader::readFile(path, text, error)) return std::nullopt;
  return parse(text, path, error);
}

// Does not return at the first bad field: loops stop, later sections see the reader's state, and
// the single check at the end decides. Anything put into `d` after a failure is therefore never
// handed out.
std::optional<ChapterData> ChapterData::parseUncached(const std::string& text, const std::string& file, std::string& error) {
  std::optional<json> parsed = engine::DataReader::parseObject(text, file, error);
  if (!parsed) return std::nullopt;
  const json& doc = *parsed;
  Reader r(file);
  ChapterData d;
  d.file = file;
  d.environment = r.integer(doc, "", "environment", 0, 5);
  d.levelName = r.text(doc, "", "levelName");

  // --- arena ---
  readArena(r, doc, d, 1);

  // --- spawn points, routes, flags, doors ---
  if (const json* sps = r.array(doc, "", "spawnPoints", kMinSpawnPoints)) {
    for (std::size_t i = 0; i < sps->size() && r.ok(); ++i) {
      std::string p = Reader::at("spawnPoints", i);
      const json& s = (*sps)[i];
      if (!s.is_object()) {
        r.fail(p, "must be an object");
        break;
      }
      SpawnPoint sp;
      if (const json* pos = r.member(s, p, "position")) sp.position = r.vec3(*pos, p + ".position", d.halfSize);
      checkStandingPoint(r, d, sp.position, p + ".position");
      sp.yaw = float(r.number(s, p, "yaw", -360, 360, 0.0));
      d.spawnPoints.push_back(sp);
    }
  }
  if (const json* groups = r.array(doc, "", "patrolGroups", kMinPatrolGroups)) {
    for (std::size_t i = 0; i < groups->size() && r.ok(); ++i) {
      std::string p = Reader::at("patrolGroups", i);
      // points() expects a named array inside an object, but a route is a bare array, so it is
      // wrapped first. The "waypoints" key can therefore turn up in error paths although the
      // chapter file has no such key.
      json wrapper = {{"waypoints", (*groups)[i]}};
      auto pts = points(r, d, wrapper, p, "waypoints", 2);
      d.patrolGroups.push_back(pts);
    }
  }
  d.flags = points(r, d, doc, "", "flags", 1);
  if (const json* doors = r.array(doc, "", "doors", 1)) {
    for (std::size_t i = 0; i < doors->size() && r.ok(); ++i) {
      std::string p = Reader::at("doors", i);
      const json& b = (*doors)[i];
      if (!b.is_object()) {
        r.fail(p, "must be an object");
        break;
      }
      Door door;
      door.name = r.text(b, p, "name");
      if (const json* c = r.member(b, p, "center")) door.center = r.vec3(*c, p + ".center", d.halfSize);
      if (const json* s = r.member(b, p, "size")) door.size = r.vec3(*s, p + ".size", 2 * d.halfSize);
      d.doors.push_back(door);
    }
  }

  // --- pickups ---
  if (const json* pk = r.object(doc, "", "pickups")) {
    d.coinPickups = points(r, d, *pk, "pickups", "coins", 1);
    d.ammoPickups = points(r, d, *pk, "pickups", "ammo", 1);
    d.healthPickups = points(r, d, *pk, "pickups", "health", 1);
    if (const json* m = r.member(*pk, "pickups", "M64C")) {
      d.m64cPickup = r.vec3(*m, "pickups.M64C", d.halfSize);
      checkStandingPoint(r, d, d.m64cPickup, "pickups.M64C");
    }
    if (const json* s = r.member(*pk, "pickups", "SCRIFLE")) {
      d.scriflePickup = r.vec3(*s, "pickups.SCRIFLE", d.halfSize);
      checkStandingPoint(r, d, d.scriflePickup, "pickups.SCRIFLE");
    }
    d.ammoPerPickup = r.integer(*pk, "pickups", "ammoPerPickup", 1, 1000, 30);
    d.healthPerPickup = float(r.number(*pk, "pickups", "healthPerPickup", 1, 1000, 25.0));
  }

  // --- templates ---
  if (const json* types = r.array(doc, "", "enemyTypes", 1)) {
    for (std::size_t i = 0; i < types->size() && r.ok(); ++i) {
      std::string p = Reader::at("enemyTypes", i);
      EnemyType e = namedEnemyType(r, (*types)[i], p);
      if (r.ok()) d.enemyTypes.push_back(e);
    }
  }
  // The same constant as minimum and maximum asks for exactly that many members, which also makes
  // teamMembers[0] valid in the check after the loop when nothing has failed.
  if (const json* team = r.array(doc, "", "teamMembers", kTeamMembers, kTeamMembers)) {
    for (std::size_t i = 0; i < team->size() && r.ok(); ++i) {
      std::string p = Reader::at("teamMembers", i);
      const json& t = (*team)[i];
      if (!t.is_object()) {
        r.fail(p, "must be an object");
        break;
      }
      TeamMember m;
      m.name = r.text(t, p, "name");
      m.portrait = r.text(t, p, "portrait");
      m.hitPoints = float(r.number(t, p, "hitPoints", 1, 1000));
      m.damage = float(r.number(t, p, "damage", 0, 200));
      m.fireRate = float(r.number(t, p, "fireRate", 0.05, 10));
      d.teamMembers.push_back(m);
    }
    // The team screen's first member is the one every new player has.
    if (r.ok() && d.teamMembers[0].name != "Phoniex") r.fail("teamMembers[0].name", "must be \"Phoniex\" (the first team member)");
  }

  // --- mission values ---
  d.enemies_PerLevel_AtStart = r.integer(doc, "", "enemiesPerLevelAtStart", 1, 30);
  d.time_BTW_NPC_Spawn = float(r.number(doc, "", "timeBetweenNpcSpawns", 0.1, 60));
  d.flagDisableTime = float(r.number(doc, "", "flagDisableTime", 0, 60, 7.0));
  d.cutTime = float(r.number(doc, "", "cutTime", 0.5, 30));
  if (const json* clock = r.object(doc, "", "clock")) {
    d.clock.min = float(r.integer(*clock, "clock", "min", 0, 59));
    d.clock.sec = float(r.integer(*clock, "clock", "sec", 0, 59));
    // Either part may be zero, so 0:30 and 5:00 both pass; only 0:00 is refused.
    if (r.ok() && d.clock.min == 0 && d.clock.sec == 0) r.fail("clock", "must give the mission some time");
  }

  // --- levels ---
  if (const json* levels = r.array(doc, "", "levels", game::kLevelCount, game::kLevelCount)) {
    for (std::size_t i = 0; i < levels->size() && r.ok(); ++i) {
      std::string p = Reader::at("levels", i);
      const json& l = (*levels)[i];
      if (!l.is_object()) {
        r.fail(p, "must be an object");
        break;
      }
      Level lv;
      // The lower limit is the number of enemies present at the start, so that value must be read
      // before the levels. With 5 at the start, a quota of 4 is refused.
      lv.quota = r.integer(l, p, "quota", d.enemies_PerLevel_AtStart, 1000);
      lv.enemyHitPoints = float(r.number(l, p, "enemyHitPoints", 1, 10000));
      lv.enemyDamage = float(r.number(l, p, "enemyDamage", 0, 1000));
      lv.enemyFireRate = float(r.number(l, p, "enemyFireRate", 0.05, 10));
      lv.enemyViewRange = float(r.number(l, p, "enemyViewRange", 1, 500));
      if (r.ok() && i > 0) {
        // back() is the level before, because every earlier pass of the loop has pushed one. Equal
        // quotas are allowed: 10, 10, 12 passes, while 10, 9 fails.
        const Level& prev = d.levels.back();
        // Each level asks at least as much as the one before (the economy pays at least as much).
        if (lv.quota < prev.quota) r.fail(p + ".quota", "must not be below the level before (" + std::to_string(prev.quota) + ")");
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

// The enemies file is read here only to become part of the cache key, so a change to it leads to a
// new parse even if the chapter text is the same. A failed read is ignored at this point and
// leaves the text empty; namedEnemyType() reads the file again and reports the problem.
std::optional<ChapterData> ChapterData::parse(const std::string& text, const std::string& file, std::string& error) {
  // Read at start-up for the check and again by every build of the chapter: parsed once per text
  // (with the text of the enemies file its enemy kinds come from).
  std::string kinds, unread;
  (void)engine::DataReader::readFile(enemiesPath(), kinds, unread);
  // The zero character marks where one text ends and the other begins; without it, two different
  // pairs of texts could join into the same key.
  return engine::ParsedFileCache<ChapterData>::get(file, text + '\0' + kinds, error,
                                                    [&](std::string& e) { return parseUncached(text, file, e); });
}

}  // namespace scenes
