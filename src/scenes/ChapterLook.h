#pragma once
// How the mission scenes look, from data/looks.json (checked as a whole at load, errors name the
// file and the field): per chapter the sky colour, ambient light, fog, the sun and the materials
// of the floor, walls, boxes, crates and doors; for every chapter the colours of the enemies and
// companions (body, head, arms, by faction; optionally one look per team member, in the team's
// order), the weapon in view and its muzzle flash, the pickups, the flags, the missile and the
// grenade; and the level-list mission's own yard ("levelList": its sky, light, fog, materials,
// its raiders' clothes and the destination's beacon). The dress calls give each visible object
// of a built mission scene its renderers; headless they are inert data.
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/render/Material.h"

namespace engine {
class World;
class GameObject;
class MeshRenderer;
enum class PrimitiveMesh;
}  // namespace engine
namespace fpskit {
struct WeaponStats;
class Weapons;
}  // namespace fpskit

namespace scenes {

class ChapterLook {
 public:
  struct Chapter {
    engine::Color sky, ambient;
    float fogStart = 0, fogEnd = 0;  // metres; fog off when end <= start
    engine::Color fogColor;
    float sunPitch = 50, sunYaw = 0;  // degrees: where the sunlight shines towards
    engine::Color sunColor;
    float sunIntensity = 1;
    engine::Material floor, walls, boxes, crates, doors;
    // Boxes drawn round the arena that nothing collides with (what stands beyond its walls).
    struct Prop {
      engine::Vector3 center, size;
      engine::Material material;
    };
    std::vector<Prop> scenery;
  };
  struct Actor {
    engine::Material body, head, arms;
  };

  // The kinds of gun the view models are shaped after.
  enum class GunKind { Pistol, Smg, Rifle, Sniper, Shotgun, MachineGun, Launcher };
  // The joints of a built body, each turning about its own origin.
  struct Body {
    engine::GameObject *model = nullptr, *torso = nullptr, *leftArm = nullptr, *rightArm = nullptr, *leftLeg = nullptr,
                       *rightLeg = nullptr;
  };

  // The level-list mission "GamePlay": one yard for all its levels.
  struct LevelList {
    Chapter yard;                  // its doors unused (the yard has none)
    Actor raider;                  // the yard's enemies
    engine::Material destination;  // the beacon over a destination level's goal
  };

  std::string file;
  std::vector<Chapter> chapters;  // one per environment, 0..5
  LevelList levelList;
  Actor enemy, companion;
  std::vector<Actor> members;     // none, or one per team member (the companion's look otherwise)
  engine::Material weapon, muzzleFlash, coins, ammo, health, weaponPickup, flagPole, flag, missile, grenade;

  static std::optional<ChapterLook> load(const std::string& path, std::string& error);
  static std::optional<ChapterLook> parse(const std::string& text, const std::string& file, std::string& error);
  // parse() without the process's cache of parsed texts.
  static std::optional<ChapterLook> parseUncached(const std::string& text, const std::string& file, std::string& error);
  static std::string path();  // looks.json in the data folder

  // The render settings and the sun of chapter `environment`, or of a yard.
  void applyEnvironment(engine::World& w, int environment) const;
  void applyEnvironment(engine::World& w, const Chapter& look) const;
  // Renderers on the arena under `environment` (geometry, doors, flags, pickups) in the
  // materials of chapter `chapter`, or of a yard, and its scenery (under a new "Scenery" child).
  void dressArena(engine::World& w, engine::GameObject& environment, int chapter) const;
  void dressArena(engine::World& w, engine::GameObject& environment, const Chapter& look) const;
  // Team member `index`'s look: its own when the file gives one, else the companion's.
  const Actor& member(int index) const;
  // A person's body, head and arms (and a gun) under a "Model" child of an NPC template, lying
  // down once the NPC is a ragdoll; a companion in team member `member`'s look.
  void dressActor(engine::World& w, engine::GameObject& npcTemplate, bool companion, int member = 0) const;
  // The same in `look` (the level list's raiders). Dress a template before any copy is made of it.
  void dressActor(engine::World& w, engine::GameObject& npcTemplate, const Actor& look) const;
  // The player's arms: each weapon's model in view, the thrown grenade and the launcher's missile.
  void dressArms(engine::World& w, fpskit::Weapons& weapons, engine::GameObject& grenadeTemplate,
                 engine::GameObject& missileTemplate) const;
  // A destination's beacon under `marker` (the turning child of the goal, `height` metres above
  // the floor): a ring of `radius` on the floor, a beam of light and a turning diamond over it.
  void dressDestination(engine::World& w, engine::GameObject& marker, float height, float radius) const;
  // The jointed body alone (torso at the waist, arms at the shoulders, legs at the hips, a gun
  // in the right hand) under a new "Model" child of `parent`, standing at its origin.
  Body buildBody(engine::World& w, engine::GameObject& parent, const Actor& look) const;
  // The gun kind a weapon's numbers tell: the launchers hit hardest with the fewest rounds, the
  // sniper reaches furthest, the shotguns throw pellets, the machine guns carry a belt, the
  // pistol fires from a short clip, the sub-machine guns fastest.
  static GunKind gunKind(const fpskit::WeaponStats& s);
  // The icon of a gun kind ("gun_rifle", ...; the renderer draws it).
  static std::string gunIcon(GunKind kind);
  // The gun of `kind` under `model` (its barrel along +z from the grip at the origin); returns
  // how far ahead its muzzle is, in metres.
  float buildGun(engine::World& w, engine::GameObject& model, GunKind kind) const;
  // The weapon model in view, with its muzzle flash, under a weapon object.
  void dressWeapon(engine::World& w, engine::GameObject& weaponObject) const;
  void dressGrenade(engine::GameObject& grenadeTemplate) const;
  void dressMissile(engine::World& w, engine::GameObject& missileModel) const;
  // A renderer of a primitive mesh on `go`, in material `m`, filling the box at `center` of `size`.
  static engine::MeshRenderer& meshPart(engine::GameObject& go, engine::PrimitiveMesh mesh, const engine::Material& m,
                                        engine::Vector3 center, engine::Vector3 size);
};

}  // namespace scenes
