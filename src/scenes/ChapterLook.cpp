/*
 * Turns the looks file into materials and light, then hangs meshes on game objects that other code
 * has already built. Text passes through parse and its cache to parseUncached, which fills one
 * ChapterLook and gives it out only if the reader met no error. The const methods after that read
 * those materials: applyEnvironment sets sky, fog and sun, dressArena finds the arena's parts by
 * name, and the other dress methods cover actors, guns, missiles and the goal marker. All their
 * meshes end in meshPart, which adds a renderer and no collider, so dressing does not change what
 * is solid. Dressing adds to an object and does not look for earlier meshes, so each object should
 * be dressed once.
 */
#include "scenes/ChapterLook.h"

#include "kit/fpskit/NpcAnimator.h"
#include "platform/engine/Animator.h"
#include "scenes/ActorPose.h"
#include "scenes/ViewModelMotion.h"

#include "platform/engine/ParsedFileCache.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/engine/Application.h"
#include "platform/engine/World.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/render/MeshRenderer.h"
#include "kit/fpskit/Npc.h"
#include "kit/fpskit/Weapon.h"
#include "kit/fpskit/Weapons.h"
#include "actors/MissileAddForce.h"
#include "kit/fpskit/WeaponStats.h"
#include "scenes/ChapterData.h"
#include "platform/engine/DataReader.h"
#include "scenes/MuzzleFlash.h"
#include "scenes/RagdollPose.h"

