/*
 * Turns a chapter's parsed data into game objects under one Environment root. solidBounds() works
 * out the floor, the four walls and the boxes as plain bounds, and build() makes one collider from
 * each entry, so anything else that reads the same list agrees with the physics. Flags and pickups
 * go through trigger() instead, which gives them a sphere that can be walked into. Doors are solid
 * too but are not in the solidBounds() list. build() hands back references to the root, the point
 * groups, the flags, the doors and the two weapon pickups.
 */
#include "scenes/ArenaBuilder.h"

#include "actors/BulletsAllpickup.h"
#include "actors/ItemRotationScript.h"
#include "actors/PickupCoins.h"
#include "progress/Economy.h"
#include "platform/engine/Animator.h"
#include "platform/engine/World.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/SphereCollider.h"
#include "kit/fpskit/HealthPickup.h"
#include "kit/fpskit/KitPhysics.h"
#include "kit/fpskit/WaypointGroup.h"
#include "kit/fpskit/WeaponPickup.h"
#include "kit/kits/MinimapItem.h"
#include "scenes/WeaponPickupTrigger.h"

namespace scenes {
namespace {

constexpr float kPickupRadius = 0.6f;  // metres: how close the player must come to take a pickup
constexpr int kPickupSpin = 90;        // degrees a second a coin or weapon pickup turns
constexpr float kFlagRadius = 2.0f;    // metres: the capture zone around a flag
// Pickups and capture zones lie on a layer that shots, sight and the navigation mesh all skip.
constexpr int kTriggerLayer = fpskit::KitPhysics::kDebrisLayer;

// The size goes into the collider and not into the transform's scale, so anything hung below such
// an object is not stretched.
engine::GameObject& solid(engine::World& w, engine::Transform& parent, const std::string& name, engine::Vector3 centre,
                          engine::Vector3 size) {
  engine::GameObject& go = w.CreateGameObject(name, &parent);
  go.transform().SetPosition(centre);
  go.AddComponent<engine::BoxCollider>().size = size;
  return go;
}

engine::GameObject& trigger(engine::World& w, engine::Transform& parent, const std::string& name, const char* tag,
                            engine::Vector3 at, float radius) {
  engine::GameObject& go = w.CreateGameObject(name, &parent);
  go.tag = tag;
  // Out of the crosshair's view: its ray stops at trigger volumes (aim assist), and a pickup or
  // a capture zone between the player and an enemy must not hide the enemy from auto-fire.
  go.layer = kTriggerLayer;
  // The centre is raised half a metre above the data point. A pickup placed at y = 0 with radius
  // 0.6 then reaches from -0.1 to 1.1, around the lower body of whoever walks through it.
  go.transform().SetPosition(at + engine::Vector3{0, 0.5f, 0});
  auto& s = go.AddComponent<engine::SphereCollider>();
  s.radius = radius;
  s.isTrigger = true;
  return go;
}

}  // namespace

// The order is a contract with build(), which names the entries by index: floor, north, south,
// east, west, then the chapter's boxes in data order.
std::vector<engine::Bounds> ArenaBuilder::solidBounds(const ChapterData& d) {
  std::vector<engine::Bounds> out;
  float s = d.halfSize, h = d.wallHeight;
  // Callers below pass full sizes; Bounds is given half of each, and build() gets the full size
  // back through size().
  auto add = [&](engine::Vector3 c, engine::Vector3 size) { out.push_back(engine::Bounds(c, size * 0.5f)); };
  // The floor is a slab one metre thick with its top at y = 0. The extra 2 carries it under the
  // walls: with halfSize 20 it is 42 wide and ends at -21 and 21, level with their outer faces.
  add({0, -0.5f, 0}, {2 * s + 2, 1, 2 * s + 2});
  // A wall is one metre thick and centred half a metre beyond halfSize, so with halfSize 20 it
  // fills 20 to 21 and the full 40 metres between the inner faces stay free. The walls overlap at
  // the corners and leave no gap.
  add({0, h / 2, s + 0.5f}, {2 * s + 2, h, 1});
  add({0, h / 2, -s - 0.5f}, {2 * s + 2, h, 1});
  add({s + 0.5f, h / 2, 0}, {1, h, 2 * s + 2});
  add({-s - 0.5f, h / 2, 0}, {1, h, 2 * s + 2});
  for (auto& b : d.boxes) add(b.center, b.size);
  return out;
}

ArenaBuilder::Arena ArenaBuilder::build(engine::World& w, const ChapterData& d) {
  Arena a;
  engine::GameObject& env = w.CreateGameObject("Environment");
  a.environment = &env;
  engine::Transform& root = env.transform();

  // --- geometry ---
  engine::GameObject& geo = w.CreateGameObject("Geometry", &root);
  const char* names[] = {"Floor", "WallNorth", "WallSouth", "WallEast", "WallWest"};
  auto bounds = solidBounds(d);
  for (std::size_t i = 0; i < bounds.size(); ++i) {
    // The first five entries have fixed names; entry 7, for example, is boxes[2]. A further outer
    // wall would have to change solidBounds(), the names and both fives together.
    std::string name = i < 5 ? names[i] : d.boxes[i - 5].name;
    solid(w, geo.transform(), name, bounds[i].center, bounds[i].size());
  }

  // --- spawn points: the player's and the enemies' ---
  engine::GameObject& sp = w.CreateGameObject("SpawnPoints", &root);
  a.spawnPoints = &sp.transform();
  for (std::size_t i = 0; i < d.spawnPoints.size(); ++i) {
    engine::GameObject& p = w.CreateGameObject("SpawnPoint" + std::to_string(i), &sp.transform());
    p.transform().SetPosition(d.spawnPoints[i].position);
    p.transform().SetRotation(engine::Quaternion::Euler(0, d.spawnPoints[i].yaw, 0));
  }

  // --- patrol routes ---
  engine::GameObject& pp = w.CreateGameObject("PatrolPoints", &root);
  a.patrolPoints = &pp.transform();
  for (std::size_t g = 0; g < d.patrolGroups.size(); ++g) {
    engine::GameObject& group = w.CreateGameObject("Route" + std::to_string(g), &pp.transform());
    group.AddComponent<fpskit::WaypointGroup>();
    for (std::size_t k = 0; k < d.patrolGroups[g].size(); ++k) {
      engine::GameObject& wp = w.CreateGameObject("Waypoint" + std::to_string(k), &group.transform());
      wp.transform().SetPosition(d.patrolGroups[g][k]);
    }
  }

  // --- flags: a capture zone with its minimap circle ---
  engine::GameObject& flags = w.CreateGameObject("Flags", &root);
  for (std::size_t i = 0; i < d.flags.size(); ++i) {
    engine::GameObject& f = trigger(w, flags.transform(), "Flag" + std::to_string(i), "Flag", d.flags[i], kFlagRadius);
    engine::GameObject& circle = w.CreateGameObject("CircleArea", &f.transform());
    auto& item = f.AddComponent<kits::MinimapItem>();
    // The map circle takes the trigger's own radius, so the area drawn matches the zone that
    // captures.
    item.circleRadius = kFlagRadius;
    item.circleArea = &circle;
    a.flags.emplace_back(&f);
  }

  // --- doors: solid until their opening animation runs ---
  engine::GameObject& doors = w.CreateGameObject("Doors", &root);
  for (auto& door : d.doors) {
    engine::GameObject& g = solid(w, doors.transform(), door.name, door.center, door.size);
    g.tag = "Door";
    // The animator is added switched off so that it cannot play by itself; until something enables
    // it, the door stays where it was placed.
    g.AddComponent<engine::Animator>().SetEnabled(false);
    a.doors.emplace_back(&g);
  }

  // --- pickups ---
  engine::GameObject& pickups = w.CreateGameObject("Pickups", &root);
  for (std::size_t i = 0; i < d.coinPickups.size(); ++i) {
    engine::GameObject& g = trigger(w, pickups.transform(), "Coins" + std::to_string(i), "pickupcoins", d.coinPickups[i], kPickupRadius);
    auto& c = g.AddComponent<game::PickupCoins>();
    // The amount comes from the economy and not from the chapter file, and is read while the arena
    // is being built.
    c.CoinstoAdd = game::Economy::current().coinCash;
    c.pickupSound.name = "pickup_coins";
    g.AddComponent<game::ItemRotationScript>().speed = kPickupSpin;  // a coin turns to catch the eye
  }
  for (std::size_t i = 0; i < d.ammoPickups.size(); ++i) {
    engine::GameObject& g = trigger(w, pickups.transform(), "Ammo" + std::to_string(i), "pickupbullets", d.ammoPickups[i], kPickupRadius);
    auto& b = g.AddComponent<game::BulletsAllpickup>();
    b.ammoToAdd = d.ammoPerPickup;
    b.pickupSound.name = "pickup_ammo";
  }
  for (std::size_t i = 0; i < d.healthPickups.size(); ++i) {
    engine::GameObject& g = trigger(w, pickups.transform(), "Health" + std::to_string(i), "pickuphealthkit", d.healthPickups[i], kPickupRadius);
    g.AddComponent<fpskit::HealthPickup>().healAmount = d.healthPerPickup;
  }
  // The return type is spelled out because a lambda would otherwise return by value, and the
  // callers below take the address of the object that lives in the world.
  auto weaponPickup = [&](const char* name, int number, engine::Vector3 at) -> engine::GameObject& {
    engine::GameObject& g = trigger(w, pickups.transform(), name, "Untagged", at, kPickupRadius);
    g.AddComponent<fpskit::WeaponPickup>().weaponNumber = number;
    g.AddComponent<WeaponPickupTrigger>();
    g.AddComponent<game::ItemRotationScript>().speed = kPickupSpin;
    return g;
  };
  // The weapon numbers are fixed here; the chapter file supplies just the two positions.
  a.m64cPickup = &weaponPickup("PickupM64C", 8, d.m64cPickup);
  a.scriflePickup = &weaponPickup("PickupSCRIFLE", 5, d.scriflePickup);
  return a;
}

}  // namespace scenes