namespace scenes {
namespace {

using json = nlohmann::json;
using engine::Material;
using engine::PrimitiveMesh;
using engine::Vector3;

// A material of the look from object `v` at `p`: a colour, and optionally a texture, its scale
// and whether it is unlit.
Material materialAt(engine::DataReader& r, const json& v, const std::string& p, const std::string& name) {
  // A failure here does not stop the caller: it gets a default material and reads on, and
  // parseUncached drops the whole look at its end because the reader is no longer ok.
  Material m;
  if (!v.is_object()) {
    r.fail(p, "must be an object");
    return m;
  }
  m.name = name;
  m.color = r.color(v, p, "color");
  // Absent and wrong are told apart: with no "texture" the material keeps its default, while an
  // empty or non-text value fails the file.
  if (const json* t = r.member(v, p, "texture", false)) {
    if (!t->is_string() || t->get<std::string>().empty()) r.fail(engine::DataReader::join(p, "texture"), "must be a non-empty text");
    else m.texture = t->get<std::string>();
  }
  m.textureScale = r.floatNumber(v, p, "textureScale", 0.01f, 100, 1.0f);
  if (const json* u = r.member(v, p, "unlit", false)) {
    if (!u->is_boolean()) r.fail(engine::DataReader::join(p, "unlit"), "must be true or false");
    else m.unlit = u->get<bool>();
  }
  return m;
}

// The material under `key` of `o`.
Material material(engine::DataReader& r, const json& o, const std::string& path, const char* key) {
  // The key does double duty: it is the field looked up and the name given to the material, so
  // "floor" yields a material named "floor". A missing key yields a default material.
  const json* v = r.member(o, path, key);
  return v ? materialAt(r, *v, engine::DataReader::join(path, key), key) : Material{};
}

// Scenery stands at most this far from the arena's centre, in metres.
constexpr float kSceneryReach = 500;

// Searching backwards from position 0 can match only at the very start, so "Wall_2" fits "Wall"
// and "OldWall" does not.
bool startsWith(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }

}  // namespace

std::string ChapterLook::path() { return ChapterData::dataDir() + "/looks.json"; }

// A file that cannot be read ends here with the reader's error. Otherwise the path also serves as
// the file name in parse errors.
std::optional<ChapterLook> ChapterLook::load(const std::string& path, std::string& error) {
  std::string text;
  if (!engine::DataReader::readFile(path, text, error)) return std::nullopt;
  return parse(text, path, error);
}

std::optional<ChapterLook> ChapterLook::parseUncached(const std::string& text, const std::string& file, std::string& error) {
  // This loader never told bad JSON apart from a value that is not an object.
  std::optional<json> parsed = engine::DataReader::parseObject(text, file, error, "must be a JSON object");
  if (!parsed) return std::nullopt;
  const json& doc = *parsed;
  engine::DataReader r(file);
  ChapterLook l;
  l.file = file;
  const json* list = r.member(doc, "", "chapters");
  // Six, because the environment number 0 to 5 is used directly as an index into this list. A
  // failed check does not return, so the loop below tests the reader again before it touches the
  // list.
  if (list && (!list->is_array() || list->size() != 6)) r.fail("chapters", "must be a list of 6 chapters");
  // A chapter's sky, light and materials; the yard of the level list has no doors.
  auto chapterLook = [&](const json& c, const std::string& p, bool doors) {
    // Shared by the six chapters and the level list's yard. p is the path of the object being read
    // and goes in front of each field in error texts, as in "chapters[2].fog.end".
    Chapter ch;
    ch.sky = r.color(c, p, "sky");
    ch.ambient = r.color(c, p, "ambient");
    // Fog may be left out; the start and end distances then keep their defaults, and
    // applyEnvironment decides from those two numbers whether fog is drawn.
    if (const json* fog = r.member(c, p, "fog", false)) {
      std::string fp = p + ".fog";
      if (!fog->is_object()) r.fail(fp, "must be an object");
      else {
        ch.fogStart = r.floatNumber(*fog, fp, "start", 0, 10000);
        ch.fogEnd = r.floatNumber(*fog, fp, "end", 0, 10000);
        ch.fogColor = r.color(*fog, fp, "color");
        // Compared only while the reader is ok, since numbers from a failed read mean nothing.
        // Equal distances are refused too: start 20 with end 20 fails, matching the strict test in
        // applyEnvironment.
        if (r.ok() && ch.fogEnd <= ch.fogStart) r.fail(fp + ".end", "must be beyond start");
      }
    }
    if (const json* sun = r.object(c, p, "sun")) {
      std::string sp = p + ".sun";
      ch.sunPitch = r.floatNumber(*sun, sp, "pitch", 0, 90);
      ch.sunYaw = r.floatNumber(*sun, sp, "yaw", -360, 360);
      ch.sunColor = r.color(*sun, sp, "color");
      ch.sunIntensity = r.floatNumber(*sun, sp, "intensity", 0, 8);
    }
    ch.floor = material(r, c, p, "floor");
    ch.walls = material(r, c, p, "walls");
    ch.boxes = material(r, c, p, "boxes");
    ch.crates = material(r, c, p, "crates");
    // Without doors the field is neither read nor required, and ch.doors stays a default material.
    if (doors) ch.doors = material(r, c, p, "doors");
    if (const json* props = r.member(c, p, "scenery", false)) {
      const std::string sp = p + ".scenery";
      if (!props->is_array()) r.fail(sp, "must be a list");
      // The list test is repeated because fail() does not leave the function. Testing r.ok() on
      // each round stops the reading at the first bad prop.
      for (std::size_t i = 0; r.ok() && props->is_array() && i < props->size(); ++i) {
        const std::string ip = engine::DataReader::at(sp, i);
        const json& o = (*props)[i];
        if (!o.is_object()) {
          r.fail(ip, "must be an object");
          break;
        }
        Chapter::Prop prop;
        if (const json* v = r.member(o, ip, "center")) prop.center = r.vec3(*v, ip + ".center", kSceneryReach);
        if (const json* v = r.member(o, ip, "size")) prop.size = r.vec3(*v, ip + ".size", kSceneryReach);
        // Zero is refused as well as negative sizes: {2, 0, 2} fails even though two of its axes
        // are fine.
        if (r.ok() && !(prop.size.x > 0 && prop.size.y > 0 && prop.size.z > 0)) r.fail(ip + ".size", "must be above 0 on every axis");
        // The prop object is its own material: colour, texture and the rest stand beside "center"
        // and "size", not in a nested object.
        prop.material = materialAt(r, o, ip, "scenery");
        ch.scenery.push_back(prop);
      }
    }
    return ch;
  };
  // The order in the file matters, because entry i becomes the look of environment i.
  for (std::size_t i = 0; r.ok() && list && i < list->size(); ++i) {
    std::string p = "chapters[" + std::to_string(i) + "]";
    const json& c = (*list)[i];
    if (!c.is_object()) {
      r.fail(p, "must be an object");
      break;
    }
    l.chapters.push_back(chapterLook(c, p, true));
  }
  auto actorLook = [&](const json& a, const std::string& p) {
    Actor actor;
    actor.body = material(r, a, p, "body");
    actor.head = material(r, a, p, "head");
    actor.arms = material(r, a, p, "arms");
    return actor;
  };
  // The pairs hold pointers to the fields of l, so assigning through actor fills the look itself
  // although the list is a temporary.
  for (auto [key, actor] : {std::pair{"enemy", &l.enemy}, std::pair{"companion", &l.companion}})
    if (const json* a = r.object(doc, "", key)) *actor = actorLook(*a, key);
  // Skipped once anything has failed, as the result will be thrown away anyway.
  if (const json* y = r.ok() ? r.object(doc, "", "levelList") : nullptr) {
    l.levelList.yard = chapterLook(*y, "levelList", false);
    if (const json* a = r.object(*y, "levelList", "raider")) l.levelList.raider = actorLook(*a, "levelList.raider");
    l.levelList.destination = material(r, *y, "levelList", "destination");
  }
  // Members are optional. With none in the file the list stays empty, and member() answers with
  // the companion's look for every index.
  if (const json* m = r.member(doc, "", "members", false)) {
    if (!m->is_array() || m->size() != 3) r.fail("members", "must be a list of 3 looks, one per team member");
    // Looks are stored in file order, so a team member's index picks the entry at the same place.
    for (std::size_t i = 0; r.ok() && i < m->size(); ++i) {
      std::string p = "members[" + std::to_string(i) + "]";
      if (!(*m)[i].is_object()) r.fail(p, "must be an object");
      else l.members.push_back(actorLook((*m)[i], p));
    }
  }
  // Each key is tied to the field it fills. A new single material needs a row here, and its key is
  // then required in the file.
  std::pair<const char*, Material*> singles[] = {{"weapon", &l.weapon}, {"muzzleFlash", &l.muzzleFlash}, {"coins", &l.coins},
                                                 {"ammo", &l.ammo}, {"health", &l.health}, {"weaponPickup", &l.weaponPickup},
                                                 {"flagPole", &l.flagPole}, {"flag", &l.flag}, {"missile", &l.missile},
                                                 {"grenade", &l.grenade}};
  for (auto& [key, m] : singles) *m = material(r, doc, "", key);
  // The one place where the reading is judged. Helpers above carry on with default values after a
  // failure, so returning l without this test would let a half-filled look out.
  if (!r.ok()) {
    error = r.error();
    return std::nullopt;
  }
  return l;
}

std::optional<ChapterLook> ChapterLook::parse(const std::string& text, const std::string& file, std::string& error) {
  // Read by every build of a mission scene: parsed once per text.
  return engine::ParsedFileCache<ChapterLook>::get(file, text, error, [&](std::string& e) { return parseUncached(text, file, e); });
}

void ChapterLook::applyEnvironment(engine::World& w, int environment) const {
  // at() throws std::out_of_range for a number outside the list. A negative one is caught too,
  // since the cast turns -1 into a huge index.
  applyEnvironment(w, chapters.at(std::size_t(environment)));
}

// Takes the chapter itself, so the level list's yard, which is not in chapters, can be lit in the
// same way.
void ChapterLook::applyEnvironment(engine::World& w, const Chapter& c) const {
  engine::RenderEnvironment& env = w.app().render;
  env.skyColor = c.sky;
  env.ambientLight = c.ambient;
  // Fog is on only for a real span: start 10 and end 60 turn it on, start 0 and end 0 leave it
  // off.
  env.fog = c.fogEnd > c.fogStart;
  env.fogStart = c.fogStart;
  env.fogEnd = c.fogEnd;
  env.fogColor = c.fogColor;
  // Each call creates another sun, so call this once per world or the lights add up.
  engine::GameObject& sun = w.CreateGameObject("Sun");
  sun.transform().SetRotation(engine::Quaternion::Euler(c.sunPitch, c.sunYaw, 0));
  auto& light = sun.AddComponent<engine::Light>();
  light.color = c.sunColor;
  light.intensity = c.sunIntensity;
}

void ChapterLook::dressArena(engine::World& w, engine::GameObject& environment, int chapter) const {
  dressArena(w, environment, chapters.at(std::size_t(chapter)));
}

// Needs the arena's objects in place first, since it works from the children of environment. The
// groups "Geometry", "Doors", "Flags" and "Pickups" are each optional, and a missing one is passed
// over.
void ChapterLook::dressArena(engine::World& w, engine::GameObject& environment, const Chapter& c) const {
  engine::Transform& root = environment.transform();
  // Looks only at direct children and gives the first with that name, or null.
  auto child = [&](const char* name) -> engine::Transform* {
    for (int i = 0; i < root.childCount(); ++i)
      if (root.GetChild(i)->gameObject().name == name) return root.GetChild(i);
    return nullptr;
  };
  // The mesh copies the centre and size of the collider, so what the player sees is exactly what
  // is solid. An object without a box collider gets no mesh.
  auto boxLike = [](engine::GameObject& g, const Material& m) {
    if (auto* b = g.GetComponent<engine::BoxCollider>()) ChapterLook::meshPart(g, PrimitiveMesh::Box, m, b->center, b->size);
  };
  if (engine::Transform* geo = child("Geometry"))
    for (int i = 0; i < geo->childCount(); ++i) {
      engine::GameObject& g = geo->GetChild(i)->gameObject();
      // The object's name picks its material. "Floor" must match whole, "Wall" and "Crate" only at
      // the start, and everything else counts as a box: "Crate_3" gets crates, "Pillar" gets
      // boxes. Renaming arena objects changes their look.
      const Material& m = g.name == "Floor" ? c.floor : startsWith(g.name, "Wall") ? c.walls : startsWith(g.name, "Crate") ? c.crates : c.boxes;
      boxLike(g, m);
    }
  if (engine::Transform* doors = child("Doors"))
    for (int i = 0; i < doors->childCount(); ++i) boxLike(doors->GetChild(i)->gameObject(), c.doors);
  // Flags: the capture zone's centre is 0.5 m above the floor.
  if (engine::Transform* flags = child("Flags"))
    for (int i = 0; i < flags->childCount(); ++i) {
      engine::GameObject& f = flags->GetChild(i)->gameObject();
      // The pole's middle is 0.75 + 0.5 = 1.25 m above the floor and it is 2.5 m long, so it
      // stands on the floor and ends at 2.5 m.
      ChapterLook::meshPart(f, PrimitiveMesh::Cylinder, flagPole, {0, 0.75f, 0}, {0.08f, 2.5f, 0.08f});
      // The cloth spans x from 0.04 to 0.64, starting at the pole's surface (radius 0.04), and its
      // top edge at 2.45 m stays just under the pole's tip.
      ChapterLook::meshPart(f, PrimitiveMesh::Box, flag, {0.34f, 1.75f, 0}, {0.6f, 0.4f, 0.03f});
    }
  if (!c.scenery.empty()) {
    // One object carries all props as separate renderers. They get no colliders here, so scenery
    // is only seen.
    engine::GameObject& scenery = w.CreateGameObject("Scenery", &root);
    for (const Chapter::Prop& prop : c.scenery) ChapterLook::meshPart(scenery, PrimitiveMesh::Box, prop.material, prop.center, prop.size);
  }
  if (engine::Transform* pickups = child("Pickups"))
    for (int i = 0; i < pickups->childCount(); ++i) {
      engine::GameObject& g = pickups->GetChild(i)->gameObject();
      // The name's beginning decides the shape. The negative heights lower each item below the
      // pickup's own origin; the ammunition and health boxes both have their undersides at -0.5.
      if (startsWith(g.name, "Coins")) ChapterLook::meshPart(g, PrimitiveMesh::Cylinder, coins, {0, -0.2f, 0}, {0.45f, 0.08f, 0.45f});
      else if (startsWith(g.name, "Ammo")) ChapterLook::meshPart(g, PrimitiveMesh::Box, ammo, {0, -0.35f, 0}, {0.5f, 0.3f, 0.3f});
      else if (startsWith(g.name, "Health")) {
        ChapterLook::meshPart(g, PrimitiveMesh::Box, health, {0, -0.32f, 0}, {0.45f, 0.36f, 0.45f});
        // A copy, so the cross keeps the health box's other settings and changes only in colour.
        Material cross = health;
        cross.color = {0.85f, 0.1f, 0.1f, 1};
        // Two flat bars cross at right angles on the lid: the box's top is at -0.32 + 0.18 =
        // -0.14, and the bars fill -0.14 to -0.12.
        ChapterLook::meshPart(g, PrimitiveMesh::Box, cross, {0, -0.13f, 0}, {0.3f, 0.02f, 0.09f});
        ChapterLook::meshPart(g, PrimitiveMesh::Box, cross, {0, -0.13f, 0}, {0.09f, 0.02f, 0.3f});
      } else if (startsWith(g.name, "Pickup")) ChapterLook::meshPart(g, PrimitiveMesh::Box, weaponPickup, {0, -0.3f, 0}, {0.9f, 0.14f, 0.2f});
    }
}

namespace {

// A child joint of `parent` at `at`, turning about its own origin.
engine::GameObject& joint(engine::World& w, engine::GameObject& parent, const char* name, Vector3 at) {
  // Meshes are hung off-centre on a joint, so rotating it swings the limb about the joint's origin
  // and not about the limb's middle.
  engine::GameObject& j = w.CreateGameObject(name, &parent.transform());
  j.transform().localPosition = at;
  return j;
}

}  // namespace

const ChapterLook::Actor& ChapterLook::member(int index) const {
  // The sign is tested before the cast, which would otherwise make a negative index look like a
  // large one. An index outside the list falls back to the companion.
  return index >= 0 && std::size_t(index) < members.size() ? members[std::size_t(index)] : companion;
}

ChapterLook::GunKind ChapterLook::gunKind(const fpskit::WeaponStats& w) {
  // The first match wins, so the order of these tests is part of the result. Each later test may
  // assume that the earlier ones failed.
  if (w.force >= 10 && w.roundsPerClip <= 6) return GunKind::Launcher;
  // Must come before the shotgun test: a gun with range 600, 5 rounds, one pellet and fireRate 1
  // passes both and is meant to be a sniper here.
  if (w.range >= 500) return GunKind::Sniper;
  // Either several pellets or a small clip with a high fireRate value. A gun with 8 rounds and
  // fireRate 0.3 fails both and goes on to be a pistol.
  if (w.pellets > 1 || (w.roundsPerClip <= 8 && w.fireRate >= 0.5f)) return GunKind::Shotgun;
  if (w.roundsPerClip >= 100) return GunKind::MachineGun;
  if (w.roundsPerClip <= 12) return GunKind::Pistol;
  // Only clips of 13 to 99 rounds get this far. With 30 rounds, fireRate 0.08 gives an Smg and
  // 0.12 a Rifle.
  if (w.fireRate <= 0.1f) return GunKind::Smg;
  return GunKind::Rifle;
}

std::string ChapterLook::gunIcon(GunKind kind) {
  switch (kind) {
    case GunKind::Pistol: return "gun_pistol";
    case GunKind::Smg: return "gun_smg";
    case GunKind::Rifle: return "gun_rifle";
    case GunKind::Sniper: return "gun_sniper";
    case GunKind::Shotgun: return "gun_shotgun";
    case GunKind::MachineGun: return "gun_machinegun";
    case GunKind::Launcher: return "gun_launcher";
  }
  // Reached only by a value that is none of the listed kinds.
  return "gun_rifle";
}

// Heights count from the model's origin. Hips are at 0.8 and the legs are 0.78 long, so the feet
// end at 0.02; shoulders are at 0.8 + 0.62 = 1.42. Arms hang from the torso and move with it,
// while legs hang from the model and do not.
ChapterLook::Body ChapterLook::buildBody(engine::World& w, engine::GameObject& parent, const Actor& a) const {
  engine::GameObject& model = w.CreateGameObject("Model", &parent.transform());
  // A jointed body: the torso turns at the waist, legs at the hips, arms at the shoulders.
  engine::GameObject& torso = joint(w, model, "Torso", {0, 0.8f, 0});
  ChapterLook::meshPart(torso, PrimitiveMesh::Capsule, a.body, {0, 0.32f, 0}, {0.56f, 0.78f, 0.36f});
  ChapterLook::meshPart(torso, PrimitiveMesh::Sphere, a.head, {0, 0.88f, 0}, {0.4f, 0.42f, 0.4f});
  engine::GameObject& leftArm = joint(w, torso, "LeftArm", {-0.36f, 0.62f, 0});
  engine::GameObject& rightArm = joint(w, torso, "RightArm", {0.36f, 0.62f, 0});
  for (auto* arm : {&leftArm, &rightArm}) ChapterLook::meshPart(*arm, PrimitiveMesh::Box, a.arms, {0, -0.3f, 0}, {0.13f, 0.6f, 0.14f});
  // The gun is a mesh of the right arm's joint, so it follows that arm without being moved on its
  // own.
  ChapterLook::meshPart(rightArm, PrimitiveMesh::Box, weapon, {0, -0.56f, 0.2f}, {0.08f, 0.1f, 0.55f});
  engine::GameObject& leftLeg = joint(w, model, "LeftLeg", {-0.14f, 0.8f, 0});
  engine::GameObject& rightLeg = joint(w, model, "RightLeg", {0.14f, 0.8f, 0});
  Material legs = a.body;
  // Legs are the body colour at 60 per cent, so 0.5 becomes 0.3, while the alpha is kept.
  legs.color = {a.body.color.r * 0.6f, a.body.color.g * 0.6f, a.body.color.b * 0.6f, a.body.color.a};
  for (auto* leg : {&leftLeg, &rightLeg}) ChapterLook::meshPart(*leg, PrimitiveMesh::Box, legs, {0, -0.39f, 0}, {0.18f, 0.78f, 0.2f});
  return {&model, &torso, &leftArm, &rightArm, &leftLeg, &rightLeg};
}

void ChapterLook::dressActor(engine::World& w, engine::GameObject& t, bool isCompanion, int memberIndex) const {
  // The member index counts only for companions; every enemy shares one look.
  dressActor(w, t, isCompanion ? member(memberIndex) : enemy);
}

void ChapterLook::dressActor(engine::World& w, engine::GameObject& t, const Actor& look) const {
  const Body body = buildBody(w, t, look);
  engine::GameObject &model = *body.model, &torso = *body.torso, &leftArm = *body.leftArm, &rightArm = *body.rightArm,
                     &leftLeg = *body.leftLeg, &rightLeg = *body.rightLeg;
  // A blob shadow on the ground, beside the model so it stays flat when the body falls: a soft
  // round texture on a quad lying on the floor (two triangles where a flat disc took sixty).
  constexpr float kShadowSize = 1.0f;  // metres across
  Material shadow;
  shadow.name = "blob_shadow";
  shadow.color = {0, 0, 0, 0.5f};
  shadow.unlit = true;
  shadow.texture = "blob_shadow";
  shadow.textureScale = 1 / kShadowSize;  // the texture once over the quad
  engine::GameObject& blob = w.CreateGameObject("Shadow", &t.transform());
  // Raised 2 cm so the shadow does not lie in the same plane as the floor, where the two would
  // flicker.
  blob.transform().localPosition = {0, 0.02f, 0};
  blob.transform().localRotation = engine::Quaternion::Euler(90, 0, 0);
  ChapterLook::meshPart(blob, PrimitiveMesh::Quad, shadow, {}, {kShadowSize, kShadowSize, 1});
  // Added before the drawing test below, so the actor has its fall pose handling even when nothing
  // is drawn.
  auto& pose = t.AddComponent<RagdollPose>();
  pose.npc = t.GetComponent<fpskit::Npc>();
  pose.model = &model;
  // The motion only where it is seen.
  if (!w.app().drawing) return;
  // An Animator already on the actor is kept, and it is in place before the NpcAnimator is added.
  if (!t.GetComponent<engine::Animator>()) t.AddComponent<engine::Animator>();
  t.AddComponent<fpskit::NpcAnimator>();
  auto& limbs = t.AddComponent<ActorPose>();
  limbs.torso = &torso.transform();
  limbs.leftArm = &leftArm.transform();
  limbs.rightArm = &rightArm.transform();
  limbs.leftLeg = &leftLeg.transform();
  limbs.rightLeg = &rightLeg.transform();
}

// The gun is built first because its barrel length places the rest: the front hand, the left
// forearm and the flash all use the muzzle distance that buildGun returns.
void ChapterLook::dressWeapon(engine::World& w, engine::GameObject& wo) const {
  auto* wp = wo.GetComponent<fpskit::Weapon>();
  engine::GameObject& model = w.CreateGameObject("Model", &wo.transform());
  model.transform().localPosition = {0.2f, -0.2f, 0.5f};
  // Stays a rifle when the object has no Weapon component.
  GunKind kind = GunKind::Rifle;
  if (wp) {
    // Only the five values that gunKind reads are copied. If gunKind starts to use another one, it
    // must be copied here too, or this gun is sorted by a default value.
    fpskit::WeaponStats st;
    st.force = wp->force;
    st.roundsPerClip = wp->roundsPerClip;
    st.range = wp->range;
    st.pellets = wp->pellets;
    st.fireRate = wp->fireRate;
    kind = gunKind(st);
  }
  const float muzzle = buildGun(w, model, kind);
  // The hands and sleeves in view come from the companion's look, whatever the team member's own
  // look is.
  Material skin = companion.head, sleeve = companion.arms;
  auto part = [&](const Material& m, Vector3 at, Vector3 size) { ChapterLook::meshPart(model, PrimitiveMesh::Box, m, at, size); };
  // The hands on the grip and under the barrel, the forearms reaching back out of view.
  part(skin, {0, -0.085f, -0.03f}, {0.055f, 0.06f, 0.08f});
  // The front hand sits at 55 per cent of the barrel distance: about 0.24 on a rifle (0.44) and
  // 0.08 on a pistol (0.15).
  part(skin, {0, -0.05f, muzzle * 0.55f}, {0.055f, 0.05f, 0.09f});
  // meshPart returns the renderer on the new joint, so the rotation turns that forearm alone and
  // leaves the gun as it is.
  ChapterLook::meshPart(joint(w, model, "RightForearm", {0.03f, -0.14f, -0.2f}), PrimitiveMesh::Box, sleeve, {}, {0.075f, 0.075f, 0.32f})
      .transform().localRotation = engine::Quaternion::Euler(-25, -15, 0);
  ChapterLook::meshPart(joint(w, model, "LeftForearm", {-0.09f, -0.13f, muzzle * 0.3f}), PrimitiveMesh::Box, sleeve, {}, {0.075f, 0.075f, 0.34f})
      .transform().localRotation = engine::Quaternion::Euler(-20, 35, 0);
  auto& flash = ChapterLook::meshPart(model, PrimitiveMesh::Sphere, muzzleFlash, {0, 0.01f, muzzle}, {0.09f, 0.09f, 0.12f});
  // Starts hidden; MuzzleFlash below receives a pointer to this renderer.
  flash.SetEnabled(false);
  auto& mf = wo.AddComponent<MuzzleFlash>();
  mf.weapon = wp;
  mf.flash = &flash;
  if (!w.app().drawing) return;
  auto& motion = wo.AddComponent<ViewModelMotion>();
  motion.weapon = wp;
  motion.model = &model.transform();
  // Read back from the model, so the motion's rest position follows the offset set above if that
  // is changed.
  motion.rest = model.transform().localPosition;
}

// Parts are laid out along z with the barrel towards positive z, around the model's origin. The
// returned distance must be kept in step with the barrel, because dressWeapon places the hand and
// flash by it.
float ChapterLook::buildGun(engine::World& w, engine::GameObject& model, GunKind kind) const {
  Material dark = weapon;
  dark.color = {weapon.color.r * 0.55f, weapon.color.g * 0.55f, weapon.color.b * 0.55f, weapon.color.a};
  auto part = [&](const Material& m, Vector3 at, Vector3 size) { ChapterLook::meshPart(model, PrimitiveMesh::Box, m, at, size); };
  // Each case sets its own value a little past the barrel's end. The rifle's barrel ends at 0.32 +
  // 0.11 = 0.43 and its muzzle is 0.44. This starting value remains only for a kind not listed.
  float muzzle = 0.22f;  // how far ahead the barrel ends
  switch (kind) {
    case GunKind::Pistol:
      part(weapon, {0, 0, 0.04f}, {0.04f, 0.05f, 0.2f});
      part(dark, {0, -0.07f, -0.02f}, {0.035f, 0.1f, 0.045f});
      muzzle = 0.15f;
      break;
    case GunKind::Smg:
      part(weapon, {0, 0, 0}, {0.05f, 0.07f, 0.3f});
      part(dark, {0, 0.005f, 0.2f}, {0.025f, 0.025f, 0.12f});
      part(dark, {0, -0.1f, 0.06f}, {0.03f, 0.13f, 0.04f});
      part(dark, {0, -0.07f, -0.08f}, {0.035f, 0.09f, 0.045f});
      muzzle = 0.27f;
      break;
    case GunKind::Rifle:
      part(weapon, {0, 0, 0}, {0.05f, 0.08f, 0.44f});
      part(dark, {0, 0.01f, 0.32f}, {0.025f, 0.025f, 0.22f});
      part(weapon, {0, -0.01f, -0.28f}, {0.045f, 0.1f, 0.18f});
      part(dark, {0, -0.11f, 0.07f}, {0.035f, 0.14f, 0.055f});
      part(dark, {0, 0.06f, 0.02f}, {0.02f, 0.04f, 0.08f});  // the sight
      muzzle = 0.44f;
      break;
    case GunKind::Sniper:
      part(weapon, {0, 0, 0}, {0.05f, 0.07f, 0.56f});
      part(dark, {0, 0.01f, 0.46f}, {0.02f, 0.02f, 0.38f});
      part(dark, {0, 0.075f, 0.02f}, {0.05f, 0.05f, 0.24f});  // the scope
      part(weapon, {0, -0.02f, -0.34f}, {0.045f, 0.11f, 0.16f});
      part(dark, {0, -0.09f, 0.06f}, {0.03f, 0.08f, 0.05f});
      muzzle = 0.66f;
      break;
    case GunKind::Shotgun:
      part(weapon, {0, 0, -0.05f}, {0.06f, 0.08f, 0.34f});
      // Two barrels side by side: each is 0.03 wide and set 0.016 off the middle, which leaves a 2
      // mm gap between them.
      part(dark, {-0.016f, 0.015f, 0.27f}, {0.03f, 0.03f, 0.36f});
      part(dark, {0.016f, 0.015f, 0.27f}, {0.03f, 0.03f, 0.36f});
      part(weapon, {0, -0.035f, 0.2f}, {0.055f, 0.05f, 0.13f});  // the pump
      muzzle = 0.46f;
      break;
    case GunKind::MachineGun:
      part(weapon, {0, 0, 0}, {0.09f, 0.11f, 0.5f});
      part(dark, {0, 0.01f, 0.4f}, {0.045f, 0.045f, 0.34f});
      part(dark, {-0.07f, -0.09f, 0.05f}, {0.08f, 0.12f, 0.12f});  // the ammunition box
      part(dark, {0, 0.09f, 0.02f}, {0.03f, 0.05f, 0.14f});        // the carrying handle
      muzzle = 0.58f;
      break;
    case GunKind::Launcher:
      // The cylinder stands upright by default, so it gets a joint of its own to be laid along z;
      // turning the model would turn the grip with it. At 0.8 long and centred on 0.1 it ends at
      // 0.5.
      ChapterLook::meshPart(joint(w, model, "Tube", {0, 0.02f, 0.1f}), PrimitiveMesh::Cylinder, weapon, {}, {0.12f, 0.8f, 0.12f})
          .transform().localRotation = engine::Quaternion::Euler(90, 0, 0);
      part(dark, {0, -0.09f, -0.02f}, {0.04f, 0.1f, 0.05f});
      muzzle = 0.52f;
      break;
  }
  return muzzle;
}

void ChapterLook::dressArms(engine::World& w, fpskit::Weapons& weapons, engine::GameObject& grenadeTemplate,
                            engine::GameObject& missileTemplate) const {
  dressGrenade(grenadeTemplate);
  // A missile without this component, or with no model set in it, is left as it is.
  if (auto* mf = missileTemplate.GetComponent<game::MissileAddForce>(); mf && mf->missileModel) dressMissile(w, *mf->missileModel);
  for (auto& weapon : weapons.weaponOrder)
    if (fpskit::Weapon* wp = weapon.get()) dressWeapon(w, wp->gameObject());
}

// Heights are written as distance from the ground minus height, so height must be how far the
// goal's origin is above the ground. With height 1, the diamond at 2.1 m gets a local y of 1.1.
void ChapterLook::dressDestination(engine::World& w, engine::GameObject& marker, float height, float radius) const {
  const Material& beacon = levelList.destination;
  Material faint = beacon;
  faint.name = "destination_beam";
  // The ring and beam keep 35 per cent of the beacon's alpha: 0.8 becomes 0.28.
  faint.color.a = beacon.color.a * 0.35f;
  // The ring and the beam do not turn with the marker: they sit on its parent, the goal itself.
  engine::GameObject& goal = marker.transform().parent() ? marker.transform().parent()->gameObject() : marker;
  engine::GameObject& ground = w.CreateGameObject("Ring", &goal.transform());
  // The size is a full width, hence twice the radius. The disc's middle is 3 cm above the ground,
  // so its underside clears the floor.
  ChapterLook::meshPart(ground, PrimitiveMesh::Cylinder, faint, {0, 0.03f - height, 0}, {radius * 2, 0.02f, radius * 2});
  // Five metres tall with its middle at 2.5, so the beam rises from the ground itself.
  ChapterLook::meshPart(ground, PrimitiveMesh::Cylinder, faint, {0, 2.5f - height, 0}, {0.5f, 5, 0.5f});
  // The diamond: a cube on its corner, turning with the marker.
  engine::GameObject& diamond = joint(w, marker, "Diamond", {0, 2.1f - height, 0});
  diamond.transform().localRotation = engine::Quaternion::Euler(45, 0, 45);
  ChapterLook::meshPart(diamond, PrimitiveMesh::Box, beacon, {}, {0.55f, 0.55f, 0.55f});
}

void ChapterLook::dressGrenade(engine::GameObject& g) const {
  ChapterLook::meshPart(g, PrimitiveMesh::Sphere, grenade, {}, {0.16f, 0.2f, 0.16f});
}

void ChapterLook::dressMissile(engine::World& w, engine::GameObject& model) const {
  // The missile flies along its forward axis; the cylinder's axis is its up axis.
  engine::GameObject& body = w.CreateGameObject("Body", &model.transform());
  body.transform().localRotation = engine::Quaternion::Euler(90, 0, 0);
  ChapterLook::meshPart(body, PrimitiveMesh::Cylinder, missile, {}, {0.12f, 0.6f, 0.12f});
}

// Adds a new renderer on every call and replaces none, which is how one object can carry several
// shapes, such as a flag's pole and cloth. center and size are in the object's own space. The
// returned reference lets callers hide the part or reach its transform.
engine::MeshRenderer& ChapterLook::meshPart(engine::GameObject& go, PrimitiveMesh mesh, const Material& m, Vector3 center,
                                            Vector3 size) {
  auto& r = go.AddComponent<engine::MeshRenderer>();
  r.mesh = mesh;
  r.material = m;
  r.center = center;
  r.size = size;
  return r;
}

}  // namespace scenes
